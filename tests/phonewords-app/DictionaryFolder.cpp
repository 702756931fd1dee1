/*
 * Prepares the working folder through the base class, then copies the dictionaries for the test.
 */
#include "tests/phonewords-app/DictionaryFolder.h"

#include "tests/support/ShippedDictionaries.h"

namespace phonewords_app_test {

void DictionaryFolderTest::SetUp() {
    WorkDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(support_test::CopyDictionaries(LUROVAN_DICTIONARY_DIR));
}

}  // namespace phonewords_app_test
