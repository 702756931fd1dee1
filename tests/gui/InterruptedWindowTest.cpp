// The window interrupted in the middle of a decode (SIGTERM, SIGINT or
// SIGHUP, as from a terminal or a session that ends) removes the work files
// the command made and ends with status 128 + the signal. The child runs
// the program from its start-up and signals itself the moment
// "combos.dat" appears; it works in a folder named after the test process,
// which the parent then looks into.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/ui/CWinApp.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/gui/GuiTest.h"

using platform::ui::AfxWinMain;

using res::IDC_DECODE;
using res::IDC_NUMBER;

namespace {

using gui_test::Control;
using gui_test::DialogTitled;
using gui_test::PressKey;
using gui_test::WhenModal;

std::filesystem::path FolderOf(pid_t testProcess) {
    return "/tmp/lurovan-test-interrupted-window-" + std::to_string(testProcess);
}

int g_signal = 0;

void ArmDecode() {
    WhenModal(DialogTitled("Lurovan v1.0"), [](QDialog* main) {
        WhenModal(DialogTitled("Enter Number To Decode :"), [](QDialog* prompt) {
            QLineEdit* edit = Control<QLineEdit>(prompt, IDC_NUMBER);
            QTest::keyClicks(edit, "7777777777");
            edit->setFocus();
            PressKey(prompt, Qt::Key_Return);
        });
        QTest::mouseClick(Control<QPushButton>(main, IDC_DECODE), Qt::LeftButton);
    });
}

// The child: a folder with a dictionary that keeps the decode busy, a
// watcher that signals the process once the combinations file is made, and
// the program from its start.
[[noreturn]] void DecodeAndSignal(int signal) {
    const std::filesystem::path folder = FolderOf(::getppid());
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    {
        std::ofstream dict("dict10.dat", std::ios::binary);
        for (unsigned n = 0; n < (1u << 20); ++n) {
            if (n != 0) dict << '\n';
            for (int digit = 9; digit >= 0; --digit) dict << "pqrs"[(n >> (2 * digit)) & 3];
        }
    }
    int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, ".", IN_CREATE);
    g_signal = signal;
    std::thread([watch] {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t got = ::read(watch, buffer, sizeof buffer);
            for (char* p = buffer; got > 0 && p < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && std::string(event->name) == "combos.dat") {
                    ::kill(::getpid(), g_signal);
                    return;
                }
                p += sizeof(inotify_event) + event->len;
            }
            if (got <= 0) return;
        }
    }).detach();
    qAddPreRoutine(ArmDecode);
    static char name[] = "lurovan";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    AfxWinMain(argc, argv, res::Module());
    std::fputs("the program ended without the signal\n", stderr);
    std::_Exit(5);
}

class InterruptedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { std::filesystem::remove_all(FolderOf(::getpid())); }
};

TEST_F(InterruptedWindowTest, ASignalDuringADecodeRemovesItsWorkFiles) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(DecodeAndSignal(signal), testing::ExitedWithCode(128 + signal), "");
        const std::filesystem::path folder = FolderOf(::getpid());
        EXPECT_TRUE(std::filesystem::exists(folder / "dict10.dat"));
        for (const char* work : {"temp.$$$", "combos.dat", "matches.dat"}) {
            EXPECT_FALSE(std::filesystem::exists(folder / work)) << work << " was left";
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
