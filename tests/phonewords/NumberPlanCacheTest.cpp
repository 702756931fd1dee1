// Numbers placed from their plan are placed exactly as the phone-number
// library places them, asked one by one; and the plan does decide most
// numbers, so that the library is seldom asked. The rules read back from a
// number plan file place, and tell the dialled length of, every number as
// the rules compiled from the library's data do, and a file that is not
// whole is never read.

#include <gtest/gtest.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "phonewords/NumberPattern.h"
#include "phonewords/NumberPlanCache.h"
#include "phonewords/NumberPlanFile.h"

namespace {

using phonewords::AskLibrary;
using phonewords::DialledDigits;
using phonewords::DialledDigitsByRules;
using phonewords::LibraryRules;
using phonewords::MapNumberPlan;
using phonewords::NumberPattern;
using phonewords::NumberPlace;
using phonewords::NumberRuleBook;
using phonewords::PhoneInput;
using phonewords::PlaceByRules;
using phonewords::PlaceFromPlan;

// The library's rules written to a number plan file, once for the tests.
const std::string& PlanFile() {
    static const std::string path = [] {
        std::string file = testing::TempDir() + "/number-plan-" + std::to_string(::getpid());
        std::set<std::string> regions;
        i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedRegions(&regions);
        const NumberRuleBook* rules = LibraryRules();
        EXPECT_TRUE(rules);
        if (rules) {
            EXPECT_TRUE(phonewords::WriteNumberPlan(
                            *rules, std::vector<std::string>(regions.begin(), regions.end()), file)
                            .ok());
        }
        return file;
    }();
    return path;
}

std::shared_ptr<const NumberRuleBook> MappedRules() {
    static const std::shared_ptr<const NumberRuleBook> rules = MapNumberPlan(PlanFile());
    return rules;
}

TEST(NumberPattern, MatchesAsTheLibrarysPatterns) {
    struct Case {
        const char* pattern;
        const char* digits;
        bool full;
        int consumed;  // -1: no match at the start
    };
    const Case cases[] = {
        {"8(?:00|33|44|55|66|77|88)[2-9]\\d{6}", "8003569377", true, 10},
        {"8(?:00|33|44|55|66|77|88)[2-9]\\d{6}", "8001569377", false, -1},
        {"8(?:00|33|44|55|66|77|88)[2-9]\\d{6}", "80035693771", false, 10},
        {"1(?:3(?:00|45)|80)\\d{5,6}", "1300356937", true, 10},
        {"[^0-7]\\d", "85", true, 2},
        {"[^0-7]\\d", "75", false, -1},
        {"0|(\\d{3})$", "0800", false, 1},  // the first alternative wins
        {"(\\d{3})$|0", "0800", false, 1},  // $: only where the digits end
        {"(\\d{3})$|0", "080", true, 3},
        {"(?:0|1)?(\\d{2})", "123", true, 3},  // greedy first: 1, then 23
        {"(?:0|1)?(\\d{2})", "23", true, 2},
        {"\\d{2,4}", "12345", false, 4},
        {"\\d{2,}", "12345", true, 5},
        {"9*", "99", true, 2},
        {"(?:9*)*", "99", true, 2},  // an empty loop ends
        {"", "1", false, 0},
    };
    for (const Case& c : cases) {
        std::optional<NumberPattern> pattern = NumberPattern::Compile(c.pattern);
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->FullMatch(c.digits), c.full) << c.pattern << " " << c.digits;
        std::optional<std::size_t> consumed = pattern->Consume(c.digits);
        EXPECT_EQ(consumed ? static_cast<int>(*consumed) : -1, c.consumed)
            << c.pattern << " " << c.digits;
    }
    for (const char* unread : {"\\s", "a.b", "(1", "[12", "1{2", "1??", "(?=1)", "1{3,2}"})
        EXPECT_FALSE(NumberPattern::Compile(unread)) << unread;

    // Its steps as a file keeps them match as the pattern compiled.
    for (const Case& c : cases) {
        std::optional<NumberPattern> pattern = NumberPattern::Compile(c.pattern);
        std::optional<NumberPattern> read = NumberPattern::FromSteps(pattern->Steps());
        ASSERT_TRUE(read) << c.pattern;
        EXPECT_EQ(read->FullMatch(c.digits), c.full) << c.pattern << " " << c.digits;
        EXPECT_EQ(read->Consume(c.digits), pattern->Consume(c.digits)) << c.pattern;
    }
}

TEST(NumberPattern, RefusesStepsThatAreNotAWholePattern) {
    const std::string steps = NumberPattern::Compile("8(?:00|33)\\d{2,3}")->Steps();
    const std::size_t kStep = NumberPattern::kStepBytes;
    const std::size_t last = steps.size() - kStep;
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = steps;
        bytes[at] = value;
        return bytes;
    };
    const Case cases[] = {
        {"none", ""},
        {"cut within a step", steps.substr(0, steps.size() - 1)},
        {"without its last step", steps.substr(0, last)},
        {"an operation past the last", changed(0, 9)},
        {"a byte that is always 0", changed(1, 1)},
        {"a digit past 9", changed(3, 4)},
        // The first step is a digit 8; the second, a choice, goes past the end.
        {"a step past the end", changed(kStep + 4, 120)},
        {"a step before the start", changed(kStep + 11, static_cast<char>(0x80))},
    };
    EXPECT_TRUE(NumberPattern::FromSteps(steps));
    for (const Case& c : cases) EXPECT_FALSE(NumberPattern::FromSteps(c.bytes)) << c.what;
}

PhoneInput Input(const std::string& digits, bool international) {
    PhoneInput input;
    input.text = (international ? "+" : "") + digits;
    input.digits = digits;
    input.international = international;
    input.letter.assign(digits.size(), false);
    input.groupBreak.assign(digits.size(), false);
    return input;
}

bool operator==(const NumberPlace& a, const NumberPlace& b) {
    return a.placed == b.placed && a.keptDigits == b.keptDigits && a.kept == b.kept &&
           a.groupBreak == b.groupBreak;
}

// Places each number from its plan and from the library alone; returns how
// many of them the plan decided. The rules of the number plan file decide
// the same numbers and place them the same, and tell their dialled length
// as the library does, the number written in digits and in letters.
int ExpectSameAsTheLibrary(const std::vector<std::pair<PhoneInput, std::string>>& numbers) {
    const std::shared_ptr<const NumberRuleBook> file = MappedRules();
    EXPECT_TRUE(file);
    int decided = 0;
    int dialled = 0;
    for (const auto& [input, region] : numbers) {
        if (file) {
            const std::string label = input.text + " in " + region;
            std::optional<NumberPlace> fromLibraryRules =
                PlaceByRules(*LibraryRules(), input, region);
            std::optional<NumberPlace> fromFile = PlaceByRules(*file, input, region);
            EXPECT_EQ(fromFile.has_value(), fromLibraryRules.has_value()) << label;
            if (fromFile && fromLibraryRules) {
                EXPECT_TRUE(*fromFile == *fromLibraryRules) << label;
            }
            PhoneInput letters = input;
            letters.letter.assign(input.digits.size(), true);
            for (const PhoneInput* written : {&input, const_cast<const PhoneInput*>(&letters)}) {
                std::optional<std::size_t> count = DialledDigitsByRules(*file, *written, region);
                if (!count) continue;
                ++dialled;
                EXPECT_EQ(*count, DialledDigits(*written, region)) << label;
            }
        }
        NumberPlace asked = AskLibrary(input, region);
        std::optional<NumberPlace> planned = PlaceFromPlan(input, region);
        if (!planned) continue;
        ++decided;
        const std::string label = input.text + " in " + region;
        EXPECT_EQ(planned->placed, asked.placed) << label;
        EXPECT_EQ(planned->keptDigits, asked.keptDigits) << label;
        EXPECT_EQ(planned->kept, asked.kept) << label;
        EXPECT_EQ(planned->groupBreak, asked.groupBreak) << label;
    }
    // Most lengths are told by the rules too.
    EXPECT_GE(dialled, static_cast<int>(numbers.size()) * 2 * 8 / 10);
    return decided;
}

TEST(NumberPlanCache, PlacesATableOfNumbersAsTheLibrary) {
    struct Case {
        const char* digits;
        bool international;
        const char* region;
    };
    const Case cases[] = {
        {"18003569377", false, "US"},
        {"18883569377", false, "US"},
        {"8003569377", false, "US"},
        {"18001569377", false, "US"},
        {"12125551234", false, "US"},
        {"14165551234", false, "CA"},
        {"18003569377", true, "DE"},
        {"12685551234", true, "US"},
        {"011441632960961", false, "US"},
        {"442079460958", true, "US"},
        {"02079460958", false, "GB"},
        {"08001234567", false, "GB"},
        {"07700900123", false, "GB"},
        {"08003569377", false, "DE"},
        {"0301234567", false, "DE"},
        {"4915123456789", true, "FR"},
        {"0612345678", false, "FR"},
        {"33612345678", true, "US"},
        {"1300356937", false, "AU"},
        {"1800787653", false, "AU"},
        {"0298765432", false, "AU"},
        {"61412345678", true, "NZ"},
        {"0800362468", false, "NZ"},
        {"08009428787", false, "NZ"},
        {"0508828865", false, "NZ"},
        {"0312345678", false, "JP"},
        {"0120123456", false, "JP"},
        {"01012345678", false, "KR"},
        {"13812345678", false, "CN"},
        {"4008123123", false, "CN"},
        {"0212345678", false, "IT"},
        {"3912345678", true, "US"},
        {"9123456789", false, "IN"},
        {"18002091234", false, "IN"},
        {"5491123456789", true, "US"},
        {"01123456789", false, "AR"},
        {"5511987654321", true, "US"},
        {"0800123456", false, "ZA"},
        {"80012345678", true, "US"},
        {"88213456789", true, "US"},
        {"123", false, "US"},
        {"1234567", false, "ZZ"},
    };
    std::vector<std::pair<PhoneInput, std::string>> numbers;
    for (int round = 0; round < 2; ++round) {  // the second round reads what the first kept
        for (const Case& c : cases)
            numbers.emplace_back(Input(c.digits, c.international), c.region);
    }
    int decided = ExpectSameAsTheLibrary(numbers);
    EXPECT_GE(decided, static_cast<int>(numbers.size()) * 8 / 10);
}

TEST(NumberPlanCache, PlacesRandomNumbersOfEveryRegionAsTheLibrary) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    util.GetSupportedRegions(&regions);
    std::mt19937 random(20261224);
    const int kRounds = 12;
    std::vector<std::pair<PhoneInput, std::string>> numbers;
    const PhoneNumberUtil::PhoneNumberType kinds[] = {
        PhoneNumberUtil::FIXED_LINE, PhoneNumberUtil::MOBILE, PhoneNumberUtil::TOLL_FREE,
        PhoneNumberUtil::PREMIUM_RATE, PhoneNumberUtil::SHARED_COST};
    for (const std::string& region : regions) {
        for (PhoneNumberUtil::PhoneNumberType kind : kinds) {
            PhoneNumber example;
            if (!util.GetExampleNumberForType(region, kind, &example)) continue;
            std::string national;
            util.Format(example, PhoneNumberUtil::NATIONAL, &national);
            std::string international;
            util.Format(example, PhoneNumberUtil::E164, &international);
            std::string digits;
            for (char c : national) {
                if (c >= '0' && c <= '9') digits += c;
            }
            international.erase(0, 1);
            // The example with its last digits changed, one to all of them,
            // some a digit shorter or longer, written nationally and with
            // its country code; and any digits at all.
            for (int i = 0; i < kRounds; ++i) {
                std::string any(4 + random() % 12, '0');
                for (char& c : any) c = static_cast<char>('0' + random() % 10);
                for (const std::string* base : {&digits, &international, &any}) {
                    std::string number = *base;
                    std::size_t changed = 1 + random() % number.size();
                    for (std::size_t d = number.size() - changed; d < number.size(); ++d)
                        number[d] = static_cast<char>('0' + random() % 10);
                    if (i % 4 == 1) number.pop_back();
                    if (i % 4 == 2) number.push_back(static_cast<char>('0' + random() % 10));
                    if (number.size() < 2 || number.size() > 15) continue;
                    bool plus = base == &international;
                    if (plus && i % 3 == 0) {
                        // From the US: with "+", and after its international prefix.
                        numbers.emplace_back(Input(number, true), "US");
                        numbers.emplace_back(Input("011" + number, false), "US");
                    } else {
                        numbers.emplace_back(Input(number, plus), region);
                    }
                }
            }
        }
    }
    ASSERT_GT(numbers.size(), 10000u);
    int decided = ExpectSameAsTheLibrary(numbers);
    EXPECT_GE(decided, static_cast<int>(numbers.size()) * 8 / 10);
}

// Numbers too long for their country, with letters past their length, and
// numbers as long as they may be: dialled as the library dials them.
TEST(NumberPlanCache, TellsTheDialledLengthAsTheLibrary) {
    struct Case {
        const char* digits;  // letters from `letters` on
        std::size_t letters;
        bool international;
        const char* region;
    };
    const Case cases[] = {
        {"18006288737", 4, false, "US"},     {"180062887377", 4, false, "US"},
        {"180035693774968", 4, false, "US"}, {"1800356937749", 11, false, "US"},
        {"18003569377", 11, false, "US"},    {"4408003569377", 2, true, "US"},
        {"0800356937749", 4, false, "GB"},   {"080035693774", 4, false, "DE"},
        {"61130035693774", 6, true, "US"},   {"1300356937", 4, false, "AU"},
        {"33800356937", 3, true, "FR"},      {"0112079460958", 4, false, "US"},
        {"8002345678", 3, false, "ZZ"},      {"18003569377", 4, true, "ZZ"},
    };
    const std::shared_ptr<const NumberRuleBook> file = MappedRules();
    ASSERT_TRUE(file);
    int told = 0;
    for (const Case& c : cases) {
        PhoneInput input = Input(c.digits, c.international);
        for (std::size_t d = c.letters; d < input.digits.size(); ++d) input.letter[d] = true;
        std::optional<std::size_t> count = DialledDigitsByRules(*file, input, c.region);
        if (!count) continue;
        ++told;
        EXPECT_EQ(*count, DialledDigits(input, c.region)) << c.digits << " in " << c.region;
    }
    EXPECT_GE(told, 12);
}

// One region of hand-made rules: ten-digit numbers of code 1, toll-free
// ones 800 and 888, written 3-3-4.
class OneRegionBook : public NumberRuleBook {
  public:
    OneRegionBook() {
        rules_.countryCode = 1;
        rules_.general = {NumberPattern::Compile("[2-9]\\d{9}"), {10}, {}};
        rules_.kinds.push_back({NumberPattern::Compile("8(?:00|88)[2-9]\\d{6}"), {10}, {}});
        rules_.nationalPrefix = NumberPattern::Compile("1");
        rules_.internationalPrefix = NumberPattern::Compile("011");
        phonewords::NumberFormat format;
        format.pattern = *NumberPattern::Compile("(\\d{3})(\\d{3})(\\d{4})");
        phonewords::SetGroupsByLength(format, "(\\d{3})(\\d{3})(\\d{4})", "$1-$2-$3");
        rules_.formats.push_back(std::move(format));
    }
    const phonewords::RegionRules* ForRegion(const std::string& region) const override {
        return region == "US" ? &rules_ : nullptr;
    }
    std::size_t RegionCount(int code) const override { return code == 1 ? 1 : 0; }
    const phonewords::RegionRules& Region(int, std::size_t) const override { return rules_; }
    bool Unfollowed(int) const override { return false; }
    // The rule its numbers are written by, as given.
    void SetRule(const std::string& rule) { rules_.formats[0].rule = rule; }

  private:
    phonewords::RegionRules rules_;
};

// A region's rules changed where they still read as rules (a length of 10
// made 11) are not used: the region's numbers are left to the library
// rather than placed by rules that are not the library's.
TEST(NumberPlanFile, ARegionsRulesChangedInPlaceAreNotUsed) {
    const OneRegionBook book;
    const std::string path = PlanFile() + ".one";
    ASSERT_TRUE(phonewords::WriteNumberPlan(book, {"US"}, path).ok());
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const PhoneInput input = Input("18003569377", false);
    std::shared_ptr<const NumberRuleBook> whole = MapNumberPlan(path);
    ASSERT_TRUE(whole);
    std::optional<NumberPlace> place = PlaceByRules(*whole, input, "US");
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->placed);
    EXPECT_EQ(place->kept, "+1 800");

    // The general lengths, {10}: a count of 1, then 10.
    const std::string lengths("\1\0\0\0\x0a\0\0\0", 8);
    std::size_t at = bytes.find(lengths);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = 11;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::shared_ptr<const NumberRuleBook> changed = MapNumberPlan(path);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(PlaceByRules(*changed, input, "US"));
    EXPECT_FALSE(DialledDigitsByRules(*changed, input, "US"));
    std::remove(path.c_str());
}

// A format's rule that names a group its pattern lacks, or holds what the
// library would read otherwise than as written, is refused as it is read,
// though its checksum holds: its region's numbers are left to the library.
TEST(NumberPlanFile, ARuleThatIsNotPlainIsNotRead) {
    const PhoneInput input = Input("18003569377", false);
    const std::string path = PlanFile() + ".rule";
    const std::pair<const char*, bool> rules[] = {
        {"$1-$2-$3", true},  {"$1-$2-$4", false},   {"$1-$2-$", false},
        {"$0-$2-$3", false}, {"$1\\-$2-$3", false},
    };
    for (const auto& [rule, read] : rules) {
        OneRegionBook book;
        book.SetRule(rule);
        ASSERT_TRUE(phonewords::WriteNumberPlan(book, {"US"}, path).ok()) << rule;
        std::shared_ptr<const NumberRuleBook> mapped = MapNumberPlan(path);
        ASSERT_TRUE(mapped) << rule;
        std::optional<NumberPlace> place = PlaceByRules(*mapped, input, "US");
        EXPECT_EQ(place.has_value(), read) << rule;
        if (place) {
            EXPECT_EQ(place->kept, "+1 800") << rule;
        }
    }
    std::remove(path.c_str());
}

// A number plan file that is not whole, or not one, is not read; one whose
// rules are damaged is read, and the damaged rules' numbers are left to the
// library: no damage gives a number another place.
TEST(NumberPlanFile, IsReadOnlyWholeAndADamagedRegionIsLeftToTheLibrary) {
    std::ifstream in(PlanFile(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 65536u);
    auto flipped = [&](std::size_t at) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
    };
    std::vector<Case> cases = {
        {"whole", whole, true},
        {"empty", "", false},
        {"its header alone", whole.substr(0, 40), false},
        {"cut short", whole.substr(0, whole.size() - 1), false},
        {"with a byte more", whole + '\0', false},
        {"of another kind", flipped(0), false},
        {"of another version", flipped(8), false},
        {"of another size", flipped(16), false},
        {"a byte of its region table changed", flipped(40), false},
        {"a byte of its code table changed", flipped(12000), false},
    };
    // A byte changed in the rules, here and there: read, if the tables are whole.
    for (std::size_t at = 32768; at < whole.size(); at += 32768)
        cases.push_back({"a byte of its rules changed", flipped(at), true});

    const std::pair<const char*, const char*> numbers[] = {
        {"18003569377", "US"}, {"0800356937", "GB"},  {"0301234567", "DE"},  {"0612345678", "FR"},
        {"1300356937", "AU"},  {"0312345678", "JP"},  {"0212345678", "IT"},  {"9123456789", "IN"},
        {"0800123456", "ZA"},  {"01012345678", "KR"}, {"13812345678", "CN"}, {"0800362468", "NZ"},
    };
    const std::string path = PlanFile() + ".case";
    int leftToTheLibrary = 0;
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::shared_ptr<const NumberRuleBook> rules = MapNumberPlan(path);
        EXPECT_EQ(rules != nullptr, c.read) << c.what;
        if (!rules) continue;
        for (const auto& [digits, region] : numbers) {
            PhoneInput input = Input(digits, false);
            std::optional<NumberPlace> fromFile = PlaceByRules(*rules, input, region);
            std::optional<NumberPlace> fromLibrary = PlaceByRules(*LibraryRules(), input, region);
            if (!fromFile) {
                ++leftToTheLibrary;
                continue;
            }
            ASSERT_TRUE(fromLibrary) << c.what << ": " << digits;
            EXPECT_TRUE(*fromFile == *fromLibrary) << c.what << ": " << digits << " in " << region;
        }
    }
    // Some of the damage lies in the rules of these numbers' regions.
    EXPECT_GT(leftToTheLibrary, 0);
    std::remove(path.c_str());
    EXPECT_FALSE(MapNumberPlan(path)) << "missing";
}

}  // namespace