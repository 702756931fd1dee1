#pragma once

// The Spell tab: a number field whose phonewords show as the user types,
// best first, with the count of all spellings and the part kept as digits.
// Searches run on a thread of their own, the latest keystroke's only, so
// typing never waits for one; a result that comes back after a newer
// keystroke is dropped.

#include <QWidget>
#include <memory>

#include "phonewords-app/LatestTaskRunner.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/SpellChoices.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

namespace phonewords::app {

class KeypadView;
class SpellResultsModel;

class SpellTab : public QWidget {
    Q_OBJECT
  public:
    // How many results are listed; the count covers all of them.
    static constexpr int kListed = 50;
    // How long typing may pause before a search starts.
    static constexpr int kDebounceMs = 40;

    explicit SpellTab(QWidget* parent = nullptr);

    void setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError);
    void setChoices(const SpellChoices& choices);

    QLineEdit* numberField() const { return number_; }
    QListView* resultsView() const { return results_; }
    const SpellResultsModel* model() const { return model_; }
    QString summary() const;
    // What the tab says when there is no result to show: before a number is
    // typed, for an entry that is no number, or why a number has no spelling.
    QString emptyState() const;
    const KeypadView* keypad() const { return keypad_; }

  public slots:
    // Searches the number in the field now.
    void search();
    void copyPhoneword() const;
    void copyDigits() const;
    void copyJson() const;
    // Stars the current result: asks for it to go on the shortlist.
    void starCurrent();

  signals:
    // The user starred `phoneword`, a spelling of `number`.
    void starRequested(const QString& number, const QString& phoneword);
    // The results of the number in the field are shown.
    void resultsShown();
    // The user asked to add a word.
    void addWordRequested();
    // The region of numbers without a country code when none is chosen.
    void defaultRegionKnown(const QString& region);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showOutcome(quint64 generation, const SpellOutcome& outcome);
    void showContextMenu(const QPoint& at);
    void showChosen();

    QLineEdit* number_;
    QLabel* summary_;
    QLabel* emptyState_;
    KeypadView* keypad_;
    QListView* results_;
    SpellResultsModel* model_;
    QPushButton* addWord_;
    QTimer* debounce_;

    std::shared_ptr<const PhonewordEngine> engine_;
    QString loadError_;
    SpellChoices choices_;
    QString digits_;           // of the results shown
    quint64 generation_ = 0;   // of the latest search asked for
    LatestTaskRunner runner_;  // last: stops before the rest goes
};

}  // namespace phonewords::app
