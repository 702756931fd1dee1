#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cli {

// A batch of entries worked on by several threads, the results handed on
// one at a time in the order the entries came. The caller's thread feeds the
// entries (Push); worker threads turn each into a result; one writer thread
// hands each result to `emit` as soon as every result before it is out.
// Entries are passed on in groups only while more are already at hand, so
// that an entry that arrives alone is answered at once. At most `window`
// entries are between Push and emit: Push waits for room, and memory stays
// bounded however long the batch.
template <typename Result>
class OrderedBatch {
  public:
    using Work = std::function<Result(const std::string&)>;
    // Returns false to stop the batch (a write error): no more results are
    // handed on and Push returns false from then on. `more` tells whether
    // another result is handed on right after this one; when it is false, the
    // writer is about to wait, and output held in a buffer should go out.
    using Emit = std::function<bool(Result&, bool more)>;

    OrderedBatch(std::size_t workers, std::size_t window, Work work, Emit emit)
        : work_(std::move(work)),
          emit_(std::move(emit)),
          slots_(std::max<std::size_t>(window, 1)),
          workerCount_(std::max<std::size_t>(workers, 1)),
          group_(std::clamp<std::size_t>(slots_.size() / 4, 1, kMaxGroup)) {
        pending_.reserve(group_);
        try {
            for (std::size_t t = 0; t < workerCount_; ++t)
                workers_.emplace_back([this] { WorkLoop(); });
            writer_ = std::thread([this] { WriteLoop(); });
        } catch (...) {
            // No thread to be had: those started end before this throws on.
            {
                std::lock_guard<std::mutex> lock(mutex_);
                stopped_ = true;
            }
            Join();
            throw;
        }
    }

    OrderedBatch(const OrderedBatch&) = delete;
    OrderedBatch& operator=(const OrderedBatch&) = delete;

    ~OrderedBatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = stopped_ || !finished_;
        }
        Join();
    }

    // Queues one entry. With `more`, the next entry is already at hand and
    // this one may wait for it to be passed on together. Waits while the
    // window is full. False once the batch has stopped.
    bool Push(std::string entry, bool more) {
        pending_.push_back(std::move(entry));
        // A stop is seen at the next Publish.
        if (more && pending_.size() < group_) return true;
        return Publish();
    }

    // Waits until every entry pushed is handed on (or the batch stopped) and
    // the threads are done. Rethrows what a worker or `emit` threw.
    void Finish() {
        Publish();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        Join();
        if (failure_) std::rethrow_exception(failure_);
    }

  private:
    // Entries a worker takes at once, at most, and entries passed on at once.
    static constexpr std::size_t kMaxClaim = 16;
    static constexpr std::size_t kMaxGroup = 64;

    struct Slot {
        std::string entry;
        std::optional<Result> result;
    };

    bool Publish() {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] {
            return stopped_ || pushed_ + pending_.size() <= written_ + slots_.size();
        });
        if (stopped_) return false;
        for (std::string& entry : pending_)
            slots_[pushed_++ % slots_.size()].entry = std::move(entry);
        std::size_t added = pending_.size();
        pending_.clear();
        bool wake = idle_ > 0;
        lock.unlock();
        if (wake) added > 1 ? workReady_.notify_all() : workReady_.notify_one();
        return true;
    }

    void Join() {
        workReady_.notify_all();
        resultReady_.notify_all();
        room_.notify_all();
        for (std::thread& worker : workers_) {
            if (worker.joinable()) worker.join();
        }
        if (writer_.joinable()) writer_.join();
    }

    // Called with the lock held.
    void StopLocked() {
        stopped_ = true;
        workReady_.notify_all();
        resultReady_.notify_all();
        room_.notify_all();
    }

    void WorkLoop() {
        std::vector<std::string> entries;
        std::vector<Result> results;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            workReady_.wait(lock, [&] { return stopped_ || claimed_ < pushed_ || finished_; });
            --idle_;
            if (stopped_ || claimed_ == pushed_) return;  // stopped, or nothing more to come
            // A share of what waits, so that the others get some too.
            std::size_t first = claimed_;
            std::size_t count =
                std::clamp<std::size_t>((pushed_ - claimed_) / workerCount_, 1, kMaxClaim);
            claimed_ += count;
            for (std::size_t i = first; i < first + count; ++i)
                entries.push_back(std::move(slots_[i % slots_.size()].entry));
            lock.unlock();
            try {
                for (const std::string& entry : entries) results.push_back(work_(entry));
            } catch (...) {
                lock.lock();
                if (!failure_) failure_ = std::current_exception();
                StopLocked();
                return;
            }
            lock.lock();
            for (std::size_t k = 0; k < count; ++k)
                slots_[(first + k) % slots_.size()].result = std::move(results[k]);
            entries.clear();
            results.clear();
            if (first == written_) resultReady_.notify_one();
        }
    }

    void WriteLoop() {
        std::vector<Result> ready;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            resultReady_.wait(lock, [&] {
                return stopped_ || slots_[written_ % slots_.size()].result ||
                       (finished_ && written_ == pushed_);
            });
            if (stopped_ || !slots_[written_ % slots_.size()].result) return;
            // Every result that is next in order, taken in one go.
            for (std::optional<Result>* next; *(next = &slots_[written_ % slots_.size()].result);) {
                ready.push_back(std::move(**next));
                next->reset();
                ++written_;
            }
            lock.unlock();
            room_.notify_one();
            bool going = true;
            try {
                for (std::size_t k = 0; k < ready.size(); ++k) {
                    if (!(going = emit_(ready[k], k + 1 < ready.size()))) break;
                }
            } catch (...) {
                lock.lock();
                if (!failure_) failure_ = std::current_exception();
                StopLocked();
                return;
            }
            ready.clear();
            lock.lock();
            if (!going) {
                StopLocked();
                return;
            }
        }
    }

    Work work_;
    Emit emit_;
    std::mutex mutex_;
    std::condition_variable workReady_;    // entries to work on, or the end
    std::condition_variable resultReady_;  // the next result in order, or the end
    std::condition_variable room_;         // room in the window, or the end
    std::vector<Slot> slots_;              // entry i in slots_[i % size]
    const std::size_t workerCount_;
    const std::size_t group_;           // entries at hand passed on together, at most
    std::vector<std::string> pending_;  // pushed, not yet passed on (the caller's thread)
    // Entries in order: [written_, claimed_) being worked on or done,
    // [claimed_, pushed_) waiting for a worker.
    std::size_t pushed_ = 0, claimed_ = 0, written_ = 0;
    std::size_t idle_ = 0;   // workers waiting for entries
    bool finished_ = false;  // no more entries will come
    bool stopped_ = false;   // emit refused, or something threw: stop early
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
    std::thread writer_;
};

// The threads a batch should work on: as many as this process may run on
// (its CPU affinity, so that `taskset` narrows it), at most `cap`.
std::size_t BatchThreads(std::size_t cap);

}  // namespace cli
