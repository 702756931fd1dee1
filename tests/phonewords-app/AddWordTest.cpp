// Adding a word from the window: it goes into the dictionary of its length
// as the add command writes it, the results show it at once, and a word that
// cannot be added says why in the window, which stays open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "phonewords-app/AddWordDialog.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords_app::AddWordDialog;
using phonewords_app::SpellTab;
using phonewords_test::WaitUntil;
using phonewords_test::WhenModal;
using testing_support::Exists;
using testing_support::ReadFile;

class AddWordTest : public phonewords_test::WindowTest {
  protected:
    void Search(const QString& number) {
        spell().numberField()->setText(number);
        QSignalSpy shown(&spell(), &SpellTab::resultsShown);
        spell().search();
        ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
    }
    // Clicks "Add word" and types `word` into its dialog.
    void AddThroughTheDialog(const QString& word) {
        WhenModal([word](QDialog* dialog) {
            auto* add = qobject_cast<AddWordDialog*>(dialog);
            ASSERT_NE(add, nullptr) << dialog->windowTitle().toStdString();
            QTest::keyClicks(add->wordField(), word);
            QTest::keyClick(add->wordField(), Qt::Key_Return);
        });
        QTest::mouseClick(window().findChild<QPushButton*>("addWord"), Qt::LeftButton);
    }
};

TEST_F(AddWordTest, TheAddedWordIsInItsDictionaryAndInTheResults) {
    const std::string before = ReadFile("dict7.dat");
    Search("1-800-587-6826");
    EXPECT_NE(First(), "1-800-LUROVAN");

    AddThroughTheDialog("Lurovan");
    ASSERT_TRUE(WaitUntil([&] { return First() == "1-800-LUROVAN"; })) << First().toStdString();
    // The add command's append: a line end, then the word, nothing else changed.
    EXPECT_EQ(ReadFile("dict7.dat"), before + "\nlurovan");
    EXPECT_EQ(window().status(), "The Word 'lurovan' Was Successfully Added");
    // The next start finds it too.
    Reopen();
    Search("1-800-587-6826");
    EXPECT_EQ(First(), "1-800-LUROVAN");
}

TEST_F(AddWordTest, TheAppendWaitsForAnotherCommandInTheFolder) {
    // Another command holds the folder's lock, as the classic commands take it.
    int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    std::thread release([folder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::flock(folder, LOCK_UN);
    });
    const std::string before = ReadFile("dict7.dat");
    QElapsedTimer clock;
    clock.start();
    bool added = window().addWord("lurovan");
    qint64 waited = clock.elapsed();
    release.join();
    ::close(folder);
    EXPECT_TRUE(added);
    EXPECT_GE(waited, 250) << "the append waited for the lock";
    EXPECT_EQ(ReadFile("dict7.dat"), before + "\nlurovan");
}

TEST_F(AddWordTest, AWordThatCannotBeAddedSaysWhyAndTheWindowStays) {
    std::filesystem::remove("dict9.dat");
    QString shown;
    WhenModal([&](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown = box->text();
        dialog->reject();
    });
    EXPECT_FALSE(window().addWord("telephone"));
    EXPECT_TRUE(shown.contains("Missing Dictionary Files")) << shown.toStdString();
    EXPECT_FALSE(Exists("dict9.dat")) << "no dictionary is made";
    EXPECT_FALSE(Exists("Dict9.dat"));
    EXPECT_TRUE(window().isVisible());
}

TEST_F(AddWordTest, AWordTheDictionaryHoldsIsNotAppendedAgain) {
    ASSERT_TRUE(window().addWord("lurovan"));
    struct Case {
        const char* typed;
        const char* file;
    } cases[] = {
        {"Lurovan", "dict7.dat"},  // added just now
        {"flowers", "dict7.dat"},  // shipped
    };
    for (const Case& c : cases) {
        const std::string before = ReadFile(c.file);
        QString shown;
        WhenModal([&](QDialog* dialog) {
            auto* add = qobject_cast<AddWordDialog*>(dialog);
            ASSERT_NE(add, nullptr) << dialog->windowTitle().toStdString();
            QTest::keyClicks(add->wordField(), c.typed);
            // What comes up once the word is given.
            WhenModal([&](QDialog* next) {
                if (auto* box = qobject_cast<QMessageBox*>(next)) shown = box->text();
                next->accept();
            });
            QTest::keyClick(add->wordField(), Qt::Key_Return);
        });
        QTest::mouseClick(window().findChild<QPushButton*>("addWord"), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); })) << c.typed << ": no warning";
        EXPECT_TRUE(shown.contains("in the dictionary already")) << shown.toStdString();
        EXPECT_EQ(window().status(), shown);
        EXPECT_EQ(ReadFile(c.file), before) << c.typed << " was appended again";
    }
}

}  // namespace
