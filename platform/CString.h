#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A byte string in the style of the classic framework's CString: characters
// are single bytes, compared by value, with no locale. Unlike a plain C
// string it may hold any byte, and its length is kept, not searched for.
class CString {
  public:
    CString() = default;
    // Implicit, so that a literal or a view passes where a CString is taken.
    CString(const char* text) : data_(text ? text : "") {}  // NOLINT
    CString(std::string_view text) : data_(text) {}         // NOLINT
    CString(const char* bytes, std::size_t length) : data_(bytes, length) {}

    CString& operator=(const char* text) {
        data_ = text ? text : "";
        return *this;
    }
    CString& operator=(std::string_view text) {
        data_ = text;
        return *this;
    }

    CString& operator+=(const CString& other) {
        data_ += other.data_;
        return *this;
    }
    CString& operator+=(std::string_view text) {
        data_ += text;
        return *this;
    }
    CString& operator+=(const char* text) {
        data_ += text ? text : "";
        return *this;
    }
    CString& operator+=(char c) {
        data_ += c;
        return *this;
    }

    friend CString operator+(const CString& left, std::string_view right) {
        CString result(left);
        result += right;
        return result;
    }
    friend CString operator+(const CString& left, const char* right) {
        CString result(left);
        result += right;
        return result;
    }
    friend CString operator+(const CString& left, const CString& right) {
        CString result(left);
        result += right;
        return result;
    }

    friend bool operator==(const CString& a, const CString& b) { return a.data_ == b.data_; }
    friend bool operator==(const CString& a, std::string_view b) { return a.data_ == b; }

    int GetLength() const { return static_cast<int>(data_.size()); }
    bool IsEmpty() const { return data_.empty(); }
    void Empty() { data_.clear(); }

    // NUL-terminated read access, as the classic LPCTSTR conversion gives.
    const char* GetString() const { return data_.c_str(); }
    operator const char*() const { return data_.c_str(); }  // NOLINT

    std::string_view view() const { return data_; }
    const std::string& str() const { return data_; }

  private:
    std::string data_;
};

}  // namespace platform
