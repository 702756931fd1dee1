#pragma once

// A ranking of a list for the window: runs the ranker on its worker threads,
// reports how far it has come from a timer on the user-interface thread, and
// hands over the ranked rows when it ends or is cancelled.

#include <QObject>
#include <QStringList>
#include <memory>

#include "phonewords-app/ListRanker.h"

class QTimer;

namespace phonewords::app {

class RankJob : public QObject {
    Q_OBJECT
  public:
    // How often the progress is shown.
    static constexpr int kPollMs = 50;

    explicit RankJob(QObject* parent = nullptr);
    ~RankJob() override;

    bool running() const { return ranker_ != nullptr; }
    // Starts ranking `numbers`; false if a ranking is running already.
    bool start(QStringList numbers, const SpellChoices& choices,
               std::shared_ptr<const PhonewordEngine> engine, unsigned threads);
    void cancel();

  signals:
    void progress(qsizetype done, qsizetype total);
    // The ranked rows, best first; `cancelled` when Cancel stopped it early.
    void finished(const QList<RankRow>& rows, bool cancelled);

  private:
    void poll();

    std::unique_ptr<ListRanker> ranker_;
    QTimer* poll_;
};

}  // namespace phonewords::app
