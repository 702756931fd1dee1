#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace support_test {

// Reads a whole file as bytes; an absent file reads as nullopt-like "<missing>".
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
// Reads a stream from its start to its end, then closes it.
std::string DrainStream(std::FILE* stream);

// A fresh, empty working directory for one test; the process works in it
// until the test ends.
class WorkDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::string previous_;
};

}  // namespace support_test
