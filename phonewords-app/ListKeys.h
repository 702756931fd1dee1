#pragma once

// The keyboard in the window's lists, as in other programs' lists: the first
// Down (or Up) selects the item with the focus mark instead of moving past
// it, and Shift+F10 opens the context menu at the current item, as the Menu
// key does.

#include <QObject>

class QAbstractItemView;

namespace phonewords::app {

class ListKeys : public QObject {
    Q_OBJECT
  public:
    // Watches `view`, and goes with it.
    static void Install(QAbstractItemView* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

}  // namespace phonewords::app
