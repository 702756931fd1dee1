// spell's and read's request in bytes, as lurovan-cli hands it to the
// phoneword helper: every request comes back as it was written, and bytes
// that are cut short, changed, or hold what the command table never
// leaves are refused with what is wrong.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/PhonewordRequestFormat.h"

using util::Status;
using util::StatusKind;

namespace {

using cli::PhonewordRequest;
using cli::PhonewordVerb;

// Where the head's and the body's first fields lie.
constexpr std::size_t kVersionAt = 8;
// Counts the body alone, without the head's 16 bytes.
constexpr std::size_t kLengthAt = 12;
// The body starts here, so this is also the size of the head: the cases subtract it from the full
// size to get the length that the head must state.
constexpr std::size_t kVerbAt = 16;
// One byte holds the switches. The case that writes 32 sets bit 5 alone, which must be refused.
constexpr std::size_t kSwitchesAt = 17;
constexpr std::size_t kTopAt = 18;  // its flag, then its number

// Writes four bytes, the lowest first: 1000, or 0x3E8, becomes E8 03 00 00. It overwrites and
// never grows the string, so `at` + 4 must lie within it.
void SetNumber(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A valid request with a single entry, which ends the bytes. The case that claims 1000 entries
// finds their number 4 + 14 + 4 = 22 bytes from the end: the number, the entry's length and its 14
// characters. An entry of another length here would break that offset.
PhonewordRequest Spell() {
    PhonewordRequest request;
    request.entries = {"1-800-356-9377"};
    request.usage = "usage: lurovan-cli spell NUMBER...\n";
    request.dataDir = "/usr/share/lurovan";
    return request;
}

// Sets what can be valid together: spellAll stays off because it excludes keep, and batch because
// there are entries. The three numbers sit at an end of their ranges.
PhonewordRequest EveryValue() {
    PhonewordRequest request = Spell();
    request.top = 1000;
    request.keep = 0;
    request.maxWords = 15;
    request.allWords = true;
    request.count = true;
    request.json = true;
    request.region = "gb";
    // An empty entry, one with a zero byte and a byte above 127, and one whose length does not fit
    // in 16 bits. The explicit 4 is needed, since the text would otherwise end at the zero byte.
    request.entries = {"228", "", std::string("a\0b\xff", 4), std::string(70000, '7')};
    return request;
}

// Gives "taken" for bytes that are accepted, so a case that expects a refusal fails with a
// readable difference. Each refusal must also be of kind kCorrupt.
std::string Problem(const std::string& bytes) {
    PhonewordRequest read;
    const Status status = cli::ReadPhonewordRequest(bytes, read);
    if (status.ok()) return "taken";
    EXPECT_EQ(status.kind(), StatusKind::kCorrupt);
    return status.message();
}

TEST(PhonewordRequestFormatTest, WhatIsWrittenIsReadBack) {
    PhonewordRequest read = EveryValue();
    read.verb = PhonewordVerb::kRead;
    // Options that belong to spell alone would make a read request refused, so they are cleared;
    // json and region may stay.
    read.top = read.keep = read.maxWords = std::nullopt;
    read.allWords = read.count = false;
    // Set but empty, which must not come back as unset.
    read.region = "";
    PhonewordRequest batch = Spell();
    // Entries and batch exclude each other, so Spell's entry has to go. This request also covers
    // spellAll, which EveryValue cannot set beside keep.
    batch.entries.clear();
    batch.batch = true;
    batch.spellAll = true;
    batch.top = 1;
    batch.maxWords = 1;
    for (const PhonewordRequest& request : {Spell(), EveryValue(), read, batch}) {
        const std::string bytes = cli::WritePhonewordRequest(request);
        PhonewordRequest back;
        ASSERT_TRUE(cli::ReadPhonewordRequest(bytes, back).ok()) << Problem(bytes);
        EXPECT_TRUE(back == request);
        std::uint32_t version = 0;
        std::size_t length = 0;
        // The head can be read by itself, and its length plus the head's size must give exactly
        // the bytes written.
        ASSERT_TRUE(cli::ReadPhonewordRequestHead(bytes, version, length).ok());
        EXPECT_EQ(version, cli::kPhonewordRequestVersion);
        EXPECT_EQ(length + cli::kPhonewordRequestHeadSize, bytes.size());
    }
}

TEST(PhonewordRequestFormatTest, ARequestCutShortIsRefused) {
    const std::string whole = cli::WritePhonewordRequest(EveryValue());
    // The long entry makes this more than 70,000 cuts, each copying what is left, so the time
    // grows with the square of the request's size. ASSERT stops at the first bad cut.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::string problem = Problem(whole.substr(0, size));
        ASSERT_NE(problem, "taken") << size;
        // With the head's length set to what is left, the body ends too
        // soon, or its entries' number is more than it can hold.
        if (size >= cli::kPhonewordRequestHeadSize) {
            std::string cut = whole.substr(0, size);
            // Without this the cut would be refused for its length alone, and the reading of the
            // body would go untested. A cut at 16 bytes gives length 0; a smaller one would make
            // the subtraction wrap.
            SetNumber(cut, kLengthAt, static_cast<std::uint32_t>(size - kVerbAt));
            const std::string damaged = Problem(cut);
            ASSERT_TRUE(damaged == "the phoneword request is damaged: it ends too soon" ||
                        damaged ==
                            "the phoneword request is damaged: it names more entries than it "
                            "holds")
                << size << ": " << damaged;
        }
    }
}

TEST(PhonewordRequestFormatTest, DamageAndWhatTheTableNeverLeavesAreNamed) {
    struct Case {
        const char* name;
        // The writer does not check values: a top of 1001 is written as it stands, and it is the
        // reader that must refuse it.
        std::function<void(PhonewordRequest&)> request;  // the request written
        std::function<void(std::string&)> bytes;         // then its bytes changed
        std::string problem;
    };
    // Taking auto& lets the same lambda fill either function of a case, for a request or for its
    // bytes.
    const auto asIs = [](auto&) {};
    const std::string body = std::to_string(cli::WritePhonewordRequest(Spell()).size() - kVerbAt);
    const Case cases[] = {
        {"another format", asIs, [](std::string& b) { b[0] = 'X'; },
         "what it was handed is no phoneword request"},
        {"another version", asIs, [](std::string& b) { SetNumber(b, kVersionAt, 4); },
         "the phoneword request is damaged: it is of version 4"},
        {"a body longer than its head says", asIs, [](std::string& b) { b += 'x'; },
         "the phoneword request is damaged: its body has " + std::to_string(std::stoul(body) + 1) +
             " bytes, not " + body},
        {"bytes past the end of the body", asIs,
         [](std::string& b) {
             b += 'x';
             // The head must count the added byte too, or the request would be refused for its
             // length, as in the case of the longer body, before the end of the body is checked.
             SetNumber(b, kLengthAt, static_cast<std::uint32_t>(b.size() - kVerbAt));
         },
         "the phoneword request is damaged: bytes follow its end"},
        {"a body too long to take", asIs,
         [](std::string& b) { SetNumber(b, kLengthAt, 0xFFFFFFFF); },
         "the phoneword request is damaged: its body of 4294967295 bytes is too long"},
        {"an unknown command", asIs, [](std::string& b) { b[kVerbAt] = 2; },
         "the phoneword request is damaged: the command is unknown"},
        {"an unknown switch", asIs, [](std::string& b) { b[kSwitchesAt] = 32; },
         "the phoneword request is damaged: a switch is unknown"},
        {"a flag neither set nor unset", asIs, [](std::string& b) { b[kTopAt] = 2; },
         "the phoneword request is damaged: --top is neither set nor unset"},
        {"an unset --top with a value", asIs, [](std::string& b) { b[kTopAt + 1] = 5; },
         "the phoneword request is damaged: --top is unset but has a value"},
        {"an unset --region with a value", asIs,
         [](std::string& b) {
             // Its flag follows the three counts; its text's length is 0.
             b[kTopAt + 15 + 1] = 1;
             // Region's flag is at 18 + 15 = 33, its four-byte length at 34 and its text at 38,
             // where the x goes. The flag stays 0, so only the value contradicts it.
             b.insert(kTopAt + 15 + 5, "x");
             SetNumber(b, kLengthAt, static_cast<std::uint32_t>(b.size() - kVerbAt));
         },
         "the phoneword request is damaged: --region is unset but has a value"},
        {"more entries than bytes", asIs,
         [](std::string& b) { SetNumber(b, b.size() - 4 - 14 - 4, 1000); },
         "the phoneword request is damaged: it names more entries than it holds"},
        {"--top 0", [](PhonewordRequest& r) { r.top = 0; }, asIs,
         "the phoneword request is damaged: --top is 0, not from 1 to 1000"},
        {"--top 1001", [](PhonewordRequest& r) { r.top = 1001; }, asIs,
         "the phoneword request is damaged: --top is 1001, not from 1 to 1000"},
        {"--keep 16", [](PhonewordRequest& r) { r.keep = 16; }, asIs,
         "the phoneword request is damaged: --keep is 16, not from 0 to 15"},
        {"--max-words 0", [](PhonewordRequest& r) { r.maxWords = 0; }, asIs,
         "the phoneword request is damaged: --max-words is 0, not from 1 to 15"},
        {"read with --count",
         [](PhonewordRequest& r) {
             r.verb = PhonewordVerb::kRead;
             // Count is valid with spell, so only the change of verb makes this request wrong.
             r.count = true;
         },
         asIs, "the phoneword request is damaged: read has an option of spell's"},
        {"--keep with --spell-all",
         [](PhonewordRequest& r) {
             r.keep = 3;
             r.spellAll = true;
         },
         asIs, "the phoneword request is damaged: --keep and --spell-all are both set"},
        {"a batch with entries", [](PhonewordRequest& r) { r.batch = true; }, asIs,
         "the phoneword request is damaged: entries come both from standard input and the "
         "command line"},
        {"no entries and no batch", [](PhonewordRequest& r) { r.entries.clear(); }, asIs,
         "the phoneword request is damaged: it has no entry"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh request, and one of its two changes is asIs, so a single
        // kind of damage accounts for the message. The byte changes come after writing because
        // their offsets refer to the written form.
        PhonewordRequest request = Spell();
        c.request(request);
        std::string bytes = cli::WritePhonewordRequest(request);
        c.bytes(bytes);
        EXPECT_EQ(Problem(bytes), c.problem) << c.name;
    }
}

}  // namespace
