/*
 * post() overwrites the single slot next_ under mutex_, and run(), the loop of thread_, moves the
 * task out and calls it after unlocking, so posting never waits for a running task.
 */
#include "phonewords-app/LatestTaskRunner.h"

namespace phonewords::app {

LatestTaskRunner::LatestTaskRunner() : thread_([this] { run(); }) {}

LatestTaskRunner::~LatestTaskRunner() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        next_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

void LatestTaskRunner::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(task);
    }
    wake_.notify_one();
}

void LatestTaskRunner::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            // The predicate also catches a post or a stop made while a task ran, when the notify
            // reached nobody.
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_) return;
            task = std::move(*next_);
            next_.reset();
        }
        task();
    }
}

}  // namespace phonewords::app
