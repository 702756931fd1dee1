#include "phonewords/NumberRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace phonewords {

namespace {

constexpr std::size_t kMinNationalLength = 2;
constexpr std::size_t kMaxNationalLength = 17;

bool Matches(const NumberDesc& desc, std::string_view number) {
    return desc.pattern && desc.pattern->FullMatch(number);
}

bool MatchesKind(const NumberDesc& desc, std::string_view number) {
    if (!desc.lengths.empty() && std::find(desc.lengths.begin(), desc.lengths.end(),
                                           static_cast<int>(number.size())) == desc.lengths.end()) {
        return false;
    }
    return Matches(desc, number);
}

// Whether the number is of some kind the region has.
bool OfSomeKind(const RegionRules& rules, std::string_view number) {
    if (!MatchesKind(rules.general, number)) return false;
    return std::any_of(rules.kinds.begin(), rules.kinds.end(),
                       [&](const NumberDesc& kind) { return MatchesKind(kind, number); });
}

enum class Length { kPossible, kLocalOnly, kTooShort, kInvalid, kTooLong };

std::optional<Length> TestLength(const RegionRules& rules, std::string_view number) {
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
std::optional<std::size_t> DropNationalPrefix(const RegionRules& rules, std::string_view digits,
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
    std::size_t before = 0;                // digits before the national significant number
    const NumberFormat* format = nullptr;  // the format it is written in, if any
    int formatIndex = -1;                  // its place among the region's formats
};

// The number as the library parses it: its country code and where its
// national significant number starts, or not parsed (the library's parse
// fails).
struct Parsed {
    bool parsed = false;
    int code = 0;
    std::size_t start = 0;
};

// The library's parse of the number, step by step as it parses one
// (country code, national prefix); nothing where it would take a path
// these rules do not follow.
std::optional<Parsed> ParseDigits(const NumberRuleBook& plan, std::string_view digits,
                                  bool international, const std::string& region) {
    const Parsed invalid;
    if (digits.size() < 4) return std::nullopt;
    const RegionRules* home = plan.ForRegion(region);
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
                if (plan.RegionCount(candidate) > 0) {
                    code = candidate;
                    start += length;
                    break;
                }
            }
        }
        if (code == 0) return international ? std::nullopt : std::optional<Parsed>(invalid);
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
    const RegionRules* country = home;
    if (code != 0) {
        if (plan.RegionCount(code) == 0) return std::nullopt;
        const RegionRules* main = &plan.Region(code, 0);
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
    return Parsed{true, code, start};
}

// The library's reading of the number: its parse, then its region,
// validity and format; nothing where it would take a path these rules do
// not follow.
std::optional<Reading> Read(const NumberRuleBook& plan, std::string_view digits, bool international,
                            const std::string& region) {
    const Reading invalid;
    std::optional<Parsed> parsed = ParseDigits(plan, digits, international, region);
    if (!parsed) return std::nullopt;
    if (!parsed->parsed) return invalid;
    const int code = parsed->code;
    const std::size_t start = parsed->start;
    std::string_view national = digits.substr(start);

    // The region of the number among those sharing its code, and whether
    // it is a number there.
    const std::size_t regions = plan.RegionCount(code);
    const RegionRules* of = nullptr;
    if (regions == 1) {
        of = &plan.Region(code, 0);
    } else {
        for (std::size_t k = 0; k < regions; ++k) {
            const RegionRules& candidate = plan.Region(code, k);
            if (!candidate.usable) return std::nullopt;
            if (candidate.leadingDigits ? candidate.leadingDigits->Consume(national).has_value()
                                        : OfSomeKind(candidate, national)) {
                of = &candidate;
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

    const RegionRules* written = &plan.Region(code, 0);
    if (!written->usable) return std::nullopt;
    for (std::size_t i = 0; i < written->formats.size(); ++i) {
        const NumberFormat& format = written->formats[i];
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

}  // namespace

std::string KeptText(int code, std::string_view national, std::size_t ndc) {
    // Through a buffer: GCC 12 at -O3 warns wrongly of overlapping copies
    // in the string operations that would say it more shortly.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", code);
    std::string kept = text;
    if (ndc > 0) kept.append(" ").append(national.substr(0, ndc));
    return kept;
}

namespace {

// The number as the library writes it internationally ("+1 800-356-9377"):
// the format's groups take what they can from the left, as its pattern
// matches, and its rule writes them.
std::string WriteInternationally(int code, std::string_view national, const NumberFormat* format) {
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

}  // namespace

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

namespace {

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

}  // namespace

std::optional<NumberPlace> PlaceByRules(const NumberRuleBook& book, const PhoneInput& input,
                                        const std::string& region) {
    std::optional<Reading> reading = Read(book, input.digits, input.international, region);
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
    // Per book too: a file's rules may be of other data than the library's.
    thread_local std::unordered_map<const NumberRuleBook*,
                                    std::unordered_map<std::uint64_t, Answer>>
        books;
    auto& answers = books[&book];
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

std::optional<std::size_t> DialledDigitsByRules(const NumberRuleBook& book, const PhoneInput& input,
                                                const std::string& region) {
    // Whether the library calls the first `count` digits too long, or
    // possible (IsPossibleNumberWithReason), once parsed: by the lengths of
    // the main region of the number's country code.
    auto test = [&](std::size_t count) -> std::optional<std::optional<Length>> {
        std::string_view digits = std::string_view(input.digits).substr(0, count);
        std::optional<Parsed> parsed = ParseDigits(book, digits, input.international, region);
        if (!parsed) return std::nullopt;
        if (!parsed->parsed) return std::optional<Length>();
        if (book.RegionCount(parsed->code) == 0) return std::nullopt;
        std::optional<Length> length =
            TestLength(book.Region(parsed->code, 0), digits.substr(parsed->start));
        if (!length) return std::nullopt;
        return length;
    };
    std::size_t count = std::min(input.digits.size(), kMaxNumberDigits);
    while (count > 1) {
        std::optional<std::optional<Length>> length = test(count);
        if (!length) return std::nullopt;
        if (*length != Length::kTooLong) break;
        --count;
    }
    if (count < input.digits.size()) {
        if (std::find(input.letter.begin() + static_cast<std::ptrdiff_t>(count), input.letter.end(),
                      true) == input.letter.end())
            return input.digits.size();
        std::optional<std::optional<Length>> length = test(count);
        if (!length) return std::nullopt;
        if (*length != Length::kPossible && *length != Length::kLocalOnly)
            return input.digits.size();
    }
    return count;
}

namespace {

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

}  // namespace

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

void SetGroupsByLength(NumberFormat& format, std::string_view pattern, std::string_view rule) {
    if (std::optional<std::vector<GroupLength>> groups = GroupsByLength(pattern);
        groups && PlainRule(rule, groups->size())) {
        format.byLength = true;
        format.groups = std::move(*groups);
        format.rule = rule;
    }
}

}  // namespace phonewords
