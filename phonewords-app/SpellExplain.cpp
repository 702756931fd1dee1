/*
 * Chooses the sentences shown for a result without words, a number without a spelling, an empty
 * field and an unreadable entry. They are free functions, so Tr looks the translations up under
 * the context "SpellExplain".
 */
#include "phonewords-app/SpellExplain.h"

#include <QCoreApplication>
#include <algorithm>

namespace phonewords::app {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SpellExplain", text); }

}  // namespace

QString WhyText(const SpellRow& row) {
    return row.why.isEmpty() ? Tr("No word fits; the digits as they are") : row.why;
}

// Finds the reason from the digits after the kept part, checking from the most specific case to
// the general one.
QString NoSpellingText(const SpellOutcome& outcome) {
    const QString rest = outcome.digits.mid(outcome.keptDigits);
    if (rest.isEmpty()) {
        return Tr(
            "No spelling: every digit is kept as a digit, so none is left for words. "
            "Try \"Spell all digits\", or keep fewer digits.");
    }
    int longest = 0;
    int run = 0;
    // Measures the longest unbroken run of the digits 2 to 9; a 0 or 1 ends a run. For "2210355"
    // the run goes 1, 2, 0, 0, 1, 2, 3, so longest is 3.
    for (QChar c : rest) {
        run = c >= '2' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // Has to precede the test for short runs, which 0 would also pass.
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

}  // namespace phonewords::app
