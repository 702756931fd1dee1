/*
 * Shows a message in a label and passes it to assistive technologies through Qt's accessibility
 * layer. A factory gives the label an accessible object whose name is the label's current text.
 * announce() sets the text before it sends its events, so a client that asks for the name on
 * hearing one gets the new message.
 */
#include "phonewords-app/StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace phonewords::app {
namespace {

class StatusLineAccessible : public QAccessibleWidget {
  public:
    explicit StatusLineAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Matches the full class name with its namespaces, as the meta-object gives it; null leaves other
// classes to other factories.
QAccessibleInterface* StatusLineFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("phonewords::app::StatusLine") && object->isWidgetType())
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // A local static, so further labels do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(StatusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName("status");
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void StatusLine::announce(const QString& message) {
    setText(message);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace phonewords::app
