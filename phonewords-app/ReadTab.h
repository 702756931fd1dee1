#pragma once

// The Read tab: a phoneword turned back into the digits to dial, in the same
// format; letters that are not dialled are marked, and the other words on
// the same digits are listed.

#include <QWidget>
#include <memory>

#include "phonewords-app/LatestTaskRunner.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/SpellChoices.h"

class QLabel;
class QLineEdit;
class QListView;
class QTimer;

namespace phonewords::app {

class KeypadView;
class SpellResultsModel;

class ReadTab : public QWidget {
    Q_OBJECT
  public:
    explicit ReadTab(QWidget* parent = nullptr);

    void setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError);
    void setChoices(const SpellChoices& choices);

    QLineEdit* phonewordField() const { return phoneword_; }
    QString dial() const;
    // The phoneword as shown, as HTML with the letters not dialled marked.
    QString marked() const;
    QString notice() const;
    const SpellResultsModel* otherWords() const { return model_; }
    QListView* otherWordsView() const { return others_; }
    // The keys of the other word chosen, or else of the phoneword typed.
    const KeypadView* keypad() const { return keypad_; }

  public slots:
    void read();
    // Copies the chosen one of the other words.
    void copyOther() const;

  signals:
    void readShown();

  private:
    struct Shown {
        ReadOutcome read;
        SpellOutcome others;
    };
    void showOutcome(quint64 generation, const Shown& shown);
    void showKeys();

    QLineEdit* phoneword_;
    QLineEdit* dial_;
    QLabel* marked_;
    QLabel* notice_;
    QListView* others_;
    SpellResultsModel* model_;
    KeypadView* keypad_;
    QTimer* debounce_;

    std::shared_ptr<const PhonewordEngine> engine_;
    QString loadError_;
    SpellChoices choices_;
    quint64 generation_ = 0;
    LatestTaskRunner runner_;  // last: stops before the rest goes
};

}  // namespace phonewords::app
