/*
 * Joins the window to the core search and turns its results into values the tabs can show. Load
 * reads the word data once into Data, and after that the words are only read. Spell and Best build
 * a new PhonewordSearch for each call, take its options from SearchOptionsOf and build their rows
 * with RowOf. Read, LoadNumberPlan and DictionaryHolds do without the loaded words. When the core
 * refuses an input, Spell and Read return an outcome that holds the error alone.
 */
#include "phonewords-app/PhonewordEngine.h"

#include <QCoreApplication>
#include <cctype>

#include "dictionary/DataLocator.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineReader.h"
#include "phonewords/Phonewords.h"
#include "platform/CrtFile.h"

using util::Status;

using platform::CrtFile;

using dictionary::DecodeDictionaryName;
using dictionary::LineReader;

namespace phonewords::app {

// The words are held through a pointer to const, so an engine cannot change them once Load has
// filled them in.
struct PhonewordEngine::Data {
    std::shared_ptr<const phonewords::WordData> words;
};

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

phonewords::SearchOptions SearchOptionsOf(const SpellChoices& choices, std::size_t top) {
    phonewords::SearchOptions options;
    options.region = choices.region.toStdString();
    switch (choices.keep) {
        case KeepMode::Prefix:
            options.keep = phonewords::KeepMode::kPrefix;
            break;
        case KeepMode::SpellAll:
            options.keep = phonewords::KeepMode::kNone;
            break;
        case KeepMode::Digits:
            options.keep = phonewords::KeepMode::kDigits;
            break;
    }
    // Negative counts are raised first, as casting -1 to std::size_t would give a huge number.
    // maxWords is held to at least 1, so 0 becomes 1.
    options.keepDigits = static_cast<std::size_t>(std::max(0, choices.keepDigits));
    options.maxWords = static_cast<std::size_t>(std::max(1, choices.maxWords));
    options.top = top;
    options.allowOffensive = choices.allowOffensive;
    return options;
}

// Digits after the kept part that have letters: what a spelling can cover.
int SpellableDigits(const phonewords::SpellResult& result) {
    int count = 0;
    // Starts after the kept digits and passes over 0 and 1. For the digits 18002255100 with 4
    // kept, 2255100 is left and the count is 4.
    for (std::size_t i = result.keptDigits; i < result.digits.size(); ++i) {
        if (result.digits[i] >= '2' && result.digits[i] <= '9') ++count;
    }
    return count;
}

// The row of one spelling; with `explained` its score in words and as JSON
// too, which the rank tab does not show.
SpellRow RowOf(const phonewords::SpellResult& result, const phonewords::Spelling& spelling,
               bool explained) {
    SpellRow row;
    row.text = Text(spelling.text);
    row.keptDigits = static_cast<int>(result.keptDigits);
    for (const phonewords::PlacedWord& word : spelling.Words()) {
        row.words.append({Text(word.word).toUpper(), QString::number(word.commonness)});
        // word.position counts from the start of the whole number, kept digits included: in
        // 18003569377 a word at position 4 with length 7 adds 3569377.
        row.coveredDigits += Text(result.digits.substr(word.position, word.length));
    }
    row.spelledDigits = SpellableDigits(result);
    if (explained) {
        row.why = Text(spelling.Why());
        row.json = QByteArray::fromStdString(phonewords::SpellingJson(spelling));
    }
    return row;
}

}  // namespace

PhonewordEngine::PhonewordEngine(std::unique_ptr<Data> data) : data_(std::move(data)) {}

// Defined here, where Data is complete: the header only declares it, and std::unique_ptr needs the
// full type to delete it.
PhonewordEngine::~PhonewordEngine() = default;

std::shared_ptr<const PhonewordEngine> PhonewordEngine::Load(QString* error) {
    phonewords::WordDataFiles files;
    Status loaded =
        phonewords::FindWordDataFiles(dictionary::DataLocator::ForRunningProgram(), files);
    auto data = std::make_unique<Data>();
    // Tried only when the files were found, so that loaded carries the first failure of the two
    // steps to the check below.
    if (loaded.ok()) loaded = phonewords::LoadWordIndex(files, data->words);
    if (!loaded.ok()) {
        *error = Text(loaded.message());
        return nullptr;
    }
    error->clear();
    // The constructor is private and out of reach for std::make_shared, hence the plain new.
    return std::shared_ptr<const PhonewordEngine>(new PhonewordEngine(std::move(data)));
}

QString PhonewordEngine::LoadNumberPlan() {
    phonewords::LoadNumberPlan();
    return Text(phonewords::DefaultRegion());
}

SpellOutcome PhonewordEngine::Spell(const QString& number, const SpellChoices& choices,
                                    int top) const {
    // As with the counts in SearchOptionsOf, a negative top becomes 0 before the cast.
    phonewords::PhonewordSearch search(
        data_->words, SearchOptionsOf(choices, static_cast<std::size_t>(std::max(0, top))));
    phonewords::SpellResult result = search.Spell(number.toStdString());
    SpellOutcome outcome;
    outcome.error = Text(result.error);
    if (!result.error.empty()) return outcome;
    outcome.note = Text(result.note);
    outcome.digits = Text(result.digits);
    outcome.kept = Text(result.kept);
    outcome.keptDigits = static_cast<int>(result.keptDigits);
    outcome.total = result.total;
    outcome.rows.reserve(static_cast<qsizetype>(result.spellings.size()));
    for (const phonewords::Spelling& spelling : result.spellings) {
        outcome.rows.append(RowOf(result, spelling, true));
    }
    return outcome;
}

ReadOutcome PhonewordEngine::Read(const QString& phoneword, const SpellChoices& choices) const {
    phonewords::ReadResult result =
        phonewords::ReadPhoneword(phoneword.toStdString(), choices.region.toStdString());
    ReadOutcome outcome;
    outcome.error = Text(result.error);
    if (!result.error.empty()) return outcome;
    outcome.dial = Text(result.text);
    outcome.notDialled = Text(result.notDialled);
    // The input as written, its letters and digits from where dialling stops
    // struck out.
    QString marked;
    for (std::size_t i = 0; i < result.input.size(); ++i) {
        // Escaped before a tag is put round it, so that a < or & in the input shows as written and
        // is not taken for markup.
        QString c = QString(QChar(result.input[i])).toHtmlEscaped();
        // Hyphens, spaces and brackets after the stop stay unstruck. The cast is needed because
        // std::isalnum is undefined for negative char values.
        bool dropped =
            i >= result.notDialledAt && std::isalnum(static_cast<unsigned char>(result.input[i]));
        marked += dropped ? QString("<s style=\"color:#c00000\">%1</s>").arg(c) : c;
    }
    outcome.marked = marked;
    return outcome;
}

// Reads the file itself and not the loaded words, so a word appended since the last Load is found
// too. The length in bytes picks the dictionary; a length that has no name gives false, as does a
// file that does not open.
bool PhonewordEngine::DictionaryHolds(const QString& word) {
    std::string wanted = word.toStdString();
    std::optional<std::string> name = DecodeDictionaryName(wanted.size());
    if (!name) return false;
    std::unique_ptr<CrtFile> file = CrtFile::Open(*name, "rt");
    if (!file) return false;
    bool found = false;
    LineReader reader(*file);
    reader.ForEach([&](std::string_view line, bool held) {
        // found is overwritten for each line, so the walk has to end at the match; returning false
        // asks for that.
        found = held && line == wanted;
        return !found;
    });
    return found;
}

RankRow PhonewordEngine::Best(const QString& number, const SpellChoices& choices) const {
    // Asks for the top spelling alone; the number of spellings comes from total, not from the size
    // of the list.
    phonewords::PhonewordSearch search(data_->words, SearchOptionsOf(choices, 1));
    phonewords::SpellResult result = search.Spell(number.toStdString());
    RankRow row;
    row.number = number;
    if (!result.error.empty()) {
        row.failed = true;
        // The reason stands where the phoneword would, so whoever uses the row has to look at
        // failed first.
        row.phoneword = Text(result.error);
        return row;
    }
    row.spellings = result.total;
    row.spelledDigits = SpellableDigits(result);
    // A number without a spelling is no failure: the row keeps its counts and has an empty
    // phoneword.
    if (result.spellings.empty()) return row;
    const phonewords::Spelling& best = result.spellings.front();
    SpellRow shown = RowOf(result, best, false);
    row.phoneword = shown.text;
    row.words = WordsText(shown.words);
    // Taken from best because a RankRow wants the count, while shown.coveredDigits holds the
    // digits themselves.
    row.coveredDigits = static_cast<int>(best.spelled);
    row.score = best.score;
    return row;
}

}  // namespace phonewords::app
