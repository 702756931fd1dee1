// The text-mode stream: writing lines with '\n' turned into CR LF, and
// reading them back with CR LF turned into '\n'. Each run moves the bytes of
// the largest combinations file: 1,048,576 lines, 12,582,912 bytes on disk.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchDir.h"
#include "dictionary/LineReader.h"
#include "keypad/CombinationGenerator.h"
#include "platform/CrtFile.h"

using platform::CrtFile;

using dictionary::LineReader;

using keypad::GenerateCombinations;
using keypad::kCombinationsFile;

namespace {

constexpr std::int64_t kLines = 1 << 20;
constexpr std::int64_t kDiskLineBytes = 12;  // ten letters and CR LF

// 4 KiB of ten-letter lines, each ending in '\n'.
std::string Chunk() {
    std::string chunk;
    for (int i = 0; chunk.size() + 11 <= 4096; ++i)
        chunk += std::string(10, static_cast<char>('a' + i % 26)) + '\n';
    return chunk;
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * kLines * kDiskLineBytes);
}

// The way the generator writes: a chunk of lines per call.
void BM_TextWriteChunks(benchmark::State& state) {
    BenchDir dir;
    const std::string chunk = Chunk();
    const std::int64_t linesPerChunk = static_cast<std::int64_t>(chunk.size() / 11);
    for (auto _ : state) {
        auto out = CrtFile::Open("out.txt", "wt");
        for (std::int64_t lines = 0; lines < kLines; lines += linesPerChunk) {
            std::size_t take =
                static_cast<std::size_t>(std::min(linesPerChunk, kLines - lines)) * 11;
            if (!out->Write(chunk.data(), take)) state.SkipWithError("write failed");
        }
        if (!out->Close()) state.SkipWithError("close failed");
    }
    Count(state);
}
BENCHMARK(BM_TextWriteChunks)->Unit(benchmark::kMillisecond);

// One call per line, as a caller of fputs would write.
void BM_TextWritePerLine(benchmark::State& state) {
    BenchDir dir;
    const std::string line = "abcdefghij\n";
    for (auto _ : state) {
        auto out = CrtFile::Open("out.txt", "wt");
        for (std::int64_t i = 0; i < kLines; ++i) {
            if (!out->PutS(line)) state.SkipWithError("write failed");
        }
        if (!out->Close()) state.SkipWithError("close failed");
    }
    Count(state);
}
BENCHMARK(BM_TextWritePerLine)->Unit(benchmark::kMillisecond);

// The matcher's reader: whole lines, handed over as views into the buffer.
void BM_TextReadLine(benchmark::State& state) {
    BenchDir dir;
    if (!GenerateCombinations("7777777777").ok()) state.SkipWithError("no combinations file");
    for (auto _ : state) {
        auto in = CrtFile::Open(std::string(kCombinationsFile), "rt");
        LineReader reader(*in);
        LineReader::Line line;
        std::int64_t lines = 0;
        while (reader.Read(line, false) == LineReader::Result::kLine) ++lines;
        if (lines != kLines) state.SkipWithError("wrong line count");
    }
    Count(state);
}
BENCHMARK(BM_TextReadLine)->Unit(benchmark::kMillisecond);

// The matcher's pass over a whole file: every line, no Line filled.
void BM_TextForEachLine(benchmark::State& state) {
    BenchDir dir;
    if (!GenerateCombinations("7777777777").ok()) state.SkipWithError("no combinations file");
    for (auto _ : state) {
        auto in = CrtFile::Open(std::string(kCombinationsFile), "rt");
        std::int64_t lines = 0;
        LineReader(*in).ForEach([&](std::string_view, bool) {
            ++lines;
            return true;
        });
        if (lines != kLines) state.SkipWithError("wrong line count");
    }
    Count(state);
}
BENCHMARK(BM_TextForEachLine)->Unit(benchmark::kMillisecond);

// fgets: a character at a time through the stream, for comparison.
void BM_TextGets(benchmark::State& state) {
    BenchDir dir;
    if (!GenerateCombinations("7777777777").ok()) state.SkipWithError("no combinations file");
    for (auto _ : state) {
        auto in = CrtFile::Open(std::string(kCombinationsFile), "rt");
        char buffer[64];
        std::int64_t lines = 0;
        while (in->Gets(buffer, sizeof buffer)) ++lines;
        if (lines != kLines) state.SkipWithError("wrong line count");
    }
    Count(state);
}
BENCHMARK(BM_TextGets)->Unit(benchmark::kMillisecond);

}  // namespace
