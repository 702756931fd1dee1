#pragma once

#include <string>

#include "tests/support/FaultInjection.h"
#include "tests/support/WorkDir.h"

namespace support_test {

// A working directory whose tests may make opens and writes fail; the
// faults are cleared after each test.
class FaultyWorkDirTest : public WorkDirTest {
  protected:
    void TearDown() override {
        fault::ClearFaults();
        WorkDirTest::TearDown();
    }
    // Makes opens of `name` (for reading or for writing) fail.
    static void FailOpen(const std::string& name, bool writing) {
        fault::SetOpenFault([=](const std::string& path, bool forWriting) {
            return path == name && forWriting == writing;
        });
    }
};

}  // namespace support_test
