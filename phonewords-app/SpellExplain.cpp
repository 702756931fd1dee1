#include "phonewords-app/SpellExplain.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <string_view>

#include "phonewords/NoSpelling.h"

namespace phonewords::app {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SpellExplain", text); }

}  // namespace

QString WhyText(const SpellRow& row) {
    return row.why.isEmpty() ? Tr("No word fits; the digits as they are") : row.why;
}

QString NoSpellingText(const SpellOutcome& outcome) {
    const std::string digits = outcome.digits.toStdString();
    const auto kept = static_cast<std::size_t>(std::max(0, outcome.keptDigits));
    switch (NoSpellingOf(digits, kept)) {
        case NoSpelling::kEveryDigitKept:
            return Tr(
                "No spelling: every digit is kept as a digit, so none is left for words. "
                "Try \"Spell all digits\", or keep fewer digits.");
        case NoSpelling::kOnlyZeroAndOne:
            return Tr(
                "No spelling: the digits after the kept part are only 0 and 1, which have no "
                "letters. Try \"Spell all digits\", or a number with other digits.");
        case NoSpelling::kTooShort:
            return Tr("No spelling: too short. At most %1 digits with letters stand together, "
                      "and few words are that short. Try \"Spell all digits\", or more of the "
                      "number.")
                .arg(static_cast<qulonglong>(
                    LongestLetterRun(std::string_view(digits).substr(kept))));
        case NoSpelling::kNone:
        case NoSpelling::kNoWordFits:
            break;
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

}  // namespace phonewords::app
