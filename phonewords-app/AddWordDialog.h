#pragma once

// Asks for a word to add to the user's dictionaries: letters a to z, one to
// ten of them, as the phoneword search uses them.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace phonewords::app {

class AddWordDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AddWordDialog(QWidget* parent = nullptr);

    // The word in lower case.
    QString word() const;
    QLineEdit* wordField() const { return word_; }

  private:
    void check();

    QLineEdit* word_;
    QLabel* hint_;
    QDialogButtonBox* buttons_;
};

}  // namespace phonewords::app
