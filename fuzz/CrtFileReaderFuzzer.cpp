// The buffered reader and writer against the plain model of text mode: every
// character, line, offset and fgets piece must match, in both modes, also
// where a CR LF pair or a long line crosses a buffer fill.
//
// Input: one byte of options, one byte for a Gets size, then the file's
// bytes. The options can put a run of filler bytes before them, so that
// they straddle the end of the first or second buffer fill.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/LineReader.h"
#include "fuzz/FuzzWorkDir.h"
#include "fuzz/TextModeModel.h"
#include "platform/CrtFile.h"

using platform::CrtFile;

using dictionary::LineReader;

namespace {

using fuzzing::Check;

std::string Filler(std::uint8_t options, std::size_t tailSize) {
    static const char* const kPatterns[] = {"a", "\r", "ab\n", "\r\n", "x\ry"};
    // One input in four lands at the end of the first or second buffer fill;
    // the rest stay small and fast.
    std::size_t fills = (options >> 1) & 7;
    if (fills == 0 || fills > 2) return {};
    std::string pattern = kPatterns[(options >> 4) % 5];
    std::size_t target = fills * CrtFile::kBufferSize;
    std::size_t size = target > tailSize / 2 ? target - tailSize / 2 : 0;
    std::string filler;
    while (filler.size() < size) filler += pattern;
    filler.resize(size);
    return filler;
}

void CheckGets(CrtFile& in, const std::string& text, int getsSize) {
    in.Rewind();
    char buffer[300];
    for (const std::string& expected : fuzzing::ModelGets(text, getsSize)) {
        char* got = in.Gets(buffer, getsSize);
        Check(got == buffer, "Gets: a piece");
        Check(std::string(buffer, expected.size()) == expected && buffer[expected.size()] == '\0',
              "Gets: bytes");
    }
    Check(in.Gets(buffer, getsSize) == nullptr, "Gets: end");
}

void CheckReads(const std::string& file, bool text, int getsSize) {
    fuzzing::WriteFile("in.txt", file);
    fuzzing::ModelText model = fuzzing::ModelRead(file, text);
    const char* mode = text ? "rt" : "rb";

    auto in = CrtFile::Open("in.txt", mode);
    Check(in != nullptr, "open for reading");
    for (char expected : model.text) {
        Check(in->GetC() == static_cast<unsigned char>(expected), "GetC: character");
    }
    Check(in->GetC() == CrtFile::kEof, "GetC: end");

    in->Rewind();
    std::vector<fuzzing::ModelLine> lines = fuzzing::ModelLines(model);
    LineReader reader(*in);
    LineReader::Line line;
    for (const fuzzing::ModelLine& expected : lines) {
        Check(reader.Read(line, true) == LineReader::Result::kLine, "Read: a line");
        Check(line.offset == expected.offset, "Read: offset");
        Check(line.length == expected.word.size(), "Read: length");
        if (line.held) {
            Check(line.word == expected.word, "Read: word");
        } else {
            Check(
                line.hash == LineReader::LongLineHash(LineReader::kLongLineHashSeed, expected.word),
                "Read: hash of a long line");
        }
    }
    Check(reader.Read(line, true) == LineReader::Result::kEnd, "Read: end");

    // fgets takes its characters from the same reading; on long files the
    // character and line passes cover the buffer fills.
    if (file.size() <= 8192) CheckGets(*in, model.text, getsSize);

    // Back to a line's start: the text from there on.
    if (!lines.empty()) {
        const fuzzing::ModelLine& at = lines[lines.size() / 2];
        Check(reader.SeekTo(at.offset), "SeekTo");
        std::size_t from = 0;
        while (model.offsets[from] != at.offset) ++from;
        for (std::size_t i = from; i < model.text.size(); ++i) {
            Check(in->GetC() == static_cast<unsigned char>(model.text[i]), "GetC after SeekTo");
        }
        Check(in->GetC() == CrtFile::kEof, "GetC after SeekTo: end");
    }
    Check(in->Close(), "close after reading");
}

void CheckWrite(const std::string& bytes, bool text, std::size_t split) {
    auto out = CrtFile::Open("out.txt", text ? "wt" : "wb");
    Check(out != nullptr, "open for writing");
    Check(out->Write(bytes.data(), split), "Write");
    for (std::size_t i = split; i < bytes.size(); ++i) Check(out->PutC(bytes[i]), "PutC");
    Check(out->Close(), "close after writing");
    Check(fuzzing::ReadFile("out.txt") == (text ? fuzzing::ModelTextWrite(bytes) : bytes),
          "written bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EnterWorkDir();
    if (size < 2) return 0;
    std::uint8_t options = data[0];
    int getsSize = 1 + data[1] % 255;
    std::string tail(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string file = Filler(options, tail.size()) + tail;
    bool text = (options & 1) == 0;
    CheckReads(file, text, getsSize);
    CheckWrite(file, text, file.size() - std::min<std::size_t>(tail.size() / 2, 64));
    return 0;
}
