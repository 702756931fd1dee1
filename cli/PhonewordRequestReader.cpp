// The phoneword request's reader (cli/PhonewordRequestFormat.h).

#include <optional>
#include <string>
#include <utility>

#include "cli/PhonewordRequestFormat.h"
#include "cli/PhonewordRequestLayout.h"

using util::Status;

namespace cli {

namespace {

using namespace request_layout;

// Takes the body apart from its start; the first failure sticks.
class BodyReader {
  public:
    // Holds only a view, so the bytes of `body` must outlive the reader.
    explicit BodyReader(std::string_view body) : rest_(body) {}

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    bool AtEnd() const { return rest_.empty(); }
    // Keeps the first problem, since later ones may only follow from it.
    void Fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
    }

    // Once a problem is set, Need refuses every read and the value is 0 with nothing consumed. A
    // caller can thus read a run of fields and test ok() once at the end.
    std::uint8_t Byte() {
        if (!Need(1)) return 0;
        auto value = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return value;
    }

    std::uint32_t Number() {
        if (!Need(4)) return 0;
        std::uint32_t value = 0;
        // Starts at the last byte because the least significant comes first: 2C 01 00 00 gives 0,
        // 0, 1, then 1 * 256 + 44 = 300.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(rest_[static_cast<std::size_t>(i)]);
        rest_.remove_prefix(4);
        return value;
    }

    std::string Text() {
        const std::uint32_t length = Number();
        // The length is compared with what is left before the text is copied, so a huge length in
        // a short body fails without a matching allocation.
        if (!Need(length)) return {};
        std::string text(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return text;
    }

    // A flag byte: false for 0, true for 1; anything else fails.
    bool Flag(std::string_view what) {
        const std::uint8_t flag = Byte();
        if (flag > 1) Fail(std::string(what) + " is neither set nor unset");
        return flag == 1;
    }

    // A number from `low` to `high` that may be unset.
    std::optional<std::size_t> Count(std::string_view what, std::size_t low, std::size_t high) {
        const bool set = Flag(what);
        // Read even when the flag is unset, because the number takes its four bytes either way and
        // the next field starts after them.
        const std::uint32_t value = Number();
        if (!ok()) return std::nullopt;
        if (!set) {
            // An unset value has one byte form only, flag 0 and number 0, as PutCount writes it.
            if (value != 0) Fail(std::string(what) + " is unset but has a value");
            return std::nullopt;
        }
        if (value < low || value > high) {
            Fail(std::string(what) + " is " + std::to_string(value) + ", not from " +
                 std::to_string(low) + " to " + std::to_string(high));
            return std::nullopt;
        }
        return value;
    }

    // How many entries the rest can hold at most: each has a length.
    std::size_t MostTexts() const { return rest_.size() / 4; }

  private:
    bool Need(std::size_t bytes) {
        if (!ok()) return false;
        if (rest_.size() >= bytes) return true;
        Fail("it ends too soon");
        return false;
    }

    std::string_view rest_;
    std::string problem_;
};

Status Damaged(const std::string& problem) {
    return Status::Corrupt("the phoneword request is damaged: " + problem);
}

}  // namespace

Status ReadPhonewordRequestHead(std::string_view bytes, std::uint32_t& version,
                                std::size_t& bodyLength) {
    // The size is tested first, so the name and both numbers are present below and neither Number
    // call can run short.
    if (bytes.size() < kPhonewordRequestHeadSize || bytes.substr(0, kName.size()) != kName)
        return Status::Corrupt("what it was handed is no phoneword request");
    BodyReader head(bytes.substr(kName.size(), 8));
    version = head.Number();
    bodyLength = head.Number();
    return Status::Ok();
}

Status ReadPhonewordRequest(std::string_view bytes, PhonewordRequest& request) {
    std::uint32_t version = 0;
    std::size_t length = 0;
    if (Status head = ReadPhonewordRequestHead(bytes, version, length); !head.ok()) return head;
    // Tested before the body is touched, as another version may lay it out differently.
    if (version != kPhonewordRequestVersion)
        return Damaged("it is of version " + std::to_string(version));
    if (length > kMaxPhonewordRequestBody)
        return Damaged("its body of " + std::to_string(length) + " bytes is too long");
    const std::string_view body = bytes.substr(kPhonewordRequestHeadSize);
    // The length must match exactly: a body cut short and one with bytes added are both refused
    // here.
    if (body.size() != length) {
        return Damaged("its body has " + std::to_string(body.size()) + " bytes, not " +
                       std::to_string(length));
    }

    BodyReader in(body);
    // Filled on the side and moved into `request` at the very end, so a failure leaves the
    // caller's request as it was.
    PhonewordRequest read;
    const std::uint8_t verb = in.Byte();
    if (verb > 1) in.Fail("the command is unknown");
    // An unknown verb passes as kRead for the moment; the failure noted above ends the reading at
    // the ok() test before the verb is used.
    read.verb = verb == 0 ? PhonewordVerb::kSpell : PhonewordVerb::kRead;
    const std::uint8_t switches = in.Byte();
    // The five switches add up to 31, so a byte of 32 or more has an unknown bit.
    if ((switches & ~kAllSwitches) != 0) in.Fail("a switch is unknown");
    read.spellAll = (switches & kSpellAll) != 0;
    read.allWords = (switches & kAllWords) != 0;
    read.count = (switches & kCount) != 0;
    read.json = (switches & kJson) != 0;
    read.batch = (switches & kBatch) != 0;
    read.top = in.Count("--top", 1, kMaxTop);
    read.keep = in.Count("--keep", 0, kMaxNumberDigits);
    read.maxWords = in.Count("--max-words", 1, kMaxNumberDigits);
    const bool hasRegion = in.Flag("--region");
    // The text is present even for an unset region, and skipping it would make the usage text
    // start at the wrong byte.
    std::string region = in.Text();
    if (hasRegion) {
        read.region = std::move(region);
    } else if (!region.empty()) {
        in.Fail("--region is unset but has a value");
    }
    read.usage = in.Text();
    read.dataDir = in.Text();
    const std::uint32_t entries = in.Number();
    // Each entry takes at least the four bytes of its length, so 12 remaining bytes hold 3 entries
    // at most, and a count of 4 is refused before the loop.
    if (entries > in.MostTexts()) in.Fail("it names more entries than it holds");
    for (std::uint32_t i = 0; in.ok() && i < entries; ++i) read.entries.push_back(in.Text());
    if (in.ok() && !in.AtEnd()) in.Fail("bytes follow its end");
    if (!in.ok()) return Damaged(in.problem());

    // What the command table's reading never leaves.
    const bool spellOnly =
        read.top || read.keep || read.maxWords || read.spellAll || read.allWords || read.count;
    // From here on the bytes are well formed, and the checks concern combinations that
    // ReadPhonewordOptions refuses or does not produce.
    if (read.verb == PhonewordVerb::kRead && spellOnly)
        return Damaged("read has an option of spell's");
    if (read.spellAll && read.keep) return Damaged("--keep and --spell-all are both set");
    if (read.batch && !read.entries.empty())
        return Damaged("entries come both from standard input and the command line");
    if (!read.batch && read.entries.empty()) return Damaged("it has no entry");
    request = std::move(read);
    return Status::Ok();
}

}  // namespace cli
