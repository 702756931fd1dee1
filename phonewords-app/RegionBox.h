#pragma once

// The region choice: a combo box whose accessible name is its own
// ("Region") and its value the region shown. Qt's combo box gives its
// current text as its name on Linux, so a screen reader would announce
// "From the locale" with no word of what it chooses.

#include <QComboBox>

namespace phonewords::app {

class RegionBox : public QComboBox {
    Q_OBJECT
  public:
    explicit RegionBox(QWidget* parent = nullptr);
};

}  // namespace phonewords::app
