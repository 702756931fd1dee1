#pragma once

#include <string_view>

namespace keypad {

// The telephone keypad: keys "2" to "9" and their letter groups, after
// ITU-T E.161. The one table both directions read.

// The letter group of a key ("7" gives "pqrs"); empty for any other byte.
std::string_view GetLetterGroup(char c);

// The key whose group holds a lower-case letter ("q" gives "7"); empty for
// any other byte, upper-case letters included.
std::string_view GetKeyDigit(char c);

}  // namespace keypad
