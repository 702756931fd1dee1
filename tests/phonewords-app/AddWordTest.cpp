// Adding a word from the window: it goes into the dictionary of its length
// as the add command writes it, the results show it at once, and a word that
// cannot be added says why in the window, which stays open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "phonewords-app/AddWordDialog.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/WindowFixture.h"
#include "tests/support/FaultInjection.h"

namespace {

using phonewords::app::AddWordDialog;
using phonewords::app::PhonewordsWindow;
using phonewords::app::SpellTab;
using phonewords_app_test::WaitUntil;
using phonewords_app_test::WhenModal;
using support_test::Exists;
using support_test::ReadFile;

class AddWordTest : public phonewords_app_test::WindowTest {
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

// Another command holds the folder's lock, as the classic commands take it:
// the append waits for it off the UI thread, the window goes on and says
// that it waits, and the word is added once the lock is free.
TEST_F(AddWordTest, TheAppendWaitsForAnotherCommandInTheFolderAndTheWindowGoesOn) {
    int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    // Let go after a generous while in any case, so that an append that
    // waits on the UI thread cannot wait for ever.
    std::promise<void> letGo;
    std::thread release([folder, done = letGo.get_future()] {
        done.wait_for(std::chrono::seconds(20));
        ::flock(folder, LOCK_UN);
    });
    const std::string before = ReadFile("dict7.dat");
    QSignalSpy finished(&window(), &PhonewordsWindow::wordAdded);
    window().addWord("lurovan");
    bool heldWhenBack = ReadFile("dict7.dat") == before && finished.isEmpty();
    bool saidSo = WaitUntil(
        [&] { return window().status().startsWith("Waiting for another command in this folder"); },
        10000);
    // The window still answers: a search while the append waits.
    spell().numberField()->setText("1-800-356-9377");
    QSignalSpy shown(&spell(), &SpellTab::resultsShown);
    spell().search();
    bool searched = WaitUntil([&] { return !shown.isEmpty(); });
    bool appendWaited = ReadFile("dict7.dat") == before;
    letGo.set_value();
    release.join();
    EXPECT_TRUE(heldWhenBack) << "addWord came back before the append, the lock still held";
    EXPECT_TRUE(saidSo) << window().status().toStdString();
    EXPECT_TRUE(searched);
    EXPECT_TRUE(appendWaited);
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }, 10000));
    ::close(folder);
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(ReadFile("dict7.dat"), before + "\nlurovan");
    EXPECT_EQ(window().status(), "The Word 'lurovan' Was Successfully Added");
}

TEST_F(AddWordTest, AWordThatCannotBeAddedSaysWhyAndTheWindowStays) {
    struct Case {
        const char* word;
        std::function<void()> arrange;
        std::string message;  // a part of the message box's text
    };
    int held = -1;
    const Case cases[] = {
        {"telephone", [] { std::filesystem::remove("dict9.dat"); }, "Missing Dictionary Files"},
        // Another command holds the folder, and the wait for it fails.
        {"lurovan",
         [&held] {
             held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             ASSERT_EQ(::flock(held, LOCK_EX), 0);
             support_test::fault::SetLockWaitError(ENOLCK);
         },
         std::string("Cannot wait for the other command in this folder: ") + std::strerror(ENOLCK)},
    };
    const std::string seven = ReadFile("dict7.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        c.arrange();
        QString shown;
        WhenModal([&](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown = box->text();
            dialog->reject();
        });
        QSignalSpy finished(&window(), &PhonewordsWindow::wordAdded);
        window().addWord(c.word);
        ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }, 10000));
        EXPECT_FALSE(finished.takeFirst().at(0).toBool());
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.message))) << shown.toStdString();
        EXPECT_TRUE(window().isVisible());
        support_test::fault::ClearFaults();
    }
    if (held >= 0) ::close(held);
    EXPECT_FALSE(Exists("dict9.dat")) << "no dictionary is made";
    EXPECT_FALSE(Exists("Dict9.dat"));
    EXPECT_EQ(ReadFile("dict7.dat"), seven);
}

TEST_F(AddWordTest, AWordTheDictionaryHoldsIsNotAppendedAgain) {
    QSignalSpy finished(&window(), &PhonewordsWindow::wordAdded);
    window().addWord("lurovan");
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }, 10000));
    ASSERT_TRUE(finished.takeFirst().at(0).toBool());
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
