#include "phonewords-app/SpellExplain.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace phonewords_app {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SpellExplain", text); }

QString CountWord(qsizetype count) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five"};
    return count < 6 ? Tr(kWords[count]) : QString::number(count);
}

}  // namespace

QString CommonnessText(int commonness) {
    if (commonness >= 9) return Tr("very common");
    if (commonness >= 7) return Tr("common");
    if (commonness >= 4) return Tr("less common");
    return Tr("rare");
}

QString WhyText(const SpellRow& row) {
    if (row.words.isEmpty()) return Tr("No word fits; the digits as they are");
    QStringList words;
    for (const ShownWord& word : row.words) {
        bool known = false;
        int commonness = word.commonness.toInt(&known);
        words << (known ? QString("%1 (%2)").arg(word.word, CommonnessText(commonness))
                        : word.word);
    }
    const qsizetype covered = row.coveredDigits.size();
    QString spelled = covered == row.spelledDigits
                          ? Tr("All %1 digits spelled").arg(covered)
                          : Tr("%1 of %2 digits spelled").arg(covered).arg(row.spelledDigits);
    QString count = row.words.size() == 1 ? Tr("in one word")
                                          : Tr("in %1 words").arg(CountWord(row.words.size()));
    return QString("%1, %2: %3").arg(spelled, count, words.join(", "));
}

QString NoSpellingText(const SpellOutcome& outcome) {
    const QString rest = outcome.digits.mid(outcome.keptDigits);
    if (rest.isEmpty()) {
        return Tr(
            "No spelling: every digit is kept as a digit, so none is left for words. "
            "Try \"Spell all digits\", or keep fewer digits.");
    }
    int longest = 0;
    int run = 0;
    for (QChar c : rest) {
        run = c >= '2' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    if (longest == 0) {
        return Tr(
            "No spelling: the digits after the kept part are only 0 and 1, which have no "
            "letters. Try \"Spell all digits\", or a number with other digits.");
    }
    if (longest < 3) {
        return Tr("No spelling: too short. At most %1 digits with letters stand together, and "
                  "few words are that short. Try \"Spell all digits\", or more of the number.")
            .arg(longest);
    }
    return Tr(
        "No spelling: no word in the dictionaries fits these digits. Try more words, "
        "\"Spell all digits\", or add a word of your own.");
}

QString SpellEmptyText() {
    return Tr(
        "Type a phone number in any format to see the words it spells, best first. "
        "Press F1 for how they are ranked.");
}

QString NotANumberHint() {
    return Tr(
        "A phone number has up to 15 digits, and may have letters, spaces, hyphens, dots, "
        "slashes, parentheses and a leading + or 00.");
}

}  // namespace phonewords_app
