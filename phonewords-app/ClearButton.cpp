/*
 * Names every tool button found inside a line edit, so the clear button must be enabled before the
 * call.
 */
#include "phonewords-app/ClearButton.h"

#include <QLineEdit>
#include <QToolButton>

namespace phonewords::app {

void NameClearButton(QLineEdit* field, const QString& name) {
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        button->setAccessibleName(name);
        button->setToolTip(name);
    }
}

}  // namespace phonewords::app
