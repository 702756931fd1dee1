/*
 * Asks for one word in a small form whose Add button follows the state of the field. The
 * constructor builds and connects the widgets, and from then on each text change runs check(). The
 * field itself limits length and letters, so word() only has to lower the case.
 */
#include "phonewords-app/AddWordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "dictionary/DictionaryFiles.h"

using dictionary::kMaxWordLength;

namespace phonewords::app {

AddWordDialog::AddWordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Add a Word"));
    word_ = new QLineEdit;
    word_->setObjectName("newWord");
    word_->setAccessibleName(tr("Word to add"));
    word_->setMaxLength(static_cast<int>(kMaxWordLength));
    word_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), word_));
    auto* label = new QLabel(tr("&Word:"));
    label->setBuddy(word_);
    hint_ = new QLabel(tr("Letters a to z, up to %1 of them. The word goes into the "
                          "dictionary of its length and counts as a common word.")
                           .arg(kMaxWordLength));
    hint_->setWordWrap(true);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("&Add"));
    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(tr("Add the word"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(word_, &QLineEdit::textChanged, this, &AddWordDialog::check);

    // Adding the rows makes the dialog the parent of the widgets created without one, so it
    // deletes them.
    auto* layout = new QFormLayout(this);
    layout->addRow(label, word_);
    layout->addRow(hint_);
    layout->addRow(buttons_);
    // No textChanged has fired yet, so this call is what disables Add while the field is still
    // empty.
    check();
}

QString AddWordDialog::word() const { return word_->text().toLower(); }

// The validator's pattern also matches empty text, so emptiness has to be ruled out here.
void AddWordDialog::check() {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!word_->text().isEmpty());
}

}  // namespace phonewords::app
