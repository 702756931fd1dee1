#pragma once

#include <string>

namespace support_test {

// Copies dict1.dat to dict10.dat from the folder `from` (the shipped
// dictionaries) into the working directory, as new files of the test's own.
// Fails the test when one of them is missing.
void CopyDictionaries(const std::string& from);

}  // namespace support_test
