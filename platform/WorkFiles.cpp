#include "platform/WorkFiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {
namespace {

// A handler may read these at any moment, so they are plain arrays that
// are only changed with the signals held back.
constexpr int kSlots = 8;
constexpr std::size_t kNameSize = 256;
char g_names[kSlots][kNameSize];
volatile sig_atomic_t g_used[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Holding back a signal only holds it back on the calling thread: in a
// process with other threads (the window's) the kernel hands it to one of
// them, whose handler would then run while a file is being made and its
// record not yet written. So the holder also says it is holding, and a
// handler that finds it so leaves the signal pending for the holder, which
// ends the process as soon as it lets go. A holder that finds a signal
// already pending ends at once, making nothing.
std::atomic<int> g_holders{0};
std::atomic<int> g_pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

[[noreturn]] void RemoveAll(int signal) {
    for (int i = 0; i < kSlots; ++i) {
        if (g_used[i]) ::unlink(g_names[i]);
    }
    ::_exit(128 + signal);
}

void RemoveAndEnd(int signal) {
    g_pending.store(signal);
    if (g_holders.load() > 0) return;
    RemoveAll(signal);
}

sigset_t HandledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

void RemoveWorkFilesOnSignals(bool brokenPipe) {
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = HandledSignals();  // one clean-up at a time
    for (int s : kSignals) {
        if (s == SIGPIPE && !brokenPipe) continue;
        ::sigaction(s, &action, nullptr);
    }
}

SignalsHeld::SignalsHeld() {
    static_assert(sizeof(sigset_t) <= sizeof(saved_));
    sigset_t set = HandledSignals();
    ::sigprocmask(SIG_BLOCK, &set, reinterpret_cast<sigset_t*>(saved_));
    g_holders.fetch_add(1);
    if (int signal = g_pending.load()) RemoveAll(signal);
}

SignalsHeld::~SignalsHeld() {
    if (g_holders.fetch_sub(1) == 1) {
        if (int signal = g_pending.load()) RemoveAll(signal);
    }
    ::sigprocmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(saved_), nullptr);
}

void NoteWorkFile(const std::string& name) {
    if (name.size() >= kNameSize) return;
    int free = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (g_used[i] && name == g_names[i]) return;
        if (!g_used[i] && free < 0) free = i;
    }
    if (free < 0) return;
    std::memcpy(g_names[free], name.c_str(), name.size() + 1);
    g_used[free] = 1;
}

void ForgetWorkFile(const std::string& name) {
    for (int i = 0; i < kSlots; ++i) {
        if (g_used[i] && name == g_names[i]) g_used[i] = 0;
    }
}

}  // namespace platform
