#include "phonewords/NumberPlanCache.h"

#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "phonewords/NumberPattern.h"

// The library's built-in data, serialized as its own instance reads it.
// The library exports these two but installs no header that declares them.
namespace i18n::phonenumbers {
int metadata_size();
const void* metadata_get();
}  // namespace i18n::phonenumbers

namespace phonewords {

namespace {

using i18n::phonenumbers::NumberFormat;
using i18n::phonenumbers::PhoneMetadata;
using i18n::phonenumbers::PhoneMetadataCollection;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberDesc;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() { return *PhoneNumberUtil::GetInstance(); }

constexpr std::size_t kMinNationalLength = 2;
constexpr std::size_t kMaxNationalLength = 17;
constexpr int kMaxCountryCode = 999;

// One kind of number of a region (fixed line, toll free...): the national
// significant numbers it takes, by length and pattern.
struct Desc {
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

struct Format {
    std::optional<NumberPattern> leading;  // the most detailed of its leading digits
    NumberPattern pattern;
    // Whether its groups follow from the number's length alone: the pattern
    // is groups of \d repeated, as "(\d{3})(\d{3,4})", and the way it is
    // written ("$1-$2") names only those groups.
    bool byLength = false;
    std::vector<GroupLength> groups;
    std::string rule;  // as "$1-$2-$3"
};

// The groups of a pattern made only of groups of \d repeated, or nothing.
std::optional<std::vector<GroupLength>> GroupsByLength(std::string_view pattern) {
    std::size_t at = 0;
    auto take = [&](std::string_view text) {
        if (pattern.substr(at, text.size()) != text) return false;
        at += text.size();
        return true;
    };
    auto number = [&](int& value) {
        std::size_t start = at;
        value = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9' && at - start < 2)
            value = value * 10 + (pattern[at++] - '0');
        return at > start;
    };
    std::vector<GroupLength> groups;
    if (pattern.empty()) return std::nullopt;
    while (at < pattern.size()) {
        if (!take("(")) return std::nullopt;
        GroupLength group;
        do {
            if (!take("\\d")) return std::nullopt;
            int min = 1;
            int max = 1;
            if (take("{")) {
                if (!number(min)) return std::nullopt;
                max = min;
                if (take(",") && !number(max)) max = -1;
                if (!take("}") || (max >= 0 && max < min)) return std::nullopt;
            }
            group.min += min;
            group.max = group.max < 0 || max < 0 ? -1 : group.max + max;
        } while (!take(")"));
        groups.push_back(group);
    }
    return groups;
}

// Whether a format's rule names only groups the pattern has ("$1 $2")
// and holds nothing the library would read otherwise than as written.
bool PlainRule(std::string_view rule, std::size_t groups) {
    for (std::size_t i = 0; i < rule.size(); ++i) {
        if (rule[i] == '\\') return false;
        if (rule[i] != '$') continue;
        if (i + 1 >= rule.size() || rule[i + 1] < '1' || rule[i + 1] > '9' ||
            static_cast<std::size_t>(rule[i + 1] - '0') > groups)
            return false;
        ++i;
    }
    return true;
}

// One region's rules, compiled.
struct Rules {
    bool usable = true;  // false: a pattern here is not one NumberPattern reads
    int countryCode = 0;
    Desc general;
    std::vector<Desc> kinds;
    std::optional<NumberPattern> leadingDigits;  // of a region sharing its code
    std::optional<NumberPattern> nationalPrefix;
    bool rewritesPrefix = false;
    std::optional<NumberPattern> internationalPrefix;
    std::vector<Format> formats;  // as numbers are written internationally
};

bool Compile(const std::string& text, std::optional<NumberPattern>& out, bool& usable) {
    if (text.empty()) return true;
    out = NumberPattern::Compile(text);
    if (!out) usable = false;
    return out.has_value();
}

Desc CompileDesc(const PhoneNumberDesc& desc, bool& usable) {
    Desc out;
    Compile(desc.national_number_pattern(), out.pattern, usable);
    out.lengths.assign(desc.possible_length().begin(), desc.possible_length().end());
    out.localLengths.assign(desc.possible_length_local_only().begin(),
                            desc.possible_length_local_only().end());
    return out;
}

Rules CompileRules(const PhoneMetadata& metadata) {
    Rules rules;
    bool& usable = rules.usable;
    rules.countryCode = metadata.country_code();
    rules.general = CompileDesc(metadata.general_desc(), usable);
    for (const PhoneNumberDesc* desc :
         {&metadata.premium_rate(), &metadata.toll_free(), &metadata.shared_cost(),
          &metadata.voip(), &metadata.personal_number(), &metadata.pager(), &metadata.uan(),
          &metadata.voicemail(), &metadata.fixed_line()}) {
        rules.kinds.push_back(CompileDesc(*desc, usable));
    }
    if (!metadata.same_mobile_and_fixed_line_pattern())
        rules.kinds.push_back(CompileDesc(metadata.mobile(), usable));
    if (metadata.has_leading_digits()) {
        Compile(metadata.leading_digits(), rules.leadingDigits, usable);
        if (metadata.leading_digits().empty()) rules.usable = false;
    }
    Compile(metadata.national_prefix_for_parsing(), rules.nationalPrefix, usable);
    rules.rewritesPrefix = !metadata.national_prefix_transform_rule().empty();
    Compile(metadata.international_prefix(), rules.internationalPrefix, usable);
    const auto& formats = metadata.intl_number_format_size() > 0 ? metadata.intl_number_format()
                                                                 : metadata.number_format();
    for (const NumberFormat& format : formats) {
        Format compiled{std::nullopt, NumberPattern(), false, {}, {}};
        int leading = format.leading_digits_pattern_size();
        if (leading > 0)
            Compile(format.leading_digits_pattern(leading - 1), compiled.leading, usable);
        std::optional<NumberPattern> pattern;
        if (!Compile(format.pattern(), pattern, usable) || format.pattern().empty()) {
            rules.usable = false;
            break;
        }
        compiled.pattern = std::move(*pattern);
        if (std::optional<std::vector<GroupLength>> groups = GroupsByLength(format.pattern());
            groups && PlainRule(format.format(), groups->size())) {
            compiled.byLength = true;
            compiled.groups = std::move(*groups);
            compiled.rule = format.format();
        }
        rules.formats.push_back(std::move(compiled));
    }
    return rules;
}

// Every region's rules and the regions of every country code, from the
// library's data: each compiled when it is first needed, once, and
// read-only after.
class Plan {
  public:
    static const Plan& Get() {
        static const Plan plan;
        return plan;
    }

    bool ready() const { return ready_; }

    const Rules* ForRegion(const std::string& region) const {
        auto found = byRegion_.find(region);
        return found == byRegion_.end() ? nullptr : &found->second->Get();
    }
    // The regions of `code` in the library's order, which decides the
    // region of a number that several could be; the first is the one its
    // numbers are written by.
    const std::vector<const Rules*>& RegionsOf(int code) const {
        static const std::vector<const Rules*> none;
        if (code <= 0 || code > kMaxCountryCode) return none;
        Code& entry = codes_[static_cast<std::size_t>(code)];
        std::call_once(entry.once, [&] {
            std::list<std::string> regions;
            Util().GetRegionCodesForCountryCallingCode(code, &regions);
            for (const std::string& region : regions) {
                Lazy* rules = Find(region, code);
                if (!rules) {
                    entry.regions.clear();
                    entry.unfollowed = true;
                    return;
                }
                entry.regions.push_back(&rules->Get());
            }
            std::string mobileToken;
            Util().GetCountryMobileToken(code, &mobileToken);
            entry.unfollowed = !mobileToken.empty();
        });
        return entry.regions;
    }
    // Whether numbers of `code` are left to the library: a mobile token
    // changes the destination code's length by the number's kind, which
    // these rules do not tell; and a region of the code without data here
    // (which the library's own data always has) would be misread.
    bool Unfollowed(int code) const {
        if (code <= 0 || code > kMaxCountryCode) return false;
        RegionsOf(code);
        return codes_[static_cast<std::size_t>(code)].unfollowed;
    }

  private:
    struct Lazy {
        const PhoneMetadata* metadata = nullptr;
        std::once_flag once;
        Rules rules;

        const Rules& Get() {
            std::call_once(once, [this] { rules = CompileRules(*metadata); });
            return rules;
        }
    };
    struct Code {
        std::once_flag once;
        std::vector<const Rules*> regions;
        bool unfollowed = false;
    };

    Lazy* Find(const std::string& region, int code) const {
        if (region == "001") {
            auto found = nonGeographic_.find(code);
            return found == nonGeographic_.end() ? nullptr : found->second;
        }
        auto found = byRegion_.find(region);
        return found == byRegion_.end() ? nullptr : found->second;
    }

    Plan() {
        if (!collection_.ParseFromArray(i18n::phonenumbers::metadata_get(),
                                        i18n::phonenumbers::metadata_size())) {
            return;
        }
        for (const PhoneMetadata& metadata : collection_.metadata()) {
            lazy_.push_back(std::make_unique<Lazy>());
            lazy_.back()->metadata = &metadata;
            if (metadata.id() == "001")
                nonGeographic_[metadata.country_code()] = lazy_.back().get();
            else
                byRegion_[metadata.id()] = lazy_.back().get();
        }
        ready_ = true;
    }

    bool ready_ = false;
    PhoneMetadataCollection collection_;
    std::vector<std::unique_ptr<Lazy>> lazy_;
    std::unordered_map<std::string, Lazy*> byRegion_;
    std::unordered_map<int, Lazy*> nonGeographic_;
    mutable std::array<Code, kMaxCountryCode + 1> codes_;
};

bool Matches(const Desc& desc, std::string_view number) {
    return desc.pattern && desc.pattern->FullMatch(number);
}

bool MatchesKind(const Desc& desc, std::string_view number) {
    if (!desc.lengths.empty() && std::find(desc.lengths.begin(), desc.lengths.end(),
                                           static_cast<int>(number.size())) == desc.lengths.end()) {
        return false;
    }
    return Matches(desc, number);
}

// Whether the number is of some kind the region has.
bool OfSomeKind(const Rules& rules, std::string_view number) {
    if (!MatchesKind(rules.general, number)) return false;
    return std::any_of(rules.kinds.begin(), rules.kinds.end(),
                       [&](const Desc& kind) { return MatchesKind(kind, number); });
}

enum class Length { kPossible, kLocalOnly, kTooShort, kInvalid, kTooLong };

std::optional<Length> TestLength(const Rules& rules, std::string_view number) {
    const std::vector<int>& lengths = rules.general.lengths;
    const std::vector<int>& local = rules.general.localLengths;
    if (lengths.empty()) return std::nullopt;
    if (lengths.front() == -1) return Length::kInvalid;
    int length = static_cast<int>(number.size());
    if (std::find(local.begin(), local.end(), length) != local.end()) return Length::kLocalOnly;
    if (lengths.front() == length) return Length::kPossible;
    if (lengths.front() > length) return Length::kTooShort;
    if (lengths.back() < length) return Length::kTooLong;
    return std::find(lengths.begin() + 1, lengths.end(), length) != lengths.end()
               ? Length::kPossible
               : Length::kInvalid;
}

// Where the number starts once its national prefix is dropped, as the
// library drops it: only if the rest is still a number of the region when
// the whole was one. Nothing for a prefix the region rewrites.
std::optional<std::size_t> DropNationalPrefix(const Rules& rules, std::string_view digits,
                                              std::size_t start) {
    std::string_view number = digits.substr(start);
    if (number.empty() || !rules.nationalPrefix) return start;
    if (rules.rewritesPrefix) return std::nullopt;
    std::optional<std::size_t> prefix = rules.nationalPrefix->Consume(number);
    if (!prefix) return start;
    if (Matches(rules.general, number) && !Matches(rules.general, number.substr(*prefix)))
        return start;
    return start + *prefix;
}

// How a number is read and written: what decides its kept length and groups.
struct Reading {
    bool valid = false;
    int code = 0;
    std::size_t before = 0;          // digits before the national significant number
    const Format* format = nullptr;  // the format it is written in, if any
    int formatIndex = -1;            // its place among the region's formats
};

// The library's reading of the number, step by step as it reads one
// (country code, national prefix, region, validity, format); nothing where
// it would take a path these rules do not follow.
std::optional<Reading> Read(const Plan& plan, std::string_view digits, bool international,
                            const std::string& region) {
    const Reading invalid;
    if (digits.size() < 4) return std::nullopt;
    const Rules* home = plan.ForRegion(region);
    if (home && !home->usable) return std::nullopt;
    if (!home && !international) return invalid;

    // The country code: after "+" or the region's international prefix, or
    // the region's own code written before a national number.
    std::size_t start = 0;
    int code = 0;
    bool afterPrefix = international;
    if (!international) {
        if (!home->internationalPrefix) return std::nullopt;
        std::optional<std::size_t> idd = home->internationalPrefix->Consume(digits);
        if (idd && (*idd == digits.size() || digits[*idd] != '0')) {
            start = *idd;
            afterPrefix = true;
        }
    }
    if (afterPrefix) {
        if (digits.size() - start <= kMinNationalLength) return invalid;
        if (digits[start] != '0') {
            for (std::size_t length = 1; length <= 3 && start + length <= digits.size(); ++length) {
                int candidate = 0;
                for (std::size_t i = start; i < start + length; ++i)
                    candidate = candidate * 10 + (digits[i] - '0');
                if (plan.Unfollowed(candidate)) return std::nullopt;
                if (!plan.RegionsOf(candidate).empty()) {
                    code = candidate;
                    start += length;
                    break;
                }
            }
        }
        if (code == 0) return international ? std::nullopt : std::optional<Reading>(invalid);
    } else {
        char text[8];
        std::snprintf(text, sizeof text, "%d", home->countryCode);
        std::string_view own = text;
        if (digits.substr(0, own.size()) == own) {
            std::optional<std::size_t> rest = DropNationalPrefix(*home, digits, own.size());
            if (!rest) return std::nullopt;
            std::optional<Length> length = TestLength(*home, digits);
            if (!length) return std::nullopt;
            if ((!Matches(home->general, digits) && Matches(home->general, digits.substr(*rest))) ||
                *length == Length::kTooLong) {
                start = *rest;
                code = home->countryCode;
            }
        }
    }
    if (plan.Unfollowed(code != 0 ? code : home->countryCode)) return std::nullopt;
    const Rules* country = home;
    if (code != 0) {
        if (plan.RegionsOf(code).empty()) return std::nullopt;
        const Rules* main = plan.RegionsOf(code).front();
        if (main != home) country = main;
    } else {
        code = home->countryCode;
    }
    if (!country || !country->usable) return std::nullopt;
    if (digits.size() - start < kMinNationalLength) return invalid;

    std::optional<std::size_t> rest = DropNationalPrefix(*country, digits, start);
    if (!rest) return std::nullopt;
    std::optional<Length> length = TestLength(*country, digits.substr(*rest));
    if (!length) return std::nullopt;
    if (*length != Length::kTooShort && *length != Length::kLocalOnly &&
        *length != Length::kInvalid)
        start = *rest;
    std::string_view national = digits.substr(start);
    if (national.size() < kMinNationalLength || national.size() > kMaxNationalLength)
        return invalid;
    if (national.find_first_not_of('0') == std::string_view::npos) return std::nullopt;

    // The region of the number among those sharing its code, and whether
    // it is a number there.
    const std::vector<const Rules*>& regions = plan.RegionsOf(code);
    const Rules* of = nullptr;
    if (regions.size() == 1) {
        of = regions.front();
    } else {
        for (const Rules* candidate : regions) {
            if (!candidate->usable) return std::nullopt;
            if (candidate->leadingDigits ? candidate->leadingDigits->Consume(national).has_value()
                                         : OfSomeKind(*candidate, national)) {
                of = candidate;
                break;
            }
        }
    }
    if (!of) return invalid;
    if (!of->usable) return std::nullopt;
    Reading reading;
    reading.valid = OfSomeKind(*of, national);
    if (!reading.valid) return invalid;
    reading.code = code;
    reading.before = start;

    const Rules* written = regions.front();
    if (!written->usable) return std::nullopt;
    for (std::size_t i = 0; i < written->formats.size(); ++i) {
        const Format& format = written->formats[i];
        if (format.leading && !format.leading->Consume(national)) continue;
        if (format.pattern.FullMatch(national)) {
            // Other groups would have to be asked of the library number by number.
            if (!format.byLength) return std::nullopt;
            reading.format = &format;
            reading.formatIndex = static_cast<int>(i);
            break;
        }
    }
    return reading;
}

std::string KeptText(int code, std::string_view national, std::size_t ndc) {
    // Through a buffer: GCC 12 at -O3 warns wrongly of overlapping copies
    // in the string operations that would say it more shortly.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", code);
    std::string kept = text;
    if (ndc > 0) kept.append(" ").append(national.substr(0, ndc));
    return kept;
}

// The number as the library writes it internationally ("+1 800-356-9377"):
// the format's groups take what they can from the left, as its pattern
// matches, and its rule writes them.
std::string WriteInternationally(int code, std::string_view national, const Format* format) {
    char text[16];
    std::snprintf(text, sizeof text, "+%d ", code);
    std::string written = text;
    if (!format) return written.append(national);
    std::vector<std::string_view> groups;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < format->groups.size(); ++i) {
        std::size_t later = 0;
        for (std::size_t j = i + 1; j < format->groups.size(); ++j)
            later += static_cast<std::size_t>(format->groups[j].min);
        std::size_t length = national.size() - taken - later;
        if (format->groups[i].max >= 0)
            length = std::min(length, static_cast<std::size_t>(format->groups[i].max));
        groups.push_back(national.substr(taken, length));
        taken += length;
    }
    const std::string& rule = format->rule;
    for (std::size_t i = 0; i < rule.size(); ++i) {
        if (rule[i] == '$') {
            written.append(groups[static_cast<std::size_t>(rule[++i] - '1')]);
        } else {
            written += rule[i];
        }
    }
    return written;
}

// The groups of the number written internationally, after the country
// code, as digit positions of the input, whose national significant
// number starts at `before`.
std::vector<bool> GroupsOfWritten(std::string_view written, std::size_t codeDigits,
                                  std::size_t before, std::size_t length) {
    std::vector<bool> groupBreak(length, false);
    std::size_t skip = codeDigits;
    std::size_t at = before;
    bool separated = false;
    for (char c : written) {
        if (c < '0' || c > '9') {
            separated = true;
        } else if (skip > 0) {
            --skip;
            separated = false;
        } else {
            if (separated && at > before && at < length) groupBreak[at] = true;
            separated = false;
            ++at;
        }
    }
    if (at != length) groupBreak.assign(length, false);
    return groupBreak;
}

// The national destination code's length as the library takes it from the
// number written internationally: its second run of digits, when there
// are three or more.
std::size_t DestinationCodeOfWritten(std::string_view written) {
    std::size_t runs = 0;
    std::size_t second = 0;
    for (std::size_t i = 0; i < written.size();) {
        if (written[i] < '0' || written[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < written.size() && written[end] >= '0' && written[end] <= '9') ++end;
        if (++runs == 2) second = end - i;
        i = end;
    }
    return runs >= 3 ? second : 0;
}

bool Parse(const PhoneInput& input, const std::string& region, PhoneNumber& number) {
    std::string text = (input.international ? "+" : "") + input.digits;
    return Util().Parse(text, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

NumberPlace AskLibrary(const PhoneInput& input, const std::string& region) {
    NumberPlace place;
    PhoneNumber number;
    if (!Parse(input, region, number) || !Util().IsValidNumber(number)) return place;
    std::string national;
    Util().GetNationalSignificantNumber(number, &national);
    const std::string& digits = input.digits;
    if (national.empty() || national.size() > digits.size() ||
        digits.compare(digits.size() - national.size(), national.size(), national) != 0) {
        return place;
    }
    std::size_t before = digits.size() - national.size();
    std::size_t ndc = static_cast<std::size_t>(Util().GetLengthOfNationalDestinationCode(number));
    place.placed = true;
    place.keptDigits = before + ndc;
    place.kept = KeptText(static_cast<int>(number.country_code()), national, ndc);
    std::string formatted;
    Util().Format(number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    place.groupBreak = GroupsOfWritten(formatted, std::to_string(number.country_code()).size(),
                                       before, digits.size());
    return place;
}

std::optional<NumberPlace> PlaceFromPlan(const PhoneInput& input, const std::string& region) {
    const Plan& plan = Plan::Get();
    if (!plan.ready()) return std::nullopt;
    std::optional<Reading> reading = Read(plan, input.digits, input.international, region);
    if (!reading) return std::nullopt;
    if (!reading->valid) return NumberPlace{};
    // The kept length and groups follow from the plan: the country code,
    // the digits before the national significant number, the number's
    // length and its format. They are kept per plan and per thread, so
    // that no thread waits for another.
    struct Answer {
        std::size_t ndc = 0;
        std::vector<bool> groupBreak;
    };
    thread_local std::unordered_map<std::uint64_t, Answer> answers;
    const std::size_t length = input.digits.size();
    const std::uint64_t key = static_cast<std::uint64_t>(reading->code) << 32 |
                              static_cast<std::uint64_t>(reading->before) << 24 |
                              static_cast<std::uint64_t>(length) << 16 |
                              static_cast<std::uint64_t>(reading->formatIndex + 1);
    std::string_view national = std::string_view(input.digits).substr(reading->before);
    auto found = answers.find(key);
    if (found == answers.end()) {
        std::string written = WriteInternationally(reading->code, national, reading->format);
        Answer answer;
        answer.ndc = DestinationCodeOfWritten(written);
        answer.groupBreak =
            GroupsOfWritten(written, std::to_string(reading->code).size(), reading->before, length);
        found = answers.emplace(key, std::move(answer)).first;
    }
    NumberPlace place;
    place.placed = true;
    place.keptDigits = reading->before + found->second.ndc;
    place.kept = KeptText(reading->code, national, found->second.ndc);
    place.groupBreak = found->second.groupBreak;
    return place;
}

}  // namespace phonewords
