#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"

// What a pass that writes the match lines of the report gives back: a
// failure with its message, or success and whether it wrote any line.
struct MatchPass {
    Status status;
    bool matched = false;
};

inline constexpr std::string_view kReportWriteError = "Error writing 'matches.dat'";

inline std::string ReadError(std::string_view name) {
    return "Error reading '" + std::string(name) + "'";
}
