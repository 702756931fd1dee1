#include "tests/phonewords-app/DictionaryFolder.h"

#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <string>

namespace phonewords_test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(5);
    }
    return true;
}

void DictionaryFolderTest::SetUp() {
    WorkDirTest::SetUp();
    for (int length = 1; length <= 10; ++length) {
        std::string name = "dict" + std::to_string(length) + ".dat";
        std::filesystem::copy_file(std::string(LUROVAN_DICTIONARY_DIR) + "/" + name, name);
    }
}

}  // namespace phonewords_test
