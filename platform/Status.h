#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail: success, or failure with the
// message the program shows to the user. Failures are values, never thrown.
class Status {
  public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Failure(std::string message) { return Status(std::move(message)); }

    // Returns true iff the operation succeeded.
    bool ok() const { return !failed_; }
    // The user-facing message; empty on success.
    const std::string& message() const { return message_; }

  private:
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};
