/*
 * Copies the named variables on construction and writes the copies back on destruction.
 */
#include "tests/support/SavedEnvironment.h"

#include <cstdlib>

namespace support_test {

SavedEnvironment::SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // nullopt keeps an unset variable apart from an empty one, so that the destructor can
        // unset it again.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
}

SavedEnvironment::~SavedEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

}  // namespace support_test
