/*
 * Finds the combination lines that also stand in the dictionary by joining the two files through a
 * bounded block in memory. Matcher::Run fills the block from the combinations,
 * CountDictionaryLines reads the whole dictionary and raises the counts of equal lines, and
 * WriteBlock puts the lines out before the block is cleared for the next round. Lines over
 * kShortLength are kept without their bytes, so LongLineReader fetches those again through streams
 * of its own.
 */
#include "dictionary/BlockMatcher.h"

#include <memory>

#include "dictionary/CombinationBlock.h"
#include "dictionary/LineReader.h"
#include "dictionary/ReportTexts.h"
#include "keypad/CombinationGenerator.h"

using util::Status;

using platform::CrtFile;

namespace dictionary {

using keypad::kCombinationsFile;

namespace {

// 128 Ki combinations a block: eight passes over the dictionary for the
// largest decode, about 8 MB of memory.
constexpr std::size_t kBlockLines = 128 * 1024;
// Averages 16 bytes for each of the 131072 lines; ten-byte words take 1310720 bytes, so the line
// limit closes their block first.
constexpr std::size_t kBlockArena = 2 * 1024 * 1024;

// Reads the bytes of long lines again, from a second stream on the same file.
class LongLineReader {
  public:
    explicit LongLineReader(std::string name) : name_(std::move(name)) {}

    // Positions at `offset` and hands out the word's bytes one by one.
    bool Start(std::uint64_t offset) {
        // Opened at the first long word asked for; if that fails, file_ stays null, Start returns
        // false and Next must not be called.
        if (!file_) file_ = CrtFile::Open(name_, "rt");
        return file_ && file_->Seek(offset);
    }
    int Next() { return file_->GetC(); }

  private:
    std::string name_;
    std::unique_ptr<CrtFile> file_;
};

class Matcher {
  public:
    Matcher(CrtFile& dictionary, std::string dictionaryName, LineReader& combos, CrtFile& report)
        : dictionary_(dictionary),
          dictionaryLines_(dictionary),
          dictionaryName_(std::move(dictionaryName)),
          combos_(combos),
          report_(report),
          comboBytes_(std::string(kCombinationsFile)),
          dictionaryBytes_(dictionaryName_),
          block_(kBlockLines, kBlockArena) {}

    MatchPass Run() {
        LineReader::Line line;
        bool pending = false;
        for (;;) {
            block_.Clear();
            // The line that found the last block full goes first into this one. An empty block has
            // room for it: a short line needs at most 1024 bytes, a long one none.
            if (pending && !AddToBlock(line)) return {matches::ReadError(kCombinationsFile)};
            pending = false;
            for (;;) {
                LineReader::Result result = combos_.Read(line, true);
                if (result == LineReader::Result::kError) {
                    return {matches::ReadError(kCombinationsFile)};
                }
                if (result == LineReader::Result::kEnd) break;
                if (!AddToBlock(line)) {
                    // line keeps the refused combination for the next round, so combos_ must not
                    // be read again before it is added.
                    pending = true;
                    break;
                }
            }
            if (block_.empty()) break;
            if (Status counted = CountDictionaryLines(); !counted.ok()) return {counted};
            if (Status written = WriteBlock(); !written.ok()) return {written};
            if (!pending) break;
        }
        return {Status::Ok(), matched_};
    }

  private:
    bool AddToBlock(const LineReader::Line& line) {
        return block_.Add(line.word, line.length, LongHash(line), line.offset);
    }

    // LongLineHash of a line longer than a short entry, held or not.
    static std::uint64_t LongHash(const LineReader::Line& line) {
        if (line.length <= CombinationBlock::kShortLength) return 0;
        // Equal words must hash alike whether the reader held them or not, or ForEachLongCandidate
        // would miss the match.
        return line.held ? LineReader::LongLineHash(LineReader::kLongLineHashSeed, line.word)
                         : line.hash;
    }

    Status CountDictionaryLines() {
        dictionary_.Rewind();
        LineReader::Line line;
        bool hashLong = block_.HasLongLines();
        for (;;) {
            LineReader::Result result = dictionaryLines_.Read(line, hashLong);
            if (result == LineReader::Result::kError) {
                return matches::ReadError(dictionaryName_);
            }
            if (result == LineReader::Result::kEnd) return Status::Ok();
            // A range test only: with lengths 3 and 7 in the block, 5 passes too and is turned
            // down by the lookup.
            if (!block_.MayHold(line.length)) continue;
            if (line.length <= CombinationBlock::kShortLength) {
                if (CombinationBlock::Entry* entry = block_.FindShort(line.word)) ++entry->count;
                continue;
            }
            bool readOk = true;
            // Repeated long combinations have an entry each, so the visit goes on after a match
            // and stops only on a failed read.
            block_.ForEachLongCandidate(line.length, LongHash(line), [&](auto& entry) {
                int same = SameLongWord(entry, line);
                if (same < 0) readOk = false;
                if (same > 0) ++entry.count;
                return readOk;
            });
            if (!readOk) return matches::ReadError(dictionaryName_);
        }
    }

    // 1 if the long combination equals the dictionary line, 0 if not, -1 when
    // a read fails.
    int SameLongWord(const CombinationBlock::Entry& entry, const LineReader::Line& line) {
        if (!comboBytes_.Start(entry.where)) return -1;
        if (!line.held && !dictionaryBytes_.Start(line.offset)) return -1;
        // The candidate lookup has already matched the lengths, so entry.length covers both words;
        // an end of file before that counts as a failed read.
        for (std::uint64_t i = 0; i < entry.length; ++i) {
            int a = comboBytes_.Next();
            int b = line.held ? static_cast<unsigned char>(line.word[i]) : dictionaryBytes_.Next();
            if (a == CrtFile::kEof || b == CrtFile::kEof) return -1;
            if (a != b) return 0;
        }
        return 1;
    }

    // Writes count copies for each line, not each entry: for combinations ab, cd, ab and a
    // dictionary holding ab twice and cd once, the output is ab, ab, cd, ab, ab.
    Status WriteBlock() {
        bool readOk = true;
        bool ok =
            block_.ForEachLine([&](const CombinationBlock::Entry& entry, std::string_view bytes) {
                for (std::uint64_t n = 0; n < entry.count; ++n) {
                    matched_ = true;
                    if (entry.length <= CombinationBlock::kShortLength) {
                        if (!report_.Write(bytes.data(), bytes.size())) return false;
                    } else if (!CopyLongWord(entry, readOk)) {
                        return false;
                    }
                    if (!report_.PutC('\n')) return false;
                }
                return true;
            });
        // Tested before ok, because a failed read in CopyLongWord also makes ForEachLine return
        // false and would pass for a write error.
        if (!readOk) return matches::ReadError(kCombinationsFile);
        if (!ok) return matches::WriteError();
        return Status::Ok();
    }

    bool CopyLongWord(const CombinationBlock::Entry& entry, bool& readOk) {
        if (!comboBytes_.Start(entry.where)) return readOk = false;
        for (std::uint64_t i = 0; i < entry.length; ++i) {
            int c = comboBytes_.Next();
            if (c == CrtFile::kEof) return readOk = false;
            if (!report_.PutC(c)) return false;
        }
        return true;
    }

    CrtFile& dictionary_;
    LineReader dictionaryLines_;
    // Declared above dictionaryBytes_, which is initialized from it after the constructor's
    // argument has been moved away.
    std::string dictionaryName_;
    LineReader& combos_;
    CrtFile& report_;
    LongLineReader comboBytes_;
    LongLineReader dictionaryBytes_;
    CombinationBlock block_;
    bool matched_ = false;
};

}  // namespace

MatchPass MatchInBlocks(LineReader& combos, CrtFile& dictionary, const std::string& dictionaryName,
                        CrtFile& report) {
    return Matcher(dictionary, dictionaryName, combos, report).Run();
}

}  // namespace dictionary
