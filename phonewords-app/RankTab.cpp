#include "phonewords-app/RankTab.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/ListRanker.h"
#include "phonewords-app/NumberList.h"
#include "phonewords-app/RankFilterModel.h"
#include "phonewords-app/RankJob.h"
#include "phonewords-app/RankTableModel.h"

namespace phonewords_app {
namespace {

// A list file larger than this is not a list of numbers.
constexpr qint64 kMaxListBytes = 64 * 1024 * 1024;

}  // namespace

RankTab::RankTab(QWidget* parent) : QWidget(parent), threads_(ListRanker::DefaultThreads()) {
    open_ = new QPushButton(tr("Open &list…"));
    open_->setObjectName("openList");
    open_->setAccessibleName(tr("Open a list of numbers"));
    export_ = new QPushButton(tr("E&xport CSV…"));
    export_->setObjectName("exportCsv");
    export_->setAccessibleName(tr("Export the table as CSV"));
    progress_ = new QProgressBar;
    progress_->setObjectName("progress");
    progress_->setAccessibleName(tr("Ranking progress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(tr("%v of %m"));
    cancel_ = new QPushButton(tr("&Cancel"));
    cancel_->setObjectName("cancelRanking");
    cancel_->setAccessibleName(tr("Cancel the ranking"));

    filterText_ = new QLineEdit;
    filterText_->setObjectName("filter");
    filterText_->setAccessibleName(tr("Show only rows containing"));
    filterText_->setPlaceholderText(tr("Number, phoneword or word"));
    filterText_->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(tr("Fil&ter:"));
    filterLabel->setBuddy(filterText_);
    fullOnly_ = new QCheckBox(tr("Only numbers spelled in f&ull"));
    fullOnly_->setObjectName("fullOnly");
    fullOnly_->setAccessibleName(tr("Only numbers whose best phoneword spells every digit"));

    model_ = new RankTableModel(this);
    filter_ = new RankFilterModel(this);
    filter_->setSourceModel(model_);
    table_ = new QTableView;
    table_->setObjectName("rankTable");
    table_->setAccessibleName(tr("Ranked numbers"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(RankTableModel::kRank, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setSectionResizeMode(RankTableModel::kWords, QHeaderView::Stretch);
    table_->setWordWrap(false);
    // Widths for what the columns hold, from the font: measuring the rows
    // themselves would cost a pass over a list of any length.
    QFontMetrics metrics(table_->font());
    auto width = [&](const char* sample) { return metrics.horizontalAdvance(sample) + 16; };
    table_->setColumnWidth(RankTableModel::kRank, width("100,000"));
    table_->setColumnWidth(RankTableModel::kNumber, width("+1 800-356-9377"));
    table_->setColumnWidth(RankTableModel::kPhoneword, width("+1 800-FLOWERS-00"));
    table_->setColumnWidth(RankTableModel::kCovered, width("15 of 15"));
    table_->setColumnWidth(RankTableModel::kSpellings, width("Spellings"));
    status_ =
        new QLabel(tr("Open a text or CSV file of phone numbers to rank them by their best "
                      "phoneword."));
    status_->setObjectName("rankStatus");
    status_->setAccessibleDescription(tr("Ranking status"));
    status_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(open_);
    top->addWidget(export_);
    top->addWidget(progress_, 1);
    top->addWidget(cancel_);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterText_, 1);
    filterRow->addWidget(fullOnly_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(filterRow);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    job_ = new RankJob(this);
    connect(job_, &RankJob::progress, this, [this](qsizetype done, qsizetype total) {
        progress_->setRange(0, static_cast<int>(std::max<qsizetype>(total, 1)));
        progress_->setValue(static_cast<int>(done));
    });
    connect(job_, &RankJob::finished, this, &RankTab::ended);
    connect(open_, &QPushButton::clicked, this, &RankTab::chooseList);
    connect(export_, &QPushButton::clicked, this, &RankTab::chooseExport);
    connect(cancel_, &QPushButton::clicked, this, &RankTab::cancel);
    connect(filterText_, &QLineEdit::textChanged, filter_, &RankFilterModel::setText);
    connect(fullOnly_, &QCheckBox::toggled, filter_, &RankFilterModel::setFullOnly);
    updateButtons();
}

RankTab::~RankTab() = default;

void RankTab::setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError) {
    engine_ = std::move(engine);
    loadError_ = loadError;
    updateButtons();
}

bool RankTab::running() const { return job_->running(); }

QString RankTab::status() const { return status_->text(); }

void RankTab::updateButtons() {
    bool running = job_->running();
    open_->setEnabled(!running && engine_ != nullptr);
    export_->setEnabled(!running && model_->rowCount() > 0);
    cancel_->setEnabled(running);
}

void RankTab::chooseList() {
    if (!open_->isEnabled()) return;  // the menu's Open List, while a ranking runs
    QString path =
        QFileDialog::getOpenFileName(this, tr("Open a List of Numbers"), {},
                                     tr("Lists of numbers (*.txt *.csv);;All files (*)"));
    if (!path.isEmpty()) openList(path);
}

bool RankTab::openList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(tr("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > kMaxListBytes) {
        showError(tr("%1 is too large for a list of numbers.").arg(path));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        showError(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    NumberList list = ReadNumberList(std::string_view(bytes.constData(), bytes.size()));
    if (list.numbers.empty()) {
        showError(tr("%1 holds no phone numbers.").arg(path));
        return false;
    }
    QStringList numbers;
    numbers.reserve(static_cast<qsizetype>(list.numbers.size()));
    for (const std::string& number : list.numbers) numbers << QString::fromStdString(number);
    return start(numbers, QFileInfo(path).fileName(), list.skippedRows);
}

void RankTab::rank(const QStringList& numbers, const QString& listName) {
    start(numbers, listName, 0);
}

bool RankTab::start(const QStringList& numbers, const QString& listName, std::size_t skipped) {
    if (job_->running()) return false;
    if (engine_ == nullptr) {
        showError(loadError_);
        return false;
    }
    listName_ = listName;
    skipped_ = skipped;
    model_->setRows({});
    if (!job_->start(numbers, choices_, engine_, threads_)) return false;
    status_->setText(
        tr("Ranking %1 numbers of %2…").arg(QLocale().toString(numbers.size()), listName_));
    updateButtons();
    return true;
}

void RankTab::cancel() { job_->cancel(); }

void RankTab::ended(const QList<RankRow>& rows, bool cancelled) {
    model_->setRows(rows);
    qsizetype ranked =
        std::count_if(rows.begin(), rows.end(), [](const RankRow& row) { return row.rank > 0; });
    QString text =
        cancelled ? tr("Cancelled: %1 numbers of %2 ranked before it stopped.")
                        .arg(QLocale().toString(rows.size()), listName_)
                  : tr("%1 numbers of %2 ranked.").arg(QLocale().toString(rows.size()), listName_);
    if (ranked < rows.size()) {
        text += tr(" %1 have no phoneword.").arg(QLocale().toString(rows.size() - ranked));
    }
    if (skipped_ > 0) {
        text += tr(" %1 lines without a number were skipped.")
                    .arg(QLocale().toString(static_cast<qulonglong>(skipped_)));
    }
    status_->setText(text);
    updateButtons();
    emit rankingEnded();
}

void RankTab::chooseExport() {
    if (!export_->isEnabled()) return;  // the menu's Export CSV, with nothing to export
    QString path = QFileDialog::getSaveFileName(this, tr("Export the Ranked Numbers"),
                                                "ranked-numbers.csv", tr("CSV files (*.csv)"));
    if (!path.isEmpty()) exportCsv(path);
}

bool RankTab::exportCsv(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showError(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    std::vector<std::string> header;
    for (int c = 0; c < RankTableModel::kColumnCount; ++c) {
        header.push_back(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    std::string text = CsvLine(header);
    for (int r = 0; r < filter_->rowCount(); ++r) {
        const RankRow& row = model_->rows()[filter_->mapToSource(filter_->index(r, 0)).row()];
        text += CsvLine({row.rank > 0 ? std::to_string(row.rank) : std::string(),
                         row.number.toStdString(), row.phoneword.toStdString(),
                         row.words.toStdString(), RankTableModel::CoveredText(row).toStdString(),
                         row.failed ? std::string() : std::to_string(row.spellings)});
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        showError(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    status_->setText(
        tr("%1 rows written to %2.").arg(QLocale().toString(filter_->rowCount()), path));
    return true;
}

void RankTab::showError(const QString& message) {
    status_->setText(message);
    QMessageBox::warning(this, tr("Lurovan Phonewords"), message);
}

}  // namespace phonewords_app
