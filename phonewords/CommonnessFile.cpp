#include "phonewords/CommonnessFile.h"

#include <algorithm>
#include <array>

namespace phonewords {

namespace {

constexpr std::size_t kMaxLetters = 10;

}  // namespace

bool AllLettersAToZ(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

int CommonnessOfLevel(int scowlLevel) {
    static constexpr std::array<int, 10> kLevels = {95, 80, 70, 60, 55, 50, 40, 35, 20, 10};
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (kLevels[i] == scowlLevel) return static_cast<int>(i);
    }
    return -1;
}

bool CommonnessWriter::Add(std::string_view word, int commonness) {
    if (word.empty() || word.size() > kMaxLetters || !AllLettersAToZ(word)) return false;
    if (commonness < 0 || commonness > kMostCommon) return false;
    if (!previous_.empty() && !(std::string_view(previous_) < word)) return false;
    std::size_t shared = 0;
    while (shared < previous_.size() && shared < word.size() && previous_[shared] == word[shared])
        ++shared;
    text_ += static_cast<char>('0' + shared);
    text_ += static_cast<char>('0' + commonness);
    text_.append(word.substr(shared));
    text_ += '\n';
    previous_.assign(word);
    return true;
}

Status CommonnessReader::Open(const std::string& path) {
    file_ = CrtFile::Open(path, "rb");
    if (!file_) return Status::FileError(StatusCode::kOpenForReading, path);
    reader_ = std::make_unique<LineReader>(*file_);
    LineReader::Line line;
    if (reader_->Read(line, false) != LineReader::Result::kLine || !line.held ||
        line.word != kCommonnessHeader) {
        reader_.reset();
        file_.reset();
        return Status::Failure(StatusCode::kRead, "'" + path + "' is not a word commonness file");
    }
    return Status::Ok();
}

bool CommonnessReader::Next(std::string_view& word, int& commonness) {
    if (!reader_ || failed_) return false;
    LineReader::Line line;
    LineReader::Result result = reader_->Read(line, false);
    if (result == LineReader::Result::kEnd) return false;
    if (result == LineReader::Result::kError || !line.held || line.word.size() < 3) {
        failed_ = true;
        return false;
    }
    std::string_view text = line.word;
    std::size_t shared = static_cast<std::size_t>(text[0] - '0');
    int level = text[1] - '0';
    std::string_view rest = text.substr(2);
    if (text[0] < '0' || text[0] > '9' || level < 0 || level > kMostCommon ||
        shared > word_.size() || shared + rest.size() > kMaxLetters || !AllLettersAToZ(rest)) {
        failed_ = true;
        return false;
    }
    word_.resize(shared);
    word_.append(rest);
    word = word_;
    commonness = level;
    return true;
}

}  // namespace phonewords
