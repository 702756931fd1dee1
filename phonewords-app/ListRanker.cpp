/*
 * Spreads the searches over threads that claim batches of indexes from the shared counter next_,
 * then sorts the results on the caller's thread. Each index belongs to one worker, so rows_ and
 * searched_ need no lock, and take() joins the workers before it reads either.
 */
#include "phonewords-app/ListRanker.h"

#include <algorithm>

namespace phonewords::app {
namespace {

// Numbers a worker takes at a time: few enough that Cancel acts at once,
// enough that the workers seldom meet at the counter.
constexpr std::size_t kBatch = 64;

}  // namespace

ListRanker::ListRanker(std::shared_ptr<const PhonewordEngine> engine, const SpellChoices& choices,
                       QStringList numbers, unsigned threads)
    : engine_(std::move(engine)),
      choices_(choices),
      numbers_(std::move(numbers)),
      rows_(static_cast<std::size_t>(numbers_.size())),
      searched_(static_cast<std::size_t>(numbers_.size()), 0) {
    // With no threads, finished() would be true at once and nothing would be searched.
    threads = std::max(1u, threads);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ListRanker::~ListRanker() {
    cancel();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

unsigned ListRanker::DefaultThreads() {
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1; 16 becomes
    // 8.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void ListRanker::work() {
    const std::size_t total = rows_.size();
    while (!cancel_) {
        // With 150 numbers the batches start at 0, 64 and 128, the last ending at 150; the next
        // claim gets 192 and ends the loop.
        std::size_t first = next_.fetch_add(kBatch);
        if (first >= total) break;
        std::size_t last = std::min(total, first + kBatch);
        for (std::size_t i = first; i < last && !cancel_; ++i) {
            rows_[i] = engine_->Best(numbers_.at(static_cast<qsizetype>(i)), choices_);
            // The index in the list, kept because sorting moves the row.
            rows_[i].source = static_cast<qsizetype>(i);
            searched_[i] = 1;
            ++done_;
        }
    }
    ++stopped_;
}

std::vector<RankRow> ListRanker::take() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    std::vector<RankRow> ranked;
    std::vector<RankRow> unranked;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Cancelling leaves rows that were never filled in, even inside a claimed batch.
        if (!searched_[i]) continue;
        bool hasPhoneword = !rows_[i].failed && rows_[i].coveredDigits > 0;
        (hasPhoneword ? ranked : unranked).push_back(std::move(rows_[i]));
    }
    // The search's own order: higher score first, equal scores alphabetically.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankRow& a, const RankRow& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.phoneword < b.phoneword;
    });
    for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<int>(i + 1);
    ranked.insert(ranked.end(), std::make_move_iterator(unranked.begin()),
                  std::make_move_iterator(unranked.end()));
    rows_.clear();
    return ranked;
}

}  // namespace phonewords::app
