#pragma once

// The clear button Qt puts into a line edit (setClearButtonEnabled) has no
// name of its own, so a screen reader announces a nameless button.

class QLineEdit;
class QString;

namespace phonewords::app {

// Names the clear button of `field`, for screen readers and as its tooltip.
void NameClearButton(QLineEdit* field, const QString& name);

}  // namespace phonewords::app
