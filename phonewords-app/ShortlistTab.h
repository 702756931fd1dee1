#pragma once

// The Shortlist tab: the starred phonewords side by side, one row each with
// its number and where it was starred, to compare, remove and export.

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace phonewords::app {

class Shortlist;

class ShortlistTab : public QWidget {
    Q_OBJECT
  public:
    // Shows and changes `shortlist`, which outlives the tab.
    explicit ShortlistTab(Shortlist& shortlist, QWidget* parent = nullptr);

    // Shows the shortlist as it is now, and `message` below it.
    void refresh(const QString& message = {});
    QTableWidget* table() const { return table_; }
    QString status() const;

  public slots:
    void removeCurrent();
    void chooseExport();

  private:
    Shortlist& shortlist_;
    QTableWidget* table_;
    QPushButton* remove_;
    QPushButton* export_;
    QLabel* status_;
};

}  // namespace phonewords::app
