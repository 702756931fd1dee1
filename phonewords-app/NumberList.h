#pragma once

// The phone numbers of a list file: a plain text file with one number on each
// line, or a CSV file such as a carrier's list of available numbers, where
// the numbers are one column among others.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace phonewords_app {

struct NumberList {
    std::vector<std::string> numbers;  // as written in the file, trimmed
    std::size_t skippedRows = 0;       // rows with nothing that looks like a number
};

// True when `field` is written the way phone numbers are: at least three
// digits, and otherwise only spaces and + - . / ( ).
bool LooksLikePhoneNumber(std::string_view field);

// Reads the numbers out of the file's text. When the first row is a header
// with a column named by a word that holds "phone" or begins with "tel" or
// "number", or by the word "DID" or "MSISDN", in any case, the first such
// column is read;
// otherwise each row gives its first field that looks like a phone number.
NumberList ReadNumberList(std::string_view text);

}  // namespace phonewords_app
