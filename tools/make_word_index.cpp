// Makes the word index shipped beside the word data: the word data of the
// shipped dictionaries, the commonness file and the list of offensive words
// in DATADIR, keyed by the bytes of each, so that any folder holding copies
// of those dictionaries maps it instead of building the word data.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "phonewords/CommonnessFile.h"
#include "phonewords/WordData.h"
#include "phonewords/WordIndexFile.h"
#include "phonewords/WordIndexKey.h"

using util::Status;

int main(int argc, char** argv) {
    if (argc != 3 || argv[1][0] != '/' || argv[2][0] != '/') {
        std::fprintf(stderr, "usage: make-word-index DATADIR OUTFILE (absolute paths)\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (::chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "make-word-index: cannot work in %s\n", dir.c_str());
        return 1;
    }
    phonewords::WordDataFiles files{dir + "/" + std::string(phonewords::kCommonnessFileName),
                                    dir + "/" + std::string(phonewords::kOffensiveFileName)};
    std::vector<std::string> sources = phonewords::IndexSources(files);
    phonewords::IndexKey key;
    if (sources.empty() || !phonewords::StampSources(sources, key) ||
        !phonewords::HashSources(sources, key)) {
        std::fprintf(stderr, "make-word-index: cannot read the word data in %s\n", dir.c_str());
        return 1;
    }
    std::shared_ptr<const phonewords::WordData> words;
    Status status = phonewords::WordData::Load(files, words);
    if (status.ok()) status = phonewords::WriteWordIndex(*words, key, argv[2]);
    if (!status.ok()) {
        std::fprintf(stderr, "make-word-index: %s\n", status.message().c_str());
        return 1;
    }
    return 0;
}
