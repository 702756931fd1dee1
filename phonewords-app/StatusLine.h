#pragma once

// The window's status message, told to screen readers as it changes: a
// label whose accessible role is a notification, which announces each new
// message with a name-change event and a show event, as assistive
// technologies expect of a notification.

#include <QLabel>

namespace phonewords::app {

class StatusLine : public QLabel {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows `message` and announces it.
    void announce(const QString& message);
};

}  // namespace phonewords::app
