/*
 * Gives the region combo box its own accessibility interface, which reports the shown text as the
 * value and leaves the rest of the texts to QAccessibleWidget. The first box constructed installs
 * the factory for the whole application, and Qt then asks it when it needs an interface for an
 * object.
 */
#include "phonewords-app/RegionBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace phonewords::app {
namespace {

class RegionBoxAccessible : public QAccessibleWidget {
  public:
    explicit RegionBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The list of regions, as Qt's own combo box gives it, so that a screen
    // reader finds the chosen one selected in it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        // Qt keeps the view's interface, so the caller must not delete it; indexOfChild() has to
        // agree with the index used here.
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface* RegionBoxFactory(const QString& className, QObject* object) {
    // Qt passes the class name with its namespace, so this string must follow any renaming. Null
    // for other classes lets Qt go on to its other factories.
    if (className == QLatin1String("phonewords::app::RegionBox") && object->isWidgetType())
        return new RegionBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

}  // namespace

RegionBox::RegionBox(QWidget* parent) : QComboBox(parent) {
    // The initialiser of a local static runs once, so further boxes do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(RegionBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace phonewords::app
