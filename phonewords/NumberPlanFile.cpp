/*
 * Stores a rule book as one flat file and answers lookups from its mapping. WriteNumberPlan
 * numbers each distinct RegionRules, turns it into bytes with RulesWriter, and lays out the
 * header, the region, rules and code tables, the list of rules numbers and then the rules' bytes.
 * MapNumberPlan maps such a file and hands out a MappedPlan only once Open has accepted its
 * tables. A lookup finds a rules number by region name or country code, and RulesAt decodes those
 * rules with RulesReader once and keeps them. Both sides share the record structs and the order of
 * fields, so they must change together.
 */
#include "phonewords/NumberPlanFile.h"

#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "phonewords/MappedFile.h"
#include "platform/FileDescriptor.h"

using util::Status;

namespace phonewords {

namespace {

// Eight characters without a terminating null, so it is passed on with its size and not as a C
// string.
constexpr char kMagic[8] = {'L', 'R', 'V', 'N', 'P', 'L', 'A', 'N'};
// Raised whenever the layout of the file or of its records changes.
constexpr std::uint32_t kFormatVersion = 1;
// Numbers are stored as they lie in memory, so the writer notes its byte order and MapNumberPlan
// refuses a file made in the other one.
constexpr std::uint32_t kLittleEndian = std::endian::native == std::endian::little ? 1 : 0;
// One entry per code from 0 up, so that a code is its own index; entry 0 stays zeroed.
constexpr int kCodes = NumberRuleBook::kMaxCountryCode + 1;
// More than the library has: a damaged count is refused before it is used.
constexpr std::uint32_t kMaxRules = 4096;

struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t littleEndian;
    std::uint64_t fileSize;
    std::uint64_t checksum;  // of the tables, which follow the header
    std::uint32_t regionCount;
    std::uint32_t rulesCount;
};
// A region by name: its rules' number.
struct RegionRecord {
    // Padded with nulls: "US" is stored as U, S, 0, 0, so names compare as four whole bytes.
    char name[4];
    std::uint32_t rules;
};
// Where a region's rules lie, from the start of the file, and their
// checksum: a process reads, and checks, only the rules it needs.
struct RulesRecord {
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t checksum;
};
// A country code: its regions' rules numbers, `count` of them from `first`
// in the list of rules numbers.
struct CodeRecord {
    std::uint32_t first;
    std::uint16_t count;
    std::uint8_t unfollowed;
    // Fills the record to 8 bytes by name, so that it is zeroed with the rest and the checksum
    // never covers stray padding.
    std::uint8_t unused;
};
// Each size is the sum of its members, so there is no padding; the records are written and read
// back as raw bytes.
static_assert(sizeof(FileHeader) == 40 && sizeof(RegionRecord) == 8 && sizeof(RulesRecord) == 24 &&
              sizeof(CodeRecord) == 8);

// A region's rules as bytes: numbers in the machine's byte order, lists
// and patterns after their length.
class RulesWriter {
  public:
    void Number(std::int32_t value) { Bytes(&value, sizeof value); }
    void Flag(bool value) { Number(value ? 1 : 0); }
    void Text(std::string_view text) {
        // The text follows its length unpadded: "$1" takes 4 + 2 bytes. Later numbers may
        // therefore lie unaligned, which is why the reader copies them out.
        Number(static_cast<std::int32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Numbers(const std::vector<int>& values) {
        Number(static_cast<std::int32_t>(values.size()));
        for (int value : values) Number(value);
    }
    void Pattern(const std::optional<NumberPattern>& pattern) {
        Flag(pattern.has_value());
        // An absent pattern is the flag 0 alone; a present one is kept as its compiled steps, from
        // which FromSteps rebuilds it.
        if (pattern) Text(pattern->Steps());
    }
    void Desc(const NumberDesc& desc) {
        Pattern(desc.pattern);
        Numbers(desc.lengths);
        Numbers(desc.localLengths);
    }
    // The order of these calls is the format: RulesReader::Rules must make the same ones, as
    // nothing in the bytes names a field.
    void Rules(const RegionRules& rules) {
        Flag(rules.usable);
        Number(rules.countryCode);
        Desc(rules.general);
        Number(static_cast<std::int32_t>(rules.kinds.size()));
        for (const NumberDesc& kind : rules.kinds) Desc(kind);
        Pattern(rules.leadingDigits);
        Pattern(rules.nationalPrefix);
        Flag(rules.rewritesPrefix);
        Pattern(rules.internationalPrefix);
        Number(static_cast<std::int32_t>(rules.formats.size()));
        for (const NumberFormat& format : rules.formats) {
            Pattern(format.leading);
            Pattern(format.pattern);
            Flag(format.byLength);
            Number(static_cast<std::int32_t>(format.groups.size()));
            for (const GroupLength& group : format.groups) {
                Number(group.min);
                Number(group.max);
            }
            Text(format.rule);
        }
    }
    // Not const, so that the finished bytes can be moved out.
    std::string& bytes() { return bytes_; }

  private:
    void Bytes(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
    }
    std::string bytes_;
};

// Reads what RulesWriter wrote; a read past the end or a count out of
// bounds fails the whole.
class RulesReader {
  public:
    explicit RulesReader(std::string_view bytes) : bytes_(bytes) {}

    // Bytes left over fail as well: rules must fill their record exactly.
    bool ok() const { return ok_ && at_ == bytes_.size(); }

    std::int32_t Number() {
        std::int32_t value = 0;
        // Since at_ never passes the end, the subtraction cannot wrap. After a failure every
        // further number is 0, so callers can read on and test ok() once at the end.
        if (!ok_ || bytes_.size() - at_ < sizeof value) {
            ok_ = false;
            return 0;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    bool Flag() { return Number() != 0; }
    // Reads a count of elements that take at least `each` bytes and refuses one the rest cannot
    // hold, before anything is allocated for it. With 10 bytes left and `each` 4, a count of 2
    // passes and 3 fails.
    std::size_t Count(std::size_t each) {
        std::int32_t count = Number();
        if (count < 0 || static_cast<std::size_t>(count) > (bytes_.size() - at_) / each) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::size_t>(count);
    }
    std::string_view Text() {
        std::size_t size = Count(1);
        // Count has bounded the size by what is left, and gives 0 on failure, so at_ stays within
        // the bytes. The view points into them and is no copy.
        std::string_view text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    std::vector<int> Numbers() {
        std::vector<int> values(Count(sizeof(std::int32_t)));
        for (int& value : values) value = Number();
        return values;
    }
    std::optional<NumberPattern> Pattern() {
        if (!Flag()) return std::nullopt;
        std::optional<NumberPattern> pattern = NumberPattern::FromSteps(Text());
        // Only steps that cannot be rebuilt are a failure; an absent pattern has returned above
        // with ok_ untouched.
        if (!pattern) ok_ = false;
        return pattern;
    }
    NumberDesc Desc() {
        NumberDesc desc;
        desc.pattern = Pattern();
        desc.lengths = Numbers();
        desc.localLengths = Numbers();
        return desc;
    }
    // Nothing when the bytes are not one region's rules.
    std::optional<RegionRules> Rules() {
        RegionRules rules;
        rules.usable = Flag();
        rules.countryCode = Number();
        rules.general = Desc();
        // A kind takes more than the 4 bytes counted here, which is only a lower bound; ok_ in the
        // condition ends the loop at the first bad one.
        for (std::size_t kinds = Count(sizeof(std::int32_t)); ok_ && kinds > 0; --kinds)
            rules.kinds.push_back(Desc());
        rules.leadingDigits = Pattern();
        rules.nationalPrefix = Pattern();
        rules.rewritesPrefix = Flag();
        rules.internationalPrefix = Pattern();
        for (std::size_t formats = Count(sizeof(std::int32_t)); ok_ && formats > 0; --formats) {
            NumberFormat format;
            format.leading = Pattern();
            // A format must have its own pattern, unlike its leading digits, so absence fails
            // here, and the loop is left before the pattern is dereferenced.
            std::optional<NumberPattern> pattern = Pattern();
            if (!pattern) ok_ = false;
            if (!ok_) break;
            format.pattern = std::move(*pattern);
            format.byLength = Flag();
            for (std::size_t groups = Count(2 * sizeof(std::int32_t)); ok_ && groups > 0;
                 --groups) {
                GroupLength group;
                group.min = Number();
                group.max = Number();
                format.groups.push_back(group);
            }
            // With two groups a rule holding "$3" fails below: WriteInternationally indexes the
            // groups by that digit without a check of its own.
            format.rule = Text();
            // A rule names its groups: it is read by them.
            if (!PlainRule(format.rule, format.groups.size())) ok_ = false;
            rules.formats.push_back(std::move(format));
        }
        if (!ok()) return std::nullopt;
        return rules;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Copies the records' memory as it is, so Record must be trivially copyable and free of padding.
template <typename Record>
void Append(std::string& body, const std::vector<Record>& records) {
    body.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
}

// The rules mapped from a file, each region's read when first asked for.
class MappedPlan : public NumberRuleBook {
  public:
    // file_ is declared before bytes_ and so is set first; bytes_ views the mapping that file_
    // keeps alive.
    explicit MappedPlan(std::shared_ptr<const MappedFile> file)
        : file_(std::move(file)), bytes_(file_->data(), file_->size()) {}

    // Whether its tables lie within the file, are whole, and name rules it
    // has.
    bool Open() {
        // Copied before any test of size, so the file must hold at least a header. Open must
        // succeed before any lookup, since the lookups do not check bounds.
        std::memcpy(&header_, bytes_.data(), sizeof header_);
        // Bounding both counts first keeps the table sizes computed below small.
        if (header_.rulesCount > kMaxRules || header_.regionCount > header_.rulesCount)
            return false;
        std::size_t at = sizeof(FileHeader);
        regions_ = at;
        at += header_.regionCount * sizeof(RegionRecord);
        rulesTable_ = at;
        at += header_.rulesCount * sizeof(RulesRecord);
        codeTable_ = at;
        at += kCodes * sizeof(CodeRecord);
        // The code table must lie within the file before CodeAt reads it below.
        if (at > bytes_.size()) return false;
        list_ = at;
        std::uint64_t listed = 0;
        for (int code = 0; code < kCodes; ++code) {
            CodeRecord record = CodeAt(code);
            // The list's length is not stored: it is the furthest end of any code's run. A run
            // from 5 of 3 entries needs 8. The sum is taken in 64 bits so that it cannot wrap.
            listed = std::max<std::uint64_t>(listed, std::uint64_t{record.first} + record.count);
        }
        if (listed > (bytes_.size() - list_) / sizeof(std::uint32_t)) return false;
        const std::size_t tables = list_ + listed * sizeof(std::uint32_t);
        // The same span the writer hashed: from the end of the header to the end of the list,
        // without the rules' bytes.
        if (XXH3_64bits(bytes_.data() + sizeof(FileHeader), tables - sizeof(FileHeader)) !=
            header_.checksum)
            return false;
        for (std::uint64_t i = 0; i < listed; ++i) {
            if (ListAt(static_cast<std::size_t>(i)) >= header_.rulesCount) return false;
        }
        for (std::uint32_t i = 0; i < header_.rulesCount; ++i) {
            RulesRecord record = Record<RulesRecord>(rulesTable_, i);
            // Rules must start after the tables. The size is compared with what is left after the
            // offset, which the test before it keeps from wrapping.
            if (record.offset < tables || record.offset > bytes_.size() ||
                record.size > bytes_.size() - record.offset)
                return false;
        }
        for (std::uint32_t i = 0; i < header_.regionCount; ++i) {
            if (Record<RegionRecord>(regions_, i).rules >= header_.rulesCount) return false;
        }
        // An array and not a vector, as a once_flag can be neither copied nor moved.
        rules_ = std::make_unique<Lazy[]>(header_.rulesCount);
        return true;
    }

    const RegionRules* ForRegion(const std::string& region) const override {
        // At most three characters, so that the fourth byte is always null, as in the stored
        // names.
        if (region.size() > 3) return nullptr;
        char name[4] = {};
        std::memcpy(name, region.data(), region.size());
        // The regions are sorted by name.
        std::uint32_t low = 0;
        std::uint32_t high = header_.regionCount;
        while (low < high) {
            std::uint32_t middle = low + (high - low) / 2;
            RegionRecord record = Record<RegionRecord>(regions_, middle);
            int order = std::memcmp(record.name, name, sizeof name);
            if (order == 0) return &RulesAt(record.rules);
            if (order < 0)
                low = middle + 1;
            else
                high = middle;
        }
        return nullptr;
    }

    std::size_t RegionCount(int code) const override {
        return code > 0 && code < kCodes ? CodeAt(code).count : 0;
    }
    // Needs k below RegionCount(code); nothing is checked here. Region 0 is the one the number
    // rules take as the code's main region, so the list's order matters.
    const RegionRules& Region(int code, std::size_t k) const override {
        return RulesAt(ListAt(CodeAt(code).first + k));
    }

    bool Unfollowed(int code) const override {
        return code > 0 && code < kCodes && CodeAt(code).unfollowed != 0;
    }

  private:
    // Made when first read: most processes read one region's rules.
    struct Lazy {
        std::once_flag once;
        // Held by pointer and never replaced once made, so references given out stay valid as long
        // as the plan.
        std::unique_ptr<RegionRules> rules;
    };

    template <typename T>
    T Record(std::size_t table, std::size_t index) const {
        T record;
        // Copied out, so the mapping needs no alignment for T. Open has checked the tables'
        // bounds.
        std::memcpy(&record, bytes_.data() + table + index * sizeof(T), sizeof(T));
        return record;
    }
    CodeRecord CodeAt(int code) const {
        return Record<CodeRecord>(codeTable_, static_cast<std::size_t>(code));
    }
    std::uint32_t ListAt(std::size_t index) const { return Record<std::uint32_t>(list_, index); }

    // Rules that are damaged or cannot be read are unusable: their numbers
    // are left to the library.
    const RegionRules& RulesAt(std::uint32_t index) const {
        Lazy& lazy = rules_[index];
        // Threads asking for the same rules wait for the first to decode them; those asking for
        // others do not.
        std::call_once(lazy.once, [&] {
            RulesRecord record = Record<RulesRecord>(rulesTable_, index);
            std::string_view bytes = bytes_.substr(record.offset, record.size);
            std::optional<RegionRules> rules;
            // The checksum comes before decoding, so changed bytes are not parsed; RulesReader
            // still refuses rules that do not decode.
            if (XXH3_64bits(bytes.data(), bytes.size()) == record.checksum)
                rules = RulesReader(bytes).Rules();
            lazy.rules = std::make_unique<RegionRules>();
            if (rules)
                *lazy.rules = std::move(*rules);
            else
                lazy.rules->usable = false;
        });
        return *lazy.rules;
    }

    std::shared_ptr<const MappedFile> file_;
    std::string_view bytes_;
    FileHeader header_{};
    std::size_t regions_ = 0;
    std::size_t rulesTable_ = 0;
    std::size_t codeTable_ = 0;
    std::size_t list_ = 0;
    std::unique_ptr<Lazy[]> rules_;
};

}  // namespace

Status WriteNumberPlan(const NumberRuleBook& book, const std::vector<std::string>& regions,
                       const std::string& path) {
    // Each distinct rules once, numbered as first met: the regions' by name,
    // then the codes' (the non-geographic ones have no name).
    std::map<const RegionRules*, std::uint32_t> numbers;
    std::vector<const RegionRules*> rules;
    auto number = [&](const RegionRules* of) {
        // The next free number is offered and ignored if the rules have one. Should "CA" and "US"
        // get 0 and 1 by name, a code listing US then CA stores 1, 0 and adds no rules.
        auto [found, added] = numbers.emplace(of, static_cast<std::uint32_t>(rules.size()));
        if (added) rules.push_back(of);
        return found->second;
    };
    std::vector<std::string> names = regions;
    // ForRegion searches by halves, which needs the records in this order.
    std::sort(names.begin(), names.end());
    std::vector<RegionRecord> regionRecords;
    for (const std::string& name : names) {
        const RegionRules* of = book.ForRegion(name);
        // Names the book does not know, or that would not fit with a null after them, are left
        // out.
        if (!of || name.size() > 3) continue;
        RegionRecord record{};
        std::memcpy(record.name, name.data(), name.size());
        record.rules = number(of);
        regionRecords.push_back(record);
    }
    std::vector<CodeRecord> codeRecords(kCodes, CodeRecord{});
    std::vector<std::uint32_t> list;
    for (int code = 1; code < kCodes; ++code) {
        CodeRecord& record = codeRecords[static_cast<std::size_t>(code)];
        record.unfollowed = book.Unfollowed(code) ? 1 : 0;
        record.first = static_cast<std::uint32_t>(list.size());
        // Keeps the book's order of regions, so that the main one stays first.
        for (std::size_t k = 0; k < book.RegionCount(code); ++k)
            list.push_back(number(&book.Region(code, k)));
        record.count = static_cast<std::uint16_t>(list.size() - record.first);
    }

    std::vector<std::string> blobs;
    for (const RegionRules* of : rules) {
        RulesWriter writer;
        writer.Rules(*of);
        blobs.push_back(std::move(writer.bytes()));
    }
    std::vector<RulesRecord> rulesRecords;
    // Where the first rules will lie, which must agree with the order of the Append calls below
    // and with Open. With 2 regions and 3 rules the code table starts at 40 + 16 + 72 = 128, and
    // the list and then the rules follow it.
    std::uint64_t offset = sizeof(FileHeader) + regionRecords.size() * sizeof(RegionRecord) +
                           rules.size() * sizeof(RulesRecord) + kCodes * sizeof(CodeRecord) +
                           list.size() * sizeof(std::uint32_t);
    for (const std::string& blob : blobs) {
        rulesRecords.push_back({offset, blob.size(), XXH3_64bits(blob.data(), blob.size())});
        offset += blob.size();
    }
    std::string body;
    Append(body, regionRecords);
    Append(body, rulesRecords);
    Append(body, codeRecords);
    Append(body, list);
    // Taken before the rules are appended, as it covers the tables alone; each region's rules have
    // theirs in their record.
    const std::uint64_t tablesChecksum = XXH3_64bits(body.data(), body.size());
    for (const std::string& blob : blobs) body += blob;

    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.littleEndian = kLittleEndian;
    // The whole file's size, rules included, so that one cut short is refused when it is mapped.
    header.fileSize = sizeof header + body.size();
    header.checksum = tablesChecksum;
    header.regionCount = static_cast<std::uint32_t>(regionRecords.size());
    header.rulesCount = static_cast<std::uint32_t>(rules.size());

    return WriteFileWhole(path, [&](int fd) {
        return platform::WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header) &&
               platform::WriteAll(fd, body.data(), body.size());
    });
}

std::shared_ptr<const NumberRuleBook> MapNumberPlan(const std::string& path) {
    FileHeader header{};
    std::shared_ptr<const MappedFile> file = MapFile(
        path, std::string_view(kMagic, sizeof kMagic), kFormatVersion, &header, sizeof header,
        [&](const FileIdentity& file) {
            // Refuses the other byte order, and a file whose real size is not the one written in
            // it.
            return header.littleEndian == kLittleEndian && header.fileSize == file.size;
        },
        false);
    if (!file) return nullptr;
    auto plan = std::make_shared<MappedPlan>(std::move(file));
    // Only the tables are checked here; damaged rules come to light in RulesAt, when they are
    // first asked for.
    if (!plan->Open()) return nullptr;
    return plan;
}

}  // namespace phonewords
