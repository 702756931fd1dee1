#pragma once

// Ranks a list of numbers by the best phoneword of each, on worker threads:
// every number is searched once, then the numbers are ordered by their best
// results, best first, and numbered. Cancelling stops the workers at the
// next number; the numbers done by then are ranked among themselves.

#include <QStringList>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/RankRow.h"
#include "phonewords-app/SpellChoices.h"

namespace phonewords::app {

class ListRanker {
  public:
    // Starts ranking on `threads` threads (at least one).
    ListRanker(std::shared_ptr<const PhonewordEngine> engine, const SpellChoices& choices,
               QStringList numbers, unsigned threads);
    // Cancels and waits for the workers.
    ~ListRanker();

    ListRanker(const ListRanker&) = delete;
    ListRanker& operator=(const ListRanker&) = delete;

    void cancel() { cancel_ = true; }
    bool cancelled() const { return cancel_; }
    std::size_t total() const { return static_cast<std::size_t>(numbers_.size()); }
    std::size_t done() const { return done_; }
    // True once every worker has stopped.
    bool finished() const { return stopped_ == threads_.size(); }

    // Waits for the workers, then the ranked rows, best first, each with its
    // rank; numbers that are not phone numbers come last, unranked, in the
    // list's order. Call once.
    std::vector<RankRow> take();

    // The number of threads worth running on this machine.
    static unsigned DefaultThreads();

  private:
    void work();

    std::shared_ptr<const PhonewordEngine> engine_;
    SpellChoices choices_;
    const QStringList numbers_;  // only read, never detached, by the workers
    std::vector<RankRow> rows_;
    std::vector<char> searched_;  // per number: its row is filled in
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> stopped_{0};
    std::atomic<bool> cancel_{false};
    std::vector<std::thread> threads_;
};

}  // namespace phonewords::app
