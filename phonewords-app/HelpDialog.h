#pragma once

// The window's short help page (F1): what each tab does, and how the
// results are ranked.

#include <QDialog>

class QTextBrowser;

namespace phonewords::app {

class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HelpDialog(QWidget* parent = nullptr);

    QString text() const;

  private:
    QTextBrowser* page_;
};

}  // namespace phonewords::app
