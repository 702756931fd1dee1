/*
 * Copies the numbered dictionaries by name into whatever the current directory is.
 */
#include "tests/support/ShippedDictionaries.h"

#include <gtest/gtest.h>

#include "tests/support/WorkDir.h"

namespace support_test {

void CopyDictionaries(const std::string& from) {
    for (int length = 1; length <= 10; ++length) {
        const std::string name = "dict" + std::to_string(length) + ".dat";
        // Without this check ReadFile's "<missing>" would be written out as a dictionary.
        ASSERT_TRUE(Exists(from + "/" + name)) << from << "/" << name;
        WriteFile(name, ReadFile(from + "/" + name));
    }
}

}  // namespace support_test
