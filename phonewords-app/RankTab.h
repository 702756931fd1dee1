#pragma once

// The Rank a list tab: opens a text or CSV file of numbers (or takes them
// pasted or dropped), ranks every number by its best phoneword off the
// user-interface thread with a progress bar and Cancel, and shows them in a
// table that sorts, filters without holding up typing, opens a row in the
// Spell tab, copies, stars, and exports with the list's own columns.

#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "phonewords-app/NumberList.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/SpellChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSettings;
class QTableView;

namespace phonewords::app {

class RankFilterModel;
class RankJob;
class RankTableModel;

class RankTab : public QWidget {
    Q_OBJECT
  public:
    // Recent lists kept in the menu.
    static constexpr int kRecentLists = 8;

    explicit RankTab(QWidget* parent = nullptr);
    ~RankTab() override;

    void setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError);
    // New options; a ranking made with others is marked as such.
    void setChoices(const SpellChoices& choices);
    // Worker threads for a ranking; the machine's by default.
    void setThreads(unsigned threads) { threads_ = threads; }
    // Where the last folder and the recent lists are kept; outlives the tab.
    void setSettings(QSettings* settings);
    // Takes files dropped anywhere on `window`.
    void acceptDropsOn(QWidget* window);

    // Reads the numbers of `path` and ranks them; false with the reason
    // shown when the file cannot be read or holds no numbers, and false
    // while another ranking runs.
    bool openList(const QString& path);
    // Ranks `numbers` as a list file's would be.
    void rank(const QStringList& numbers, const QString& listName);
    // Ranks the numbers of `text` (a list pasted in), read as a list file's.
    bool rankText(const QString& text, const QString& listName);
    // Reads the numbers of the list again from another of its columns and ranks them.
    bool useColumn(int column);
    // Ranks the list again with the options as they are now.
    bool rankAgain();

    // The columns an export can write: the list's own, then the ranking's.
    QStringList exportColumns() const;
    // Writes the table as shown (sorted and filtered) to `path` as CSV, the
    // columns at `columns` of exportColumns() (all when empty); false with
    // the reason shown when it cannot be written.
    bool exportCsv(const QString& path, const std::vector<int>& columns = {});

    bool running() const;
    // The table shows a ranking made with other options than the ones set.
    bool stale() const;
    QString status() const;
    QString shownText() const;
    QString lastFolder() const;
    QStringList recentLists() const;
    const NumberList* list() const { return list_.get(); }
    const QString& listName() const { return listName_; }
    QTableView* table() const { return table_; }
    RankFilterModel* filter() const { return filter_; }
    RankTableModel* model() const { return model_; }
    QPushButton* cancelButton() const { return cancel_; }
    QMenu* recentMenu() const { return recent_; }

  public slots:
    void chooseList();
    void chooseExport();
    void cancel();
    void pasteList();
    void showSkipped();
    void copyRows() const;
    void starRows();
    void openCurrentInSpell();

  signals:
    // A ranking ended, finished or cancelled, and the table shows it.
    void rankingEnded();
    // The user asked to see `number` in the Spell tab.
    void openInSpell(const QString& number);
    // The user starred `phoneword`, the best of `number`.
    void starRequested(const QString& number, const QString& phoneword);
    // A list was dropped or pasted: the tab wants to be seen.
    void wantShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Starts ranking the numbers of `list`; false when a ranking runs
    // already or there are no words to rank with.
    bool start(std::shared_ptr<NumberList> list, const QString& listName);
    bool startList(NumberList list, const QString& listName);
    void ended(const QList<RankRow>& rows, bool cancelled);
    void showError(const QString& message);
    void updateButtons();
    void updateShown();
    void updateColumnChoice();
    void fitColumns();
    void spreadColumns();
    void remember(const QString& path);
    void forget(const QString& path);
    void fillRecent();
    void showContextMenu(const QPoint& at);
    // The rows selected, or the current one, as the model holds them.
    std::vector<int> selectedRows() const;

    QPushButton* open_;
    QPushButton* paste_;
    QPushButton* export_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* columnLabel_;
    QComboBox* column_;
    QLabel* columnNote_;
    QLineEdit* filterText_;
    QCheckBox* fullOnly_;
    QLabel* shown_;
    QWidget* staleBar_;
    QTableView* table_;
    QLabel* status_;
    QPushButton* skipped_;
    QMenu* recent_;
    RankTableModel* model_;
    RankFilterModel* filter_;
    RankJob* job_;

    std::shared_ptr<const PhonewordEngine> engine_;
    QString loadError_;
    SpellChoices choices_;
    std::optional<SpellChoices> rankedWith_;  // of the table shown
    unsigned threads_;
    QSettings* settings_ = nullptr;
    QString listName_;
    std::shared_ptr<NumberList> list_;  // of the table shown, or being ranked
    bool settingColumn_ = false;        // updateColumnChoice is filling the box
    int currentSource_ = -1;            // the current row, as the model holds it
    std::vector<int> fitted_;           // each column\'s width for what it holds
};

}  // namespace phonewords::app
