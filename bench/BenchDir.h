#pragma once

#include <string>

// A fresh working directory for one benchmark: created and entered on
// construction, left and removed with its contents on destruction. Aborts
// the run when it cannot be made, as a benchmark without it means nothing.
class BenchDir {
  public:
    BenchDir();
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    // Copies a shipped dictionary ("dict10.dat") into the directory.
    static void CopyShippedDictionary(const std::string& name);
    // Bytes of a file in the directory.
    static std::string Read(const std::string& name);
    static void Write(const std::string& name, const std::string& bytes);

  private:
    std::string dir_;
    std::string previous_;
};
