/*
 * Sits in front of a view as an event filter, handling two key presses itself by returning true
 * and passing everything else on to the view by returning false.
 */
#include "phonewords-app/ListKeys.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace phonewords::app {

void ListKeys::Install(QAbstractItemView* view) { view->installEventFilter(new ListKeys(view)); }

bool ListKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (view == nullptr || event->type() != QEvent::KeyPress || view->model() == nullptr)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QModelIndex current = view->currentIndex();
    // With row 0 current but unselected, the first Down selects row 0 and stops here; the second
    // finds it selected, falls through, and the view moves to row 1.
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
        key->modifiers() == Qt::NoModifier && view->model()->rowCount() > 0 &&
        (!current.isValid() || !view->selectionModel()->isSelected(current))) {
        if (!current.isValid()) current = view->model()->index(0, 0);
        view->setCurrentIndex(current);
        view->selectionModel()->select(
            current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier &&
        view->contextMenuPolicy() == Qt::CustomContextMenu) {
        // visualRect() is in viewport coordinates, which is what this signal carries for a
        // scrolling view.
        QPoint at = current.isValid() ? view->visualRect(current).center() : QPoint(0, 0);
        emit view->customContextMenuRequested(at);
        return true;
    }
    return false;
}

}  // namespace phonewords::app
