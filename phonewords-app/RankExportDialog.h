#pragma once

// Which columns an export of a ranked list writes: the list's own columns,
// then the ranking's, each checked to be written; all of them at first.

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;

namespace phonewords::app {

class RankExportDialog : public QDialog {
    Q_OBJECT
  public:
    RankExportDialog(const QStringList& columns, QWidget* parent = nullptr);
    // The places in `columns` of the columns checked, in their order.
    std::vector<int> chosen() const;

  private:
    QListWidget* list_;
};

}  // namespace phonewords::app
