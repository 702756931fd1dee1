#pragma once

#include <string>
#include <string_view>
#include <utility>

// What kind of failure a Status is. Callers decide by the code; the message
// is for the user.
enum class StatusCode {
    kOk,
    kMissingDictionary,  // no dictionary for the length, or it cannot be opened
    kOpenForReading,
    kOpenForWriting,
    kRead,
    kWrite,
};

// The outcome of an operation that can fail: success, or failure with a
// code and the message the program shows to the user. Failures are values,
// never thrown.
class Status {
  public:
    Status() = default;
    static Status Ok() { return Status(); }

    // The failure of `code` on the file `fileName`, with its message:
    //   kOpenForReading     "Error opening 'NAME' for reading"
    //   kOpenForWriting     "Error opening 'NAME' for writing"
    //   kRead               "Error reading 'NAME'"
    //   kWrite              "Error writing 'NAME'"
    // REQUIRES: code is one of these four.
    static Status FileError(StatusCode code, std::string_view fileName) {
        std::string name(fileName);
        switch (code) {
            case StatusCode::kOpenForReading:
                return Status(code, "Error opening '" + name + "' for reading");
            case StatusCode::kOpenForWriting:
                return Status(code, "Error opening '" + name + "' for writing");
            case StatusCode::kRead:
                return Status(code, "Error reading '" + name + "'");
            default:
                return Status(code, "Error writing '" + name + "'");
        }
    }

    // A failure of `code` with a message FileError does not build: no file
    // named, or a message spelt otherwise. REQUIRES: code != kOk.
    static Status Failure(StatusCode code, std::string message) {
        return Status(code, std::move(message));
    }

    // Returns true iff the operation succeeded.
    bool ok() const { return code_ == StatusCode::kOk; }
    // kOk on success.
    StatusCode code() const { return code_; }
    // The user-facing message; empty on success.
    const std::string& message() const { return message_; }

  private:
    Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}

    StatusCode code_ = StatusCode::kOk;
    std::string message_;
};
