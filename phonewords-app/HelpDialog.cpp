/*
 * Shows a fixed page of rich text above a Close button. The constructor builds everything and the
 * page does not change afterwards; text() reads the same page back without its markup.
 */
#include "phonewords-app/HelpDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace phonewords::app {

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("help");
    setWindowTitle(tr("Lurovan Phonewords Help"));
    page_ = new QTextBrowser;
    page_->setObjectName("helpPage");
    page_->setAccessibleName(tr("Help"));
    page_->setOpenExternalLinks(false);
    // The adjacent literals join into one string, so tr() looks the whole page up as a single
    // entry. Changing any sentence changes that key, and a translation made for the old text no
    // longer matches. The page also describes shortcuts and ranking that are implemented
    // elsewhere, so it has to be edited along with them.
    page_->setHtml(
        tr("<h3>Spell</h3>"
           "<p>Type a phone number in any format (1-800-356-9377, +44 20 7946 0958, or with "
           "letters). The ways to write it with words show as you type, best first, with the "
           "count of all of them. The kept part, such as the country and area code, stays in "
           "digits; the options on the right change what is kept, how many words a spelling may "
           "have, and the region of numbers without a country code. Under the list, the keys of "
           "the chosen result show which letter of each key it uses. <b>Add word</b> puts a word "
           "of your own into your dictionaries.</p>"
           "<h3>Read</h3>"
           "<p>Type a phoneword (1-800-GOT-JUNK) to get the digits to dial, written as the number "
           "is written. Letters past the number's length are not dialled, and are marked. The "
           "other words on the same digits are listed below.</p>"
           "<h3>Rank a list</h3>"
           "<p>Open a list of numbers (a CSV or text file) to rank every number by its best "
           "phoneword, filter the table, and export it as CSV.</p>"
           "<h3>How the results are ranked</h3>"
           "<p>Each spelling gets a score made of parts: how many of the digits its words "
           "spell, how common the words are, how few of them it needs, and whether they keep "
           "to the number's own groups. The highest score comes first; under each result, a "
           "line says in words why it ranks where it does, and the keys below the list show "
           "which letter of each key the chosen result uses.</p>"
           "<h3>Keys</h3>"
           "<p>Alt with the underlined letter moves to a tab or field; Down moves from the field "
           "into the results; Ctrl+C copies the chosen phoneword; Shift+F10 or the Menu key opens "
           "a result's menu; Ctrl+D adds a word; F1 shows this page.</p>"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close the help"));
    // The Close button has the reject role, so its click arrives as rejected and the dialog needs
    // no accepted connection.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The layout makes the dialog the parent of the page and the buttons, which are then deleted
    // with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_);
    layout->addWidget(buttons);
    // Only the starting size: the user can resize the dialog, and the browser scrolls when the
    // text does not fit.
    resize(520, 520);
}

// Tags are gone and entities decoded here, and the wording is that of the language in use at
// construction.
QString HelpDialog::text() const { return page_->toPlainText(); }

}  // namespace phonewords::app
