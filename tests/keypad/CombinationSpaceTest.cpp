#include <gtest/gtest.h>

#include <string>

#include "keypad/CombinationSpace.h"

using keypad::CombinationSpace;

namespace {

TEST(CombinationSpaceTest, WalkIndexAndWordAgree) {
    // Stepping from the first combination meets every combination once, in
    // ascending order, each at the place IndexOf gives and WordAt names.
    struct Case {
        std::string number;
        std::uint64_t size;
        std::string first, last;
    };
    const Case cases[] = {
        {"2", 3, "a", "c"},
        {"79", 16, "pw", "sz"},
        {"228", 27, "aat", "ccv"},
        {"9797", 256, "wpwp", "zszs"},
        {"2345678", 3 * 3 * 3 * 3 * 3 * 4 * 3, "adgjmpt", "cfilosv"},
        {"7777777777", 1048576, "pppppppppp", "ssssssssss"},
    };
    for (const Case& c : cases) {
        CombinationSpace space(c.number);
        ASSERT_EQ(space.size(), c.size) << c.number;
        ASSERT_EQ(space.length(), c.number.size());
        std::string word(c.number.size(), '?');
        space.WordAt(0, word.data());
        EXPECT_EQ(word, c.first);
        std::string previous;
        std::string at(c.number.size(), '?');
        for (std::uint64_t i = 0; i < c.size; ++i) {
            ASSERT_EQ(space.IndexOf(word), i) << c.number << " " << word;
            space.WordAt(i, at.data());
            ASSERT_EQ(at, word) << c.number << " " << i;
            ASSERT_LT(previous, word);
            previous = word;
            bool more = space.Next(word.data());
            ASSERT_EQ(more, i + 1 < c.size) << c.number << " " << i;
        }
        EXPECT_EQ(previous, c.last);
        EXPECT_EQ(word, c.first) << "after the last comes the first again";
    }
}

TEST(CombinationSpaceTest, WordsOutsideTheSpace) {
    struct Case {
        std::string number, word;
    };
    const Case cases[] = {
        {"228", "ca"},                    // too short
        {"228", "catt"},                  // too long
        {"228", ""},                      // empty
        {"228", "Cat"},                   // case counts
        {"228", "cad"},                   // d is on key 3
        {"228", "dat"},                   // first position too
        {"228", std::string("ca\0", 3)},  // bytes outside the map
        {"228", "ca\xff"},
        {"2", "\n"},
        {"", ""},  // no combinations at all
        {"20", "a "},
        {"2*3", "a*d"},
        {"22222222222", "aaaaaaaaaaa"},  // longer than a number can be
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombinationSpace(c.number).IndexOf(c.word), CombinationSpace::kNotInSpace)
            << c.number << " / " << c.word;
    }
    for (const char* number : {"", "1", "20", "2130", "2*3", "2222222220", "22222222222"}) {
        EXPECT_EQ(CombinationSpace(number).size(), 0u) << number;
    }
}

}  // namespace
