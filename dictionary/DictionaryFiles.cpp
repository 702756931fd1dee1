#include "dictionary/DictionaryFiles.h"

#include <string>

#include "platform/CFile.h"

using util::Status;
using util::StatusCode;

using platform::CFile;

namespace dictionary {

namespace {

std::optional<std::string> NameFor(std::size_t length, const char* prefix) {
    if (length < kMinWordLength || length > kMaxWordLength) return std::nullopt;
    return std::string(prefix) + std::to_string(length) + ".dat";
}

}  // namespace

std::optional<std::string> DecodeDictionaryName(std::size_t length) {
    return NameFor(length, "dict");
}

std::optional<std::string> AddWordDictionaryName(std::size_t length) {
    return NameFor(length, "Dict");
}

Status AppendDictionaryWord(std::string_view word) {
    std::optional<std::string> name = AddWordDictionaryName(word.size());
    if (!name) return MissingDictionaryFiles();

    CFile file;
    if (!file.Open(name->c_str(), CFile::modeWrite | CFile::modeAppend)) {
        return MissingDictionaryFiles();
    }
    std::int64_t before = file.Seek(0, CFile::end);
    // One write of LF and the word, appended (O_APPEND) so that another
    // writer, even one that takes no folder lock, cannot land on the same
    // offset; on any failure the file gets its old length back, so it never
    // holds half a word.
    std::string bytes = "\n";
    bytes += word;
    bool ok = before >= 0 && file.Write(bytes.data(), bytes.size()) && file.Sync();
    if (!ok && before >= 0) {
        file.SetLength(before);
        file.Sync();
    }
    if (!file.Close()) ok = false;
    if (!ok) return Status::FileError(StatusCode::kWrite, *name);
    return Status::Ok();
}

}  // namespace dictionary
