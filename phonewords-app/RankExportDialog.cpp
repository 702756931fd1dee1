/*
 * Shows a checkable list of column names and gives back the places of the checked ones. Rows are
 * added in the order of the names and not moved here, so a row's number is also its column's
 * place.
 */
#include "phonewords-app/RankExportDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace phonewords::app {

RankExportDialog::RankExportDialog(const QStringList& columns, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Export Columns"));
    list_ = new QListWidget;
    list_->setObjectName("exportColumns");
    list_->setAccessibleName(tr("Columns to export"));
    for (const QString& column : columns) {
        auto* item = new QListWidgetItem(column, list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    list_->setCurrentRow(0);
    auto* label = new QLabel(tr("&Columns to write (Space checks or unchecks one):"));
    label->setBuddy(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export…"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Export is disabled while nothing is checked, because RankExportCsv takes an empty choice to
    // mean all columns. Connected after the items are made, so checking them at the start does not
    // run it.
    connect(list_, &QListWidget::itemChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!chosen().empty());
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    list_->setFocus();
}

std::vector<int> RankExportDialog::chosen() const {
    std::vector<int> columns;
    // With five columns and the second unchecked this gives 0, 2, 3, 4.
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked) columns.push_back(i);
    }
    return columns;
}

}  // namespace phonewords::app
