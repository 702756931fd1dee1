#include "phonewords/NumberWriting.h"

#include <string>
#include <string_view>

namespace phonewords {

NumberWriting WritingOf(const PhoneInput& input, const NumberPlace& place) {
    NumberWriting writing;
    const std::size_t n = input.digits.size();
    writing.groupBreak.assign(n, false);

    // The input's own separator: the first that stands between two digits.
    bool own = false;
    for (std::size_t d = 1; d < n && !own; ++d) {
        for (std::size_t x = input.at[d - 1] + 1; x < input.at[d]; ++x) {
            char c = input.text[x];
            if (c == ' ' || c == '-' || c == '.' || c == '/') {
                writing.separator = c;
                own = true;
                break;
            }
        }
    }
    if (!place.placed || place.groupBreak.size() != n) return writing;
    writing.groupBreak = place.groupBreak;

    // place.kept is "+CC NDC": the digits before the national number are
    // those kept less the destination code's.
    std::string_view kept = place.kept;
    std::size_t space = kept.find(' ');
    std::string_view code =
        kept.substr(1, space == std::string_view::npos ? kept.size() - 1 : space - 1);
    std::size_t ndc = space == std::string_view::npos ? 0 : kept.size() - space - 1;
    std::size_t before = place.keptDigits >= ndc ? place.keptDigits - ndc : 0;
    if (!own && code != "1") writing.separator = ' ';
    if (before > 0 && before < n &&
        (input.international || std::string_view(input.digits).substr(0, before) == code)) {
        writing.groupBreak[before] = true;
    }
    return writing;
}

}  // namespace phonewords
