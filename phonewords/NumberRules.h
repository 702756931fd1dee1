#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "phonewords/NumberPattern.h"
#include "phonewords/NumberPlan.h"
#include "phonewords/PhoneInput.h"

namespace phonewords {

// The phone-number library's rules for reading a number (its country code,
// national prefix and national significant number), for its validity and
// for the format it is written in, compiled, and followed here as the
// library follows them: a number whose rules are here is placed, and its
// dialled length told, without the library. The rules come from the
// library's data (NumberPlanCache.h) or from a file made of it at build
// time (NumberPlanFile.h); either way the answers are the library's.

// One kind of number of a region (fixed line, toll free...): the national
// significant numbers it takes, by length and pattern.
struct NumberDesc {
    std::optional<NumberPattern> pattern;  // none: it takes no number
    std::vector<int> lengths;
    std::vector<int> localLengths;
};

// How many digits a group of a format takes: from `min` to `max`, -1 for
// no limit.
struct GroupLength {
    int min = 0;
    int max = 0;
};

struct NumberFormat {
    std::optional<NumberPattern> leading;  // the most detailed of its leading digits
    NumberPattern pattern;
    // Whether its groups follow from the number's length alone: the pattern
    // is groups of \d repeated, as "(\d{3})(\d{3,4})", and the way it is
    // written ("$1-$2") names only those groups.
    bool byLength = false;
    std::vector<GroupLength> groups;
    std::string rule;  // as "$1-$2-$3"
};

// One region's rules, compiled.
struct RegionRules {
    bool usable = true;  // false: a pattern here is not one NumberPattern reads
    int countryCode = 0;
    NumberDesc general;
    std::vector<NumberDesc> kinds;
    std::optional<NumberPattern> leadingDigits;  // of a region sharing its code
    std::optional<NumberPattern> nationalPrefix;
    bool rewritesPrefix = false;
    std::optional<NumberPattern> internationalPrefix;
    std::vector<NumberFormat> formats;  // as numbers are written internationally
};

// Whether a format's rule names only groups of the `groups` its pattern has
// ("$1 $2") and holds nothing the library would read otherwise than as
// written.
bool PlainRule(std::string_view rule, std::size_t groups);

// Sets the groups and rule of `format` when its pattern `pattern` and its
// rule `rule` write a number by its length alone.
void SetGroupsByLength(NumberFormat& format, std::string_view pattern, std::string_view rule);

// Every region's rules and the regions of every country code. Safe to read
// from any number of threads.
class NumberRuleBook {
  public:
    static constexpr int kMaxCountryCode = 999;

    virtual ~NumberRuleBook() = default;
    // The rules of a region ("US"), or nothing for one it does not have.
    virtual const RegionRules* ForRegion(const std::string& region) const = 0;
    // How many regions share `code`; 0 for a code no region has.
    virtual std::size_t RegionCount(int code) const = 0;
    // The `k`th region of `code` (k < RegionCount(code)) in the library's
    // order, which decides the region of a number that several could be;
    // the first is the one its numbers are written by. A region's rules are
    // read when first asked for, so that a number of a code many regions
    // share reads only those it is tried against.
    virtual const RegionRules& Region(int code, std::size_t k) const = 0;
    // Whether numbers of `code` are left to the library: a mobile token
    // changes the destination code's length by the number's kind, which
    // these rules do not tell.
    virtual bool Unfollowed(int code) const = 0;
};

// The place of `input` by the rules of `book`, or nothing when its reading
// takes a path the rules here do not follow (a national prefix that is
// rewritten rather than dropped, a country whose mobile numbers carry a
// token) and only the library can tell. The kept length and groups are
// worked out once per plan (country code, digits before the national
// significant number, the number's length, its format) and kept per
// thread, so that no thread waits for another.
std::optional<NumberPlace> PlaceByRules(const NumberRuleBook& book, const PhoneInput& input,
                                        const std::string& region);

// DialledDigits (NumberPlan.h) by the rules of `book`, or nothing when only
// the library can tell.
std::optional<std::size_t> DialledDigitsByRules(const NumberRuleBook& book, const PhoneInput& input,
                                                const std::string& region);

// The prefix kept, written internationally ("+1 800"): the country code
// and the first `ndc` digits of the national significant number.
std::string KeptText(int code, std::string_view national, std::size_t ndc);

// The groups of the number written internationally (`written`, "+1
// 800-356-9377"), after its country code of `codeDigits` digits, as digit
// positions of the input of `length` digits, whose national significant
// number starts at `before`.
std::vector<bool> GroupsOfWritten(std::string_view written, std::size_t codeDigits,
                                  std::size_t before, std::size_t length);

}  // namespace phonewords
