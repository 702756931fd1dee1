/*
 * Writes the skipped rows into one read-only text box, a line for each in the order given, under a
 * label that counts them.
 */
#include "phonewords-app/RankSkippedDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace phonewords::app {

RankSkippedDialog::RankSkippedDialog(const QString& listName,
                                     const std::vector<SkippedRow>& skipped, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Rows Not Ranked"));
    auto* text = new QPlainTextEdit;
    text->setObjectName("skippedRows");
    text->setReadOnly(true);
    text->setAccessibleName(tr("Rows not ranked, by line"));
    QString lines;
    for (const SkippedRow& row : skipped) {
        // Both values go in with one arg call, which does not look for place markers in the text
        // it puts in: a reason that holds '%2' stays whole.
        lines += tr("Line %1: %2\n")
                     .arg(QLocale().toString(static_cast<qulonglong>(row.line)),
                          QString::fromStdString(row.reason));
    }
    text->setPlainText(lines);
    auto* label =
        new QLabel(tr("%1 rows of %2 were not ranked:")
                       .arg(QLocale().toString(static_cast<qulonglong>(skipped.size())), listName));
    label->setBuddy(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so the box reports it as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    resize(520, 360);
}

}  // namespace phonewords::app
