#pragma once

// Runs tasks one at a time on a thread of its own, keeping only the latest
// task that has not started: when the user types faster than searches run,
// the searches for the keystrokes in between are never run at all.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace phonewords::app {

class LatestTaskRunner {
  public:
    LatestTaskRunner();
    // Waits for the task that is running; drops the one waiting.
    ~LatestTaskRunner();

    LatestTaskRunner(const LatestTaskRunner&) = delete;
    LatestTaskRunner& operator=(const LatestTaskRunner&) = delete;

    // Runs `task` after the one running now, in place of any still waiting.
    void post(std::function<void()> task);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::function<void()>> next_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace phonewords::app
