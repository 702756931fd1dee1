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

struct Format {
    std::optional<NumberPattern> leading;  // the most detailed of its leading digits
    NumberPattern pattern;
    // Whether its groups follow from the number's length alone: the pattern
    // is groups of \d repeated, as "(\d{3})(\d{3,4})".
    bool byLength = false;
};

bool GroupsByLength(std::string_view pattern) {
    std::size_t at = 0;
    auto take = [&](std::string_view text) {
        if (pattern.substr(at, text.size()) != text) return false;
        at += text.size();
        return true;
    };
    auto number = [&] {
        std::size_t start = at;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9') ++at;
        return at > start;
    };
    if (pattern.empty()) return false;
    while (at < pattern.size()) {
        if (!take("(")) return false;
        do {
            if (!take("\\d")) return false;
            if (take("{")) {
                if (!number()) return false;
                if (take(",")) number();
                if (!take("}")) return false;
            }
        } while (!take(")"));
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
        Format compiled{std::nullopt, NumberPattern()};
        int leading = format.leading_digits_pattern_size();
        if (leading > 0)
            Compile(format.leading_digits_pattern(leading - 1), compiled.leading, usable);
        std::optional<NumberPattern> pattern;
        if (!Compile(format.pattern(), pattern, usable) || format.pattern().empty()) {
            rules.usable = false;
            break;
        }
        compiled.pattern = std::move(*pattern);
        compiled.byLength = GroupsByLength(format.pattern());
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
    std::size_t before = 0;  // digits before the national significant number
    int format = -1;         // the format it is written in, -1 for none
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
            reading.format = static_cast<int>(i);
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

bool Parse(const PhoneInput& input, const std::string& region, PhoneNumber& number) {
    std::string text = (input.international ? "+" : "") + input.digits;
    return Util().Parse(text, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

// What the library answered for one plan: the destination code's length
// and the groups, or that its answer did not follow from the plan and it
// is asked for every number of it.
struct Answer {
    bool askEveryTime = false;
    std::size_t ndc = 0;
    std::vector<bool> groupBreak;
};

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

    // The groups of the international format ("+1 800-356-9377"), after
    // the country code, as digit positions of the input.
    std::string formatted;
    Util().Format(number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    std::size_t skip = std::to_string(number.country_code()).size();
    place.groupBreak.assign(digits.size(), false);
    std::size_t at = before;
    bool separated = false;
    for (char c : formatted) {
        if (c < '0' || c > '9') {
            separated = true;
        } else if (skip > 0) {
            --skip;
            separated = false;
        } else {
            if (separated && at > before && at < digits.size()) place.groupBreak[at] = true;
            separated = false;
            ++at;
        }
    }
    if (at != digits.size()) place.groupBreak.assign(digits.size(), false);
    return place;
}

std::optional<NumberPlace> PlaceFromPlan(const PhoneInput& input, const std::string& region) {
    const Plan& plan = Plan::Get();
    if (!plan.ready()) return std::nullopt;
    std::optional<Reading> reading = Read(plan, input.digits, input.international, region);
    if (!reading) return std::nullopt;
    if (!reading->valid) return NumberPlace{};

    // Per thread, so that no thread waits for another: a plan is asked of
    // the library once in each thread that meets it.
    thread_local std::unordered_map<std::uint64_t, Answer> answers;
    const std::size_t length = input.digits.size();
    const std::uint64_t key = static_cast<std::uint64_t>(reading->code) << 32 |
                              static_cast<std::uint64_t>(reading->before) << 24 |
                              static_cast<std::uint64_t>(length) << 16 |
                              static_cast<std::uint64_t>(reading->format + 1);
    std::string_view national = std::string_view(input.digits).substr(reading->before);
    auto found = answers.find(key);
    if (found == answers.end()) {
        NumberPlace place = AskLibrary(input, region);
        Answer answer;
        answer.askEveryTime =
            !place.placed || place.keptDigits < reading->before ||
            place.kept != KeptText(reading->code, national, place.keptDigits - reading->before);
        if (!answer.askEveryTime) {
            answer.ndc = place.keptDigits - reading->before;
            answer.groupBreak = place.groupBreak;
        }
        answers.emplace(key, std::move(answer));
        return place;
    }
    const Answer& answer = found->second;
    if (answer.askEveryTime) return AskLibrary(input, region);
    NumberPlace place;
    place.placed = true;
    place.keptDigits = reading->before + answer.ndc;
    place.kept = KeptText(reading->code, national, answer.ndc);
    place.groupBreak = answer.groupBreak;
    return place;
}

}  // namespace phonewords
