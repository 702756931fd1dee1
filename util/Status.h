#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace util {

// What failed. The first codes are those the classic messages are told
// apart by; the others say only what kind of failure it was, the message
// saying the rest.
enum class StatusCode {
    kOk,
    kMissingDictionary,  // no dictionary for the length, or it cannot be opened
    kOpenForReading,
    kOpenForWriting,
    kRead,
    kWrite,
    kNotFound,  // a file or folder the program needs is not there
    kBadInput,  // what the user gave cannot be taken
    kCorrupt,   // a data file is there but damaged
    kIoError,   // the system refused a read, write or change of a file
};

// The kind of failure a code is, for callers that need no more.
enum class StatusKind { kOk, kNotFound, kBadInput, kCorrupt, kIo };

// The outcome of an operation that can fail: success, or failure with a
// code and the message the program shows to the user. Failures are values,
// never thrown.
class [[nodiscard]] Status {
  public:
    Status() = default;
    [[nodiscard]] static Status Ok() { return Status(); }

    // The failure of `code` on the file `fileName`, with its message:
    //   kOpenForReading     "Error opening 'NAME' for reading"
    //   kOpenForWriting     "Error opening 'NAME' for writing"
    //   kRead               "Error reading 'NAME'"
    //   kWrite              "Error writing 'NAME'"
    // REQUIRES: code is one of these four; any other is a programming
    // error and aborts.
    [[nodiscard]] static Status FileError(StatusCode code, std::string_view fileName) {
        std::string name(fileName);
        switch (code) {
            case StatusCode::kOpenForReading:
                return Status(code, "Error opening '" + name + "' for reading");
            case StatusCode::kOpenForWriting:
                return Status(code, "Error opening '" + name + "' for writing");
            case StatusCode::kRead:
                return Status(code, "Error reading '" + name + "'");
            case StatusCode::kWrite:
                return Status(code, "Error writing '" + name + "'");
            default:
                std::abort();
        }
    }

    // A failure of `code` with a message FileError does not build: no file
    // named, or a message spelt otherwise. REQUIRES: code != kOk (aborts).
    [[nodiscard]] static Status Failure(StatusCode code, std::string message) {
        if (code == StatusCode::kOk) std::abort();
        return Status(code, std::move(message));
    }
    [[nodiscard]] static Status NotFound(std::string message) {
        return Status(StatusCode::kNotFound, std::move(message));
    }
    [[nodiscard]] static Status BadInput(std::string message) {
        return Status(StatusCode::kBadInput, std::move(message));
    }
    [[nodiscard]] static Status Corrupt(std::string message) {
        return Status(StatusCode::kCorrupt, std::move(message));
    }
    [[nodiscard]] static Status IoError(std::string message) {
        return Status(StatusCode::kIoError, std::move(message));
    }

    // Returns true iff the operation succeeded.
    [[nodiscard]] bool ok() const { return code_ == StatusCode::kOk; }
    // kOk on success.
    [[nodiscard]] StatusCode code() const { return code_; }
    [[nodiscard]] StatusKind kind() const {
        switch (code_) {
            case StatusCode::kOk:
                return StatusKind::kOk;
            case StatusCode::kMissingDictionary:
            case StatusCode::kNotFound:
                return StatusKind::kNotFound;
            case StatusCode::kBadInput:
                return StatusKind::kBadInput;
            case StatusCode::kCorrupt:
                return StatusKind::kCorrupt;
            case StatusCode::kOpenForReading:
            case StatusCode::kOpenForWriting:
            case StatusCode::kRead:
            case StatusCode::kWrite:
            case StatusCode::kIoError:
                return StatusKind::kIo;
        }
        std::abort();
    }
    // The user-facing message; empty on success.
    [[nodiscard]] const std::string& message() const { return message_; }

  private:
    Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}

    StatusCode code_ = StatusCode::kOk;
    std::string message_;
};

}  // namespace util
