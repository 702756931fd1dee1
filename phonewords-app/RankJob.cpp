/*
 * Runs one ranking at a time: start makes ranker_ and sets the timer going, then poll reads the
 * counters until the workers have finished and hands on the rows.
 */
#include "phonewords-app/RankJob.h"

#include <QTimer>

namespace phonewords::app {

RankJob::RankJob(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &RankJob::poll);
}

RankJob::~RankJob() = default;  // the ranker cancels and waits for its workers

bool RankJob::start(QStringList numbers, const SpellChoices& choices,
                    std::shared_ptr<const PhonewordEngine> engine, unsigned threads) {
    if (ranker_ != nullptr || engine == nullptr) return false;
    ranker_ = std::make_unique<ListRanker>(std::move(engine), choices, std::move(numbers), threads);
    emit progress(0, static_cast<qsizetype>(ranker_->total()));
    poll_->start();
    return true;
}

void RankJob::cancel() {
    if (ranker_ != nullptr) ranker_->cancel();
}

void RankJob::poll() {
    if (ranker_ == nullptr) return;
    emit progress(static_cast<qsizetype>(ranker_->done()),
                  static_cast<qsizetype>(ranker_->total()));
    if (!ranker_->finished()) return;
    poll_->stop();
    // A cancel that comes too late does not count: 7 of 10 done is cancelled, 10 of 10 is a whole
    // ranking.
    bool cancelled = ranker_->cancelled() && ranker_->done() < ranker_->total();
    std::vector<RankRow> rows = ranker_->take();
    // Goes before the signal, so that its receivers find running() false and can start the next
    // ranking.
    ranker_.reset();
    emit finished(
        QList<RankRow>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end())),
        cancelled);
}

}  // namespace phonewords::app
