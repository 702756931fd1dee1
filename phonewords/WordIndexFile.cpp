/*
 * Writes the word data to one file and maps it back, so that the arrays of a mapped WordData point
 * straight into the file. WriteFileBody lays out the two tables and the arrays, hashes them
 * through BodyWriter and fills the header, which WriteWordIndex puts in front. MapIndex goes the
 * other way: it checks the header, then the checksum unless a stamp stands in for it, then each
 * section's bounds. Both sides walk the arrays through WordDataSections::Visit, and the reader
 * finds each by its section number, not by its place in the table.
 */
#include "phonewords/WordIndexFile.h"

#include <unistd.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The XXH3 functions by the widest vector unit of the machine (same hashes).
#include <xxh_x86dispatch.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "WordIndexCode.h"
#include "phonewords/MappedFile.h"
#include "phonewords/WordDataSections.h"
#include "platform/FileDescriptor.h"

using util::Status;

namespace phonewords {

namespace {

constexpr char kMagic[8] = {'L', 'R', 'V', 'N', 'W', 'I', 'D', 'X'};
// Raised whenever the layout of the file or of a record changes.
constexpr std::uint32_t kFormatVersion = 1;
// Sections start at multiples of this, which suits every record's alignment.
constexpr std::uint64_t kAlignment = 64;
// More than any index has: a damaged count is refused before it is used.
constexpr std::uint32_t kMaxTableRows = 256;

struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t headerSize;
    char build[128];
    std::uint32_t sectionCount;
    std::uint32_t sectionRecordSize;
    std::uint32_t sourceCount;
    std::uint32_t sourceRecordSize;
    std::int64_t stampedNs;
    std::uint64_t fileSize;
    std::uint64_t checksum;  // of the bytes after the header
};

struct SectionRecord {
    std::uint32_t id;
    std::uint32_t recordSize;
    std::uint64_t offset;
    std::uint64_t count;
};

static_assert(std::is_trivially_copyable_v<FileHeader>);
static_assert(std::is_trivially_copyable_v<SectionRecord>);
static_assert(sizeof(FileHeader) % 8 == 0 && sizeof(SectionRecord) % 8 == 0 &&
              sizeof(SourceStamp) % 8 == 0);

std::uint64_t AlignUp(std::uint64_t offset) {
    return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

// Writes the bytes after the header, hashing them as they go.
class BodyWriter {
  public:
    explicit BodyWriter(int fd) : fd_(fd), state_(XXH3_createState()) {
        ok_ = state_ != nullptr && XXH3_64bits_reset(state_) == XXH_OK;
    }
    ~BodyWriter() { XXH3_freeState(state_); }
    BodyWriter(const BodyWriter&) = delete;
    BodyWriter& operator=(const BodyWriter&) = delete;

    // The first failure, a missing hash state included, sticks: later calls return at once, so a
    // caller may write everything and ask ok() at the end. Size 0 returns before the pointer is
    // used, as an empty array may have a null one.
    void Write(const void* data, std::size_t size) {
        if (!ok_ || size == 0) return;
        ok_ = XXH3_64bits_update(state_, data, size) == XXH_OK &&
              platform::WriteAll(fd_, static_cast<const char*>(data), size);
        at_ += size;
    }
    // `offset` must lie at or after at_ and at most kAlignment bytes past it, as kZeros holds no
    // more; offsets that AlignUp made from the end of the last write do. After a failure the gap
    // may be larger, but Write then returns before it reads kZeros.
    void PadTo(std::uint64_t offset) {
        static constexpr char kZeros[kAlignment] = {};
        Write(kZeros, static_cast<std::size_t>(offset - at_));
    }
    std::uint64_t at() const { return at_; }
    bool ok() const { return ok_; }
    std::uint64_t Digest() const { return XXH3_64bits_digest(state_); }

  private:
    int fd_;
    XXH3_state_t* state_;
    bool ok_ = false;
    std::uint64_t at_ = sizeof(FileHeader);
};

// Works out each offset before writing a byte, as the section table comes ahead of the arrays it
// points to. `header` is filled only when the whole body was written.
bool WriteFileBody(int fd, const WordData& words, const IndexKey& key, FileHeader& header) {
    std::vector<SectionRecord> sections;
    WordDataSections::Visit(words, [&](std::uint32_t id, auto span) {
        sections.push_back({id, static_cast<std::uint32_t>(sizeof(span[0])), 0, span.size()});
    });
    // With 13 sections and, say, 10 sources the tables end at 184 + 13 * 24 + 10 * 48 = 976, so
    // the first array starts at 1024.
    std::uint64_t offset = AlignUp(sizeof(FileHeader) + sections.size() * sizeof(SectionRecord) +
                                   key.sources.size() * sizeof(SourceStamp));
    for (SectionRecord& section : sections) {
        section.offset = offset;
        offset = AlignUp(offset + section.count * section.recordSize);
    }
    BodyWriter body(fd);
    body.Write(sections.data(), sections.size() * sizeof(SectionRecord));
    body.Write(key.sources.data(), key.sources.size() * sizeof(SourceStamp));
    std::size_t next = 0;
    // Visit takes the arrays in the same order as above, which lets `next` pair each with its row.
    WordDataSections::Visit(words, [&](std::uint32_t, auto span) {
        body.PadTo(sections[next++].offset);
        body.Write(span.data(), span.size_bytes());
    });
    body.PadTo(offset);
    if (!body.ok()) return false;

    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.headerSize = sizeof(FileHeader);
    std::string build = WordIndexBuild();
    std::memset(header.build, 0, sizeof header.build);
    // Cut to 127 bytes so that a zero ends it; MapIndex cuts its own string to the same length
    // before comparing.
    std::memcpy(header.build, build.data(), std::min(build.size(), sizeof header.build - 1));
    header.sectionCount = static_cast<std::uint32_t>(sections.size());
    header.sectionRecordSize = sizeof(SectionRecord);
    header.sourceCount = static_cast<std::uint32_t>(key.sources.size());
    header.sourceRecordSize = sizeof(SourceStamp);
    header.stampedNs = key.stampedNs;
    header.fileSize = body.at();
    header.checksum = body.Digest();
    return true;
}

}  // namespace

// Byte order and pointer width belong to it, since records are mapped as they lie in memory: a
// 64-bit little-endian machine adds "le64".
std::string WordIndexBuild() {
    return std::string(LUROVAN_INDEX_BUILD) +
           (std::endian::native == std::endian::little ? " le" : " be") +
           std::to_string(sizeof(void*) * 8) + " " + LUROVAN_INDEX_CODE;
}

// The size and checksum in the header are known only once the body is written, hence the seek over
// its place and back.
Status WriteWordIndex(const WordData& words, const IndexKey& key, const std::string& path) {
    return WriteFileWhole(path, [&](int fd) {
        FileHeader header{};
        // The header is written last, so that a file cut short has no valid one.
        return ::lseek(fd, sizeof header, SEEK_SET) == sizeof header &&
               WriteFileBody(fd, words, key, header) && ::lseek(fd, 0, SEEK_SET) == 0 &&
               platform::WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header);
    });
}

namespace {

// Maps the index at `path`, checked by its checksum, or with `checked`
// taken for whole while the file is as it stamps it.
MappedIndex MapIndex(const std::string& path, const SourceStamp* checked) {
    FileHeader header{};
    SourceStamp file{};
    const std::string build = WordIndexBuild();
    std::shared_ptr<const MappedFile> mapping = MapFile(
        path, std::string_view(kMagic, sizeof kMagic), kFormatVersion, &header, sizeof header,
        [&](const FileIdentity& found) {
            // The counts are capped before the table sizes are used: 256 rows of each come to 256
            // * 24 + 256 * 48 = 18432 bytes, so the sum cannot wrap, and it must fit in the file
            // before the tables are read.
            if (!(header.headerSize == sizeof(FileHeader) &&
                  std::string_view(header.build, strnlen(header.build, sizeof header.build)) ==
                      std::string_view(build).substr(0, sizeof header.build - 1) &&
                  header.sectionRecordSize == sizeof(SectionRecord) &&
                  header.sourceRecordSize == sizeof(SourceStamp) && header.fileSize == found.size &&
                  header.sectionCount <= kMaxTableRows && header.sourceCount <= kMaxTableRows &&
                  sizeof(FileHeader) + std::uint64_t{header.sectionCount} * sizeof(SectionRecord) +
                          std::uint64_t{header.sourceCount} * sizeof(SourceStamp) <=
                      found.size))
                return false;
            // Handed to the caller as MappedIndex::file. It carries the header's checksum, so
            // `checked` matches only a file with the same size, times, inode, device and checksum.
            file = {found.size,  found.modifiedNs, found.changedNs,
                    found.inode, found.device,     header.checksum};
            return !checked || file == *checked;
        },
        // The checksum reads every page: read them in at once.
        !checked);
    if (!mapping) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(mapping->data());
    if (!checked &&
        XXH3_64bits(bytes + sizeof header, mapping->size() - sizeof header) != header.checksum)
        return {};
    MappedIndex mapped;
    mapped.file = file;
    std::vector<SectionRecord> sections(header.sectionCount);
    std::memcpy(sections.data(), bytes + sizeof header, sections.size() * sizeof(SectionRecord));
    mapped.key.sources.resize(header.sourceCount);
    // An index of no sources has no array to copy into.
    if (!mapped.key.sources.empty()) {
        std::memcpy(mapped.key.sources.data(),
                    bytes + sizeof header + sections.size() * sizeof(SectionRecord),
                    mapped.key.sources.size() * sizeof(SourceStamp));
    }
    mapped.key.stampedNs = header.stampedNs;

    auto words = std::make_shared<WordData>();
    bool whole = true;
    WordDataSections::Visit(*words, [&](std::uint32_t id, auto& span) {
        using Record = std::remove_cvref_t<decltype(span[0])>;
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const SectionRecord& s) { return s.id == id; });
        // The offset is compared before it is subtracted, and the count against a quotient, so
        // that no value in the row can wrap: in a file of 1000 bytes, 8-byte records at offset 960
        // may number (1000 - 960) / 8 = 5. One section missing or out of bounds refuses the whole
        // file.
        if (section == sections.end() || section->recordSize != sizeof(Record) ||
            section->offset % alignof(Record) != 0 || section->offset > mapping->size() ||
            section->count > (mapping->size() - section->offset) / sizeof(Record)) {
            whole = false;
            return;
        }
        span = {reinterpret_cast<const Record*>(bytes + section->offset),
                static_cast<std::size_t>(section->count)};
    });
    // A file as it was when found whole was found consistent then too.
    if (!whole || (!checked && !WordDataSections::Consistent(*words))) return {};
    // The spans point into the mapping, so the word data must hold it for as long as they are
    // used.
    WordDataSections::Keep(*words, std::move(mapping));
    mapped.words = std::move(words);
    return mapped;
}

}  // namespace

MappedIndex MapWordIndex(const std::string& path) { return MapIndex(path, nullptr); }

MappedIndex MapCheckedWordIndex(const std::string& path, const SourceStamp& checked) {
    return MapIndex(path, &checked);
}

}  // namespace phonewords
