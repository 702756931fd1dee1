// Numbers placed from their plan are placed exactly as the phone-number
// library places them, asked one by one; and the plan does decide most
// numbers, so that the library is seldom asked.

#include <gtest/gtest.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "phonewords/NumberPattern.h"
#include "phonewords/NumberPlanCache.h"

namespace {

using phonewords::AskLibrary;
using phonewords::NumberPattern;
using phonewords::NumberPlace;
using phonewords::PhoneInput;
using phonewords::PlaceFromPlan;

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

// Places each number from its plan and from the library alone; returns how
// many of them the plan decided.
int ExpectSameAsTheLibrary(const std::vector<std::pair<PhoneInput, std::string>>& numbers) {
    int decided = 0;
    for (const auto& [input, region] : numbers) {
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

}  // namespace
