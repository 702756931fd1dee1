#pragma once

// The Rank a list tab: opens a text or CSV file of numbers, ranks every
// number by its best phoneword off the user-interface thread with a progress
// bar and Cancel, and shows them in a table that sorts, filters and exports
// as CSV.

#include <QWidget>
#include <cstddef>
#include <memory>

#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/SpellChoices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace phonewords_app {

class RankFilterModel;
class RankJob;
class RankTableModel;

class RankTab : public QWidget {
    Q_OBJECT
  public:
    explicit RankTab(QWidget* parent = nullptr);
    ~RankTab() override;

    void setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError);
    void setChoices(const SpellChoices& choices) { choices_ = choices; }
    // Worker threads for a ranking; the machine's by default.
    void setThreads(unsigned threads) { threads_ = threads; }

    // Reads the numbers of `path` and ranks them; false with the reason
    // shown when the file cannot be read or holds no numbers, and false
    // while another ranking runs.
    bool openList(const QString& path);
    // Ranks `numbers` as a list file's would be.
    void rank(const QStringList& numbers, const QString& listName);
    // Writes the table as shown (sorted and filtered) to `path` as CSV;
    // false with the reason shown when it cannot be written.
    bool exportCsv(const QString& path);

    bool running() const;
    QString status() const;
    QTableView* table() const { return table_; }
    RankFilterModel* filter() const { return filter_; }
    RankTableModel* model() const { return model_; }
    QPushButton* cancelButton() const { return cancel_; }

  public slots:
    void chooseList();
    void chooseExport();
    void cancel();

  signals:
    // A ranking ended, finished or cancelled, and the table shows it.
    void rankingEnded();

  private:
    // Starts ranking `numbers`, `skipped` rows of the list left out;
    // false when a ranking runs already or there are no words to rank with.
    bool start(const QStringList& numbers, const QString& listName, std::size_t skipped);
    void ended(const QList<RankRow>& rows, bool cancelled);
    void showError(const QString& message);
    void updateButtons();

    QPushButton* open_;
    QPushButton* export_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLineEdit* filterText_;
    QCheckBox* fullOnly_;
    QTableView* table_;
    QLabel* status_;
    RankTableModel* model_;
    RankFilterModel* filter_;
    RankJob* job_;

    std::shared_ptr<const PhonewordEngine> engine_;
    QString loadError_;
    SpellChoices choices_;
    unsigned threads_;
    QString listName_;
    std::size_t skipped_ = 0;
};

}  // namespace phonewords_app
