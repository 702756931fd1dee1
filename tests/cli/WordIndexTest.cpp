// The word index that spell maps, against the real program: whatever
// happened to the dictionaries, the word data or the cached index since it
// was made (a word added by add or by another program, a dictionary
// replaced by one of the same size and time, an index cut short, of another
// format or build, or damaged), spell answers as a process that builds the
// word data from the text files does, and the cached index is whole again
// after it.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/ShippedDictionaries.h"
#include "tests/support/WorkDir.h"

namespace {

using support_test::CliOptions;
using support_test::CliRun;
using support_test::ReadFile;
using support_test::RunCli;
using support_test::WriteFile;

// A run in the working folder with the word data of `data` (data/ or
// plain/, the latter without the shipped index) and the cache folder
// `cache`.
CliOptions WordData(const std::string& data, const std::string& cache) {
    return {.locale = "en_US.UTF-8",
            .environment = {"LUROVAN_DATA_DIR=" + data, "XDG_CACHE_HOME=" + cache}};
}

// The files in `folder`.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.') names.push_back(folder + "/" + entry->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

// Sets a file's modification time back to `when`, as a program that
// preserves times would.
void SetTime(const std::string& path, const struct timespec& when) {
    const struct timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct timespec TimeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mtim;
}

// Overwrites `bytes` at `offset` of `path`, in place.
void Patch(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::string text = ReadFile(path);
    ASSERT_LE(offset + bytes.size(), text.size());
    text.replace(offset, bytes.size(), bytes);
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(::close(fd), 0);
}

class WordIndexTest : public support_test::WorkDirTest {
  protected:
    void SetUp() override {
        WorkDirTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
        for (const char* folder : {"data", "plain"}) {
            ASSERT_EQ(::mkdir(folder, 0755), 0);
            for (const char* name : {"commonness.dat", "offensive-words.txt"}) {
                WriteFile(std::string(folder) + "/" + name,
                          ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/" + name));
            }
        }
        WriteFile("data/words.idx", ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/words.idx"));
    }
    // A spell with every spelling listed, with the index as the steps left
    // it, and with the word data built from the text files alone (no
    // shipped index, no cache).
    CliRun Indexed(const std::string& number) {
        return RunCli(".", {"spell", "--spell-all", "--top", "1000", number},
                      WordData(dir() + "/data", dir() + "/cache"));
    }
    CliRun Built(const std::string& number) {
        return RunCli(".", {"spell", "--spell-all", "--top", "1000", number},
                      WordData(dir() + "/plain", "/dev/null"));
    }
};

TEST_F(WordIndexTest, StaleOrDamagedIndexesAreRebuilt) {
    const std::string cache = dir() + "/cache/lurovan";
    auto index = [&] {
        std::vector<std::string> files = FilesIn(cache);
        return files.size() == 1 ? files[0] : std::string("<" + std::to_string(files.size()) + ">");
    };
    std::string whole;  // the cached index before a step damages it
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string number;
        std::string found;  // in the listing after the change
    };
    const Step steps[] = {
        {"copies of the shipped dictionaries map the shipped index", [] {}, "3569377", "FLOWERS\t"},
        {"a word added by add",
         [&] {
             ASSERT_EQ(RunCli(".", {"add", "qwzxy"}, WordData(dir() + "/data", "/dev/null")).status,
                       0);
         },
         "79999", "QWZXY\t"},
        {"a word added by another program",
         [] { WriteFile("dict5.dat", ReadFile("dict5.dat") + "\nxqzvw"); }, "97989", "XQZVW\t"},
        {"a dictionary renamed over by one of the same size and time",
         [] {
             struct timespec then = TimeOf("dict5.dat");
             std::string text = ReadFile("dict5.dat");
             text.replace(text.find("xqzvw"), 5, "vqzxw");
             WriteFile("new.dat", text);
             ASSERT_EQ(::rename("new.dat", "dict5.dat"), 0);
             SetTime("dict5.dat", then);
         },
         "87999", "VQZXW\t"},
        {"a dictionary rewritten in place, same size and time",
         [] {
             struct timespec then = TimeOf("dict5.dat");
             std::string text = ReadFile("dict5.dat");
             Patch("dict5.dat", text.find("vqzxw"), "wqzxv");
             SetTime("dict5.dat", then);
         },
         "97998", "WQZXV\t"},
        {"the commonness file touched",
         [] {
             std::string text = ReadFile("data/commonness.dat");
             WriteFile("data/commonness.dat", text);
         },
         "3569377", "FLOWERS\t"},
        {"the list of offensive words touched",
         [] {
             std::string text = ReadFile("data/offensive-words.txt");
             WriteFile("data/offensive-words.txt", text);
         },
         "3569377", "FLOWERS\t"},
        {"the index cut short",
         [&] {
             whole = ReadFile(index());
             ASSERT_EQ(::truncate(index().c_str(), static_cast<off_t>(whole.size() / 2)), 0);
         },
         "3569377", "FLOWERS\t"},
        {"an index of another format version", [&] { Patch(index(), 8, "\x7f"); }, "3569377",
         "FLOWERS\t"},
        {"an index of another build", [&] { Patch(index(), 16, "other"); }, "3569377", "FLOWERS\t"},
        {"an index damaged in its body",
         [&] { Patch(index(), ReadFile(index()).size() / 2, std::string(4096, '\xff')); },
         "3569377", "FLOWERS\t"},
        {"garbage for an index",
         [&] { WriteFile(index(), std::string(ReadFile(index()).size(), 'x')); }, "3569377",
         "FLOWERS\t"},
    };
    bool shipped = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::string before = shipped ? "" : ReadFile(index());
        step.change();
        CliRun indexed = Indexed(step.number);
        CliRun built = Built(step.number);
        EXPECT_EQ(indexed.status, 0) << indexed.err;
        EXPECT_EQ(indexed.out, built.out);
        EXPECT_EQ(indexed.err, built.err);
        EXPECT_NE(indexed.out.find(step.found), std::string::npos) << indexed.out;
        if (shipped) {
            // Nothing cached while the folder holds the shipped dictionaries.
            EXPECT_EQ(FilesIn(cache).size(), 0u);
            shipped = false;
            continue;
        }
        // The cached index was made anew, and the next process maps it.
        ASSERT_EQ(FilesIn(cache).size(), 1u);
        if (!whole.empty()) {
            EXPECT_EQ(ReadFile(index()).size(), whole.size());
        }
        EXPECT_NE(ReadFile(index()), before);
        std::string made = ReadFile(index());
        EXPECT_EQ(Indexed(step.number).out, built.out);
        EXPECT_EQ(ReadFile(index()), made);
    }
}

TEST_F(WordIndexTest, TheNoteOfTheShippedIndexHoldsOnlyWhileNothingChanged) {
    // The build's shipped index, which no step changes, through links: a
    // note is written only of an index that has not changed for a while.
    ASSERT_EQ(::mkdir("linked", 0755), 0);
    for (const char* name : {"commonness.dat", "offensive-words.txt", "words.idx"}) {
        ASSERT_EQ(::symlink((std::string(LUROVAN_DICTIONARY_DIR) + "/" + name).c_str(),
                            (std::string("linked/") + name).c_str()),
                  0);
    }
    struct stat index {};
    ASSERT_EQ(::stat("linked/words.idx", &index), 0);
    const auto made = std::chrono::seconds(index.st_ctim.tv_sec + 3);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    if (now < made) std::this_thread::sleep_for(made - now);

    const std::string cache = dir() + "/cache/lurovan";
    auto notes = [&] {
        std::vector<std::string> found;
        for (const std::string& file : FilesIn(cache)) {
            if (!file.ends_with(".idx")) found.push_back(file);
        }
        return found;
    };
    auto damage = [&](const std::string& bytes) {
        ASSERT_EQ(notes().size(), 1u);
        WriteFile(notes()[0], bytes);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string number;
        std::string found;  // in the listing after the change
    };
    const Step steps[] = {
        {"the first spell", [] {}, "3569377", "FLOWERS\t"},
        {"the next", [] {}, "3569377", "FLOWERS\t"},
        {"a word added", [] { WriteFile("dict5.dat", ReadFile("dict5.dat") + "\nxqzvw"); }, "97989",
         "XQZVW\t"},
        {"the word taken out again",
         [] {
             std::string text = ReadFile("dict5.dat");
             WriteFile("dict5.dat", text.substr(0, text.size() - 6));
         },
         "3569377", "FLOWERS\t"},
        {"a note cut short", [&] { damage(ReadFile(notes()[0]).substr(0, 100)); }, "3569377",
         "FLOWERS\t"},
        {"a note damaged",
         [&] {
             std::string note = ReadFile(notes()[0]);
             note[note.size() / 2] = static_cast<char>(note[note.size() / 2] ^ 1);
             damage(note);
         },
         "3569377", "FLOWERS\t"},
        {"a note of another build",
         [&] {
             std::string note = ReadFile(notes()[0]);
             note.replace(16, 5, "other");
             damage(note);
         },
         "3569377", "FLOWERS\t"},
        // A whole index of other sources in its place: the index of the
        // word added, which the cache still holds.
        {"the shipped index replaced by another",
         [&] {
             std::vector<std::string> files = FilesIn(cache);
             auto other = std::find_if(files.begin(), files.end(),
                                       [](const std::string& f) { return f.ends_with(".idx"); });
             ASSERT_NE(other, files.end());
             WriteFile("other.idx", ReadFile(*other));
             ASSERT_EQ(::unlink("linked/words.idx"), 0);
             ASSERT_EQ(::symlink("../other.idx", "linked/words.idx"), 0);
         },
         "97989", "WRY-89\t"},
        {"the shipped index replaced by a damaged one",
         [] {
             std::string bytes = ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/words.idx");
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
             WriteFile("damaged.idx", bytes);
             ASSERT_EQ(::unlink("linked/words.idx"), 0);
             ASSERT_EQ(::symlink("../damaged.idx", "linked/words.idx"), 0);
         },
         "3569377", "FLOWERS\t"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        CliRun indexed = RunCli(".", {"spell", "--spell-all", "--top", "1000", step.number},
                                WordData(dir() + "/linked", dir() + "/cache"));
        CliRun built = Built(step.number);
        EXPECT_EQ(indexed.status, 0) << indexed.err;
        EXPECT_EQ(indexed.out, built.out);
        EXPECT_EQ(indexed.err, built.err);
        EXPECT_NE(indexed.out.find(step.found), std::string::npos) << indexed.out;
        // One whole note after each step: a damaged one is written anew, and
        // none of an index that is not whole.
        ASSERT_EQ(notes().size(), 1u);
        EXPECT_EQ(ReadFile(notes()[0]).substr(0, 8), "LRVNSHIP");
        if (std::string(step.name).starts_with("a note")) {
            EXPECT_GT(ReadFile(notes()[0]).size(), 100u);
        }
    }
}

TEST_F(WordIndexTest, AnUnwritableCacheBuildsInMemory) {
    ASSERT_EQ(RunCli(".", {"add", "qwzxy"}, WordData(dir() + "/data", "/dev/null")).status, 0);
    WriteFile("cache", "a file where the cache folder would be");
    for (const char* number : {"79999", "3569377"}) {
        CliRun indexed = Indexed(number);
        EXPECT_EQ(indexed.status, 0);
        EXPECT_EQ(indexed.out, Built(number).out);
        EXPECT_EQ(indexed.err, "");
    }
    EXPECT_EQ(ReadFile("cache"), "a file where the cache folder would be");
}

TEST_F(WordIndexTest, AFolderHeldByAnotherCommandIsNotWaitedFor) {
    WriteFile("dict5.dat", ReadFile("dict5.dat") + "\nxqzvw");
    int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    CliRun held = Indexed("97989");
    EXPECT_EQ(held.status, 0);
    EXPECT_NE(held.out.find("XQZVW\t"), std::string::npos) << held.out;
    EXPECT_EQ(FilesIn(dir() + "/cache/lurovan").size(), 0u);
    ASSERT_EQ(::close(folder), 0);
    EXPECT_EQ(Indexed("97989").out, held.out);
    EXPECT_EQ(FilesIn(dir() + "/cache/lurovan").size(), 1u);
}

TEST_F(WordIndexTest, TheCacheKeepsTheNewestIndexesOnly) {
    const std::string cache = dir() + "/cache/lurovan";
    ASSERT_EQ(::mkdir("cache", 0700), 0);
    ASSERT_EQ(::mkdir(cache.c_str(), 0700), 0);
    // What writes cut short by an ended process left: removed once old.
    WriteFile(cache + "/0123456789abcdef.idx.Ab12Cd", "old");
    WriteFile(cache + "/0123456789abcdef.idx.Ef34Gh", "new");
    SetTime(cache + "/0123456789abcdef.idx.Ab12Cd", {1000000000, 0});
    std::vector<std::string> made;  // each folder's index, in the order made
    for (int k = 0; k < 18; ++k) {
        std::string folder = dir() + "/folder" + std::to_string(k);
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        for (int length = 1; length <= 10; ++length) {
            std::string name = "/dict" + std::to_string(length) + ".dat";
            WriteFile(folder + name, ReadFile(dir() + name) + (length == 5 ? "\nxqzvw" : ""));
        }
        ASSERT_EQ(::chdir(folder.c_str()), 0);
        EXPECT_NE(Indexed("97989").out.find("XQZVW\t"), std::string::npos);
        for (const std::string& file : FilesIn(cache)) {
            if (file.ends_with(".idx") && std::count(made.begin(), made.end(), file) == 0)
                made.push_back(file);
        }
        ASSERT_EQ(made.size(), static_cast<std::size_t>(k + 1));
        ASSERT_EQ(::chdir(dir().c_str()), 0);
    }
    // The 16 newest indexes and the new temporary file.
    std::vector<std::string> left = FilesIn(cache);
    EXPECT_EQ(left.size(), 17u);
    for (std::size_t k = 0; k < made.size(); ++k)
        EXPECT_EQ(std::count(left.begin(), left.end(), made[k]), k < 2 ? 0 : 1) << k;
    EXPECT_EQ(std::count(left.begin(), left.end(), cache + "/0123456789abcdef.idx.Ab12Cd"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), cache + "/0123456789abcdef.idx.Ef34Gh"), 1);
}

}  // namespace
