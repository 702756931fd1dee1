#pragma once

// The rows of a list that were not ranked, each with its line in the file
// and the reason, in a list the user can read and copy.

#include <QDialog>
#include <vector>

#include "phonewords-app/NumberList.h"

namespace phonewords::app {

class RankSkippedDialog : public QDialog {
    Q_OBJECT
  public:
    RankSkippedDialog(const QString& listName, const std::vector<SkippedRow>& skipped,
                      QWidget* parent = nullptr);
};

}  // namespace phonewords::app
