/*
 * Shows the shortlist as a table with buttons to remove and export, holding no copy of the data
 * beyond the cell texts. removeCurrent and chooseExport act on the shared Shortlist and then call
 * refresh, which fills the table again from entries() and sets the buttons and the status line.
 * Table rows stand in the order of the entries, so a row number serves directly as the index for
 * Shortlist::remove.
 */
#include "phonewords-app/ShortlistTab.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "phonewords-app/FolderName.h"
#include "phonewords-app/Shortlist.h"

namespace phonewords::app {

ShortlistTab::ShortlistTab(Shortlist& shortlist, QWidget* parent)
    : QWidget(parent), shortlist_(shortlist) {
    table_ = new QTableWidget(0, 3);
    table_->setObjectName("shortlistTable");
    table_->setAccessibleName(tr("Starred phonewords"));
    table_->setHorizontalHeaderLabels({tr("Phoneword"), tr("Number"), tr("Starred in")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next widget instead of from cell to cell, so the keyboard can leave
    // the table.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* removeKey = new QAction(table_);
    removeKey->setShortcut(QKeySequence::Delete);
    // Delete acts only while the table itself has the focus. The action does not depend on the
    // Remove button being enabled; in an empty table the current row is -1, which
    // Shortlist::remove ignores.
    removeKey->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(removeKey);
    connect(removeKey, &QAction::triggered, this, &ShortlistTab::removeCurrent);

    remove_ = new QPushButton(tr("Remo&ve"));
    remove_->setObjectName("removeStar");
    remove_->setAccessibleName(tr("Remove the phoneword from the shortlist"));
    export_ = new QPushButton(tr("E&xport CSV…"));
    export_->setObjectName("exportShortlist");
    export_->setAccessibleName(tr("Export the shortlist as CSV"));
    status_ = new QLabel;
    status_->setObjectName("shortlistStatus");
    status_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove_);
    buttons->addWidget(export_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
    connect(remove_, &QPushButton::clicked, this, &ShortlistTab::removeCurrent);
    connect(export_, &QPushButton::clicked, this, &ShortlistTab::chooseExport);
    // Has to come after all the widgets exist, as refresh uses the table, both buttons and the
    // status label.
    refresh();
}

QString ShortlistTab::status() const { return status_->text(); }

void ShortlistTab::refresh(const QString& message) {
    const QList<ShortlistEntry>& entries = shortlist_.entries();
    // Read before the row count changes, because removing rows can move the current cell.
    int current = table_->currentRow();
    table_->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < entries.size(); ++r) {
        const ShortlistEntry& entry = entries[r];
        // The table owns its items and deletes the one that setItem replaces. The phoneword comes
        // first here, while the CSV file starts with the number.
        table_->setItem(r, 0, new QTableWidgetItem(entry.phoneword));
        table_->setItem(r, 1, new QTableWidgetItem(entry.number));
        table_->setItem(r, 2, new QTableWidgetItem(entry.from));
    }
    // Keeps the selection near where it was: with the last of 5 rows removed, current is 4 and is
    // clamped to 3; with no current row, -1 becomes 0. An empty list is left out because
    // std::clamp needs a lower bound that is not above the upper one.
    if (!entries.isEmpty())
        table_->setCurrentCell(std::clamp(current, 0, table_->rowCount() - 1), 0);
    remove_->setEnabled(!entries.isEmpty());
    export_->setEnabled(!entries.isEmpty());
    // A message wins over the hint for an empty list, and that over the count. It stays until the
    // next refresh.
    status_->setText(!message.isEmpty() ? message
                     : entries.isEmpty()
                         ? tr("Star a phoneword in Spell or in a ranked list (Ctrl+B) to keep it "
                              "here.")
                         : tr("%n starred, kept in %1.", "", static_cast<int>(entries.size()))
                               .arg(FolderName(shortlist_.path())));
}

void ShortlistTab::removeCurrent() {
    QString error;
    if (!shortlist_.remove(table_->currentRow(), &error)) {
        // Shortlist::remove has put the entry back, so the table shows it again, with the reason
        // below, before the message box blocks.
        refresh(error);
        QMessageBox::warning(this, tr("Lurovan Phonewords"), error);
        return;
    }
    refresh();
}

void ShortlistTab::chooseExport() {
    // The slot is public and can be called while the button is disabled.
    if (shortlist_.entries().isEmpty()) return;
    QString path = QFileDialog::getSaveFileName(this, tr("Export the Shortlist"),
                                                QDir::current().filePath("shortlist.csv"),
                                                tr("CSV files (*.csv)"));
    window()->activateWindow();
    // An empty path means the dialog was cancelled; the status line then stays as it was.
    if (path.isEmpty()) return;
    QString error;
    if (!shortlist_.exportCsv(path, &error)) {
        refresh(error);
        QMessageBox::warning(this, tr("Lurovan Phonewords"), error);
        return;
    }
    refresh(tr("The shortlist was written to %1.").arg(FolderName(path)));
}

}  // namespace phonewords::app
