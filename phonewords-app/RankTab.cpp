/*
 * Turns a file, pasted text or a list of strings into a NumberList, has it ranked in the
 * background and shows the rows in a table that can be sorted, filtered, copied and exported. The
 * ways in meet in start, which hands the numbers to the job and clears the table; ended fills it
 * again when the job reports its rows. Rows are known by their place in model_, while the table
 * speaks of places in filter_, so the code maps between the two wherever they meet. What the user
 * may do at a given moment is settled in updateButtons, and several handlers read it back from the
 * buttons.
 */
#include "phonewords-app/RankTab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "phonewords-app/ListRanker.h"
#include "phonewords-app/RankExport.h"
#include "phonewords-app/RankExportDialog.h"
#include "phonewords-app/RankFilterModel.h"
#include "phonewords-app/RankJob.h"
#include "phonewords-app/RankSkippedDialog.h"
#include "phonewords-app/RankTableModel.h"

namespace phonewords::app {
namespace {

// A list file larger than this is not a list of numbers.
constexpr qint64 kMaxListBytes = 64 * 1024 * 1024;

QString Count(std::size_t n) { return QLocale().toString(static_cast<qulonglong>(n)); }

// Gives the first local file among the URLs; further files of the same drop are passed over. An
// empty result tells eventFilter that the drag is not one for this tab.
QString LocalFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

RankTab::RankTab(QWidget* parent) : QWidget(parent), threads_(ListRanker::DefaultThreads()) {
    open_ = new QPushButton(tr("Open &list…"));
    open_->setObjectName("openList");
    open_->setAccessibleName(tr("Open a list of numbers"));
    paste_ = new QPushButton(tr("Paste nu&mbers"));
    paste_->setObjectName("pasteList");
    paste_->setAccessibleName(tr("Rank the numbers on the clipboard"));
    export_ = new QPushButton(tr("E&xport CSV…"));
    export_->setObjectName("exportCsv");
    export_->setAccessibleName(tr("Export the table as CSV"));
    progress_ = new QProgressBar;
    progress_->setObjectName("progress");
    progress_->setAccessibleName(tr("Ranking progress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);  // nothing to say before a list is opened
    progress_->setFormat(tr("%v of %m"));
    cancel_ = new QPushButton(tr("&Cancel"));
    cancel_->setObjectName("cancelRanking");
    cancel_->setAccessibleName(tr("Cancel the ranking"));

    column_ = new QComboBox;
    column_->setObjectName("numberColumn");
    column_->setAccessibleName(tr("Column the numbers are read from"));
    column_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    columnLabel_ = new QLabel(tr("Num&bers from:"));
    columnLabel_->setBuddy(column_);
    columnNote_ = new QLabel;
    columnNote_->setObjectName("columnNote");
    columnNote_->setWordWrap(true);

    filterText_ = new QLineEdit;
    filterText_->setObjectName("filter");
    filterText_->setAccessibleName(tr("Show only rows containing"));
    filterText_->setPlaceholderText(tr("Number, phoneword or word"));
    filterText_->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(tr("Filte&r:"));
    filterLabel->setBuddy(filterText_);
    fullOnly_ = new QCheckBox(tr("Only numbers spelled in f&ull"));
    fullOnly_->setObjectName("fullOnly");
    fullOnly_->setAccessibleName(tr("Only numbers whose best phoneword spells every digit"));
    shown_ = new QLabel;
    shown_->setObjectName("shownCount");

    staleBar_ = new QWidget;
    staleBar_->setObjectName("staleBar");
    auto* staleText = new QLabel(tr("This ranking was made with other options."));
    auto* again = new QPushButton(tr("Rank again (F5)"));
    again->setObjectName("rankAgain");
    auto* staleLayout = new QHBoxLayout(staleBar_);
    staleLayout->setContentsMargins(0, 0, 0, 0);
    staleLayout->addWidget(staleText, 1);
    staleLayout->addWidget(again);
    staleBar_->hide();
    // F5 works wherever the focus is inside the tab. The stale test makes the key do nothing while
    // the ranking shown still fits the options, as the bar with the button is hidden then.
    auto* againKey = new QAction(this);
    againKey->setShortcut(Qt::Key_F5);
    againKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(againKey);
    connect(againKey, &QAction::triggered, this, [this] {
        if (stale()) rankAgain();
    });
    connect(again, &QPushButton::clicked, this, &RankTab::rankAgain);

    model_ = new RankTableModel(this);
    filter_ = new RankFilterModel(this);
    filter_->setSourceModel(model_);
    table_ = new QTableView;
    table_->setObjectName("rankTable");
    table_->setAccessibleName(tr("Ranked numbers"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Turning sorting on sorts at once by whatever the header's indicator says; this call makes it
    // the rank, best first.
    table_->sortByColumn(RankTableModel::kRank, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setWordWrap(false);
    // Both are watched because their events differ: key presses and font changes reach the table,
    // resizes of the area that holds the cells reach its viewport.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    fitColumns();

    // These shortcuts fire only while the table itself has the focus, so that Ctrl+C in the filter
    // field still copies the field's text.
    auto tableAction = [this](const QString& text, QKeySequence key, auto slot) {
        auto* action = new QAction(text, table_);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        table_->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    tableAction(tr("&Copy number and phoneword"), QKeySequence::Copy, &RankTab::copyRows);
    tableAction(tr("S&tar"), QKeySequence(Qt::CTRL | Qt::Key_B), &RankTab::starRows);
    // The keyboard's ways to the context menu. It opens over the current cell, or near the top
    // left corner when there is none.
    for (QKeySequence key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        tableAction({}, key, [this] {
            QModelIndex current = table_->currentIndex();
            QPoint at = current.isValid() ? table_->visualRect(current).center() : QPoint(4, 4);
            showContextMenu(at);
        });
    }
    auto* pasteKey = new QAction(this);
    pasteKey->setShortcut(QKeySequence::Paste);
    pasteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(pasteKey);  // the filter field takes its own Ctrl+V first
    connect(pasteKey, &QAction::triggered, this, &RankTab::pasteList);

    status_ =
        new QLabel(tr("Open a text or CSV file of phone numbers, paste them or drop a "
                      "file here to rank them by their best phoneword."));
    status_->setObjectName("rankStatus");
    status_->setAccessibleDescription(tr("Ranking status"));
    status_->setWordWrap(true);
    skipped_ = new QPushButton(tr("Skipped rows…"));
    skipped_->setObjectName("showSkipped");
    skipped_->setAccessibleName(tr("Show the rows that were not ranked and why"));
    skipped_->hide();
    recent_ = new QMenu(tr("Recent &Lists"), this);
    recent_->setObjectName("recentLists");

    auto* top = new QHBoxLayout;
    top->addWidget(open_);
    top->addWidget(paste_);
    top->addWidget(export_);
    top->addWidget(progress_, 1);
    top->addWidget(cancel_);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(columnLabel_);
    columnRow->addWidget(column_);
    columnRow->addWidget(columnNote_, 1);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterText_, 1);
    filterRow->addWidget(fullOnly_);
    filterRow->addWidget(shown_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(skipped_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columnRow);
    layout->addLayout(filterRow);
    layout->addWidget(staleBar_);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);

    job_ = new RankJob(this);
    connect(job_, &RankJob::progress, this, [this](qsizetype done, qsizetype total) {
        progress_->setTextVisible(true);
        // The upper end is at least 1: with a range of 0 to 0 a QProgressBar shows its endless
        // busy animation.
        progress_->setRange(0, static_cast<int>(std::max<qsizetype>(total, 1)));
        progress_->setValue(static_cast<int>(done));
    });
    connect(job_, &RankJob::finished, this, &RankTab::ended);
    connect(open_, &QPushButton::clicked, this, &RankTab::chooseList);
    connect(paste_, &QPushButton::clicked, this, &RankTab::pasteList);
    connect(export_, &QPushButton::clicked, this, &RankTab::chooseExport);
    connect(cancel_, &QPushButton::clicked, this, &RankTab::cancel);
    connect(skipped_, &QPushButton::clicked, this, &RankTab::showSkipped);
    connect(column_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box is emptied, and settingColumn_ is set while
        // updateColumnChoice fills it; neither is a choice by the user, so neither may start a
        // ranking.
        if (!settingColumn_ && index >= 0) useColumn(index);
    });
    connect(filterText_, &QLineEdit::textChanged, filter_, &RankFilterModel::setText);
    connect(fullOnly_, &QCheckBox::toggled, filter_, &RankFilterModel::setFullOnly);
    connect(filter_, &RankFilterModel::shownChanged, this, &RankTab::updateShown);
    // Connected after setModel, which gives the view a new selection model. An invalid index is
    // ignored on purpose: when the current row goes from view, currentSource_ still remembers it,
    // and updateShown can make it current again later.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) currentSource_ = filter_->mapToSource(current).row();
            });
    connect(table_, &QTableView::doubleClicked, this, &RankTab::openCurrentInSpell);
    connect(table_, &QWidget::customContextMenuRequested, this, &RankTab::showContextMenu);
    // Last, because these two touch the widgets, model_ and job_, which must all exist by now.
    updateColumnChoice();
    updateButtons();
}

RankTab::~RankTab() = default;

// A null engine leaves opening and pasting disabled. The error text is kept for start, which shows
// it if a ranking is asked for all the same.
void RankTab::setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError) {
    engine_ = std::move(engine);
    loadError_ = loadError;
    updateButtons();
}

// The bar follows the comparison both ways: going back to the options the ranking was made with
// hides it again.
void RankTab::setChoices(const SpellChoices& choices) {
    choices_ = choices;
    staleBar_->setVisible(stale());
}

void RankTab::setSettings(QSettings* settings) {
    settings_ = settings;
    fillRecent();
}

// Drops on the window are handled in eventFilter, which takes a watched object that is neither the
// table nor its viewport for such a window.
void RankTab::acceptDropsOn(QWidget* window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool RankTab::running() const { return job_->running(); }

// Options changed during a ranking do not count as stale until it ends; ended then calls
// updateButtons, which shows the bar. Before the first ranking there is nothing to compare with.
bool RankTab::stale() const {
    return !job_->running() && rankedWith_.has_value() && *rankedWith_ != choices_;
}

QString RankTab::status() const { return status_->text(); }

QString RankTab::shownText() const { return shown_->isHidden() ? QString() : shown_->text(); }

QString RankTab::lastFolder() const {
    return settings_ == nullptr ? QString() : settings_->value("rank/folder").toString();
}

QStringList RankTab::recentLists() const {
    return settings_ == nullptr ? QStringList() : settings_->value("rank/recent").toStringList();
}

// To be called after a change of engine, list, rows or job. More than looks hang on it:
// chooseList, pasteList, chooseExport, the context menu and the drop handling ask these widgets
// whether they may act, since menus, shortcuts and drops get past a disabled button.
void RankTab::updateButtons() {
    bool running = job_->running();
    open_->setEnabled(!running && engine_ != nullptr);
    paste_->setEnabled(!running && engine_ != nullptr);
    recent_->setEnabled(!running && engine_ != nullptr);
    export_->setEnabled(!running && model_->rowCount() > 0);
    cancel_->setEnabled(running);
    column_->setEnabled(!running);
    staleBar_->setVisible(stale());
    skipped_->setVisible(!running && list_ != nullptr && !list_->skipped.empty());
}

void RankTab::updateColumnChoice() {
    bool several = list_ != nullptr && list_->columns.size() > 1;
    columnLabel_->setVisible(several);
    column_->setVisible(several);
    columnNote_->setVisible(several);
    if (!several) {
        columnNote_->clear();
        return;
    }
    // Emptying the box, adding the first item and setting the index all emit currentIndexChanged.
    // Without this flag, filling the box would call useColumn and try to start a ranking.
    settingColumn_ = true;
    column_->clear();
    for (const std::string& name : list_->columns) column_->addItem(QString::fromStdString(name));
    column_->setCurrentIndex(static_cast<int>(list_->numberColumn));
    settingColumn_ = false;
    QString name = QString::fromStdString(list_->columns[list_->numberColumn]);
    columnNote_->setText(
        list_->columnGuessed
            ? tr("No header names the numbers' column: '%1' was taken, as most of its fields are "
                 "phone numbers. Choose another if it is not the right one.")
                  .arg(name)
            : tr("The header names '%1' as the numbers' column.").arg(name));
}

void RankTab::fitColumns() {
    // Each column as wide as what it holds, as far as the rows in view and a
    // sample of the rest show it; spreadColumns shares out the width.
    QHeaderView* header = table_->horizontalHeader();
    header->setResizeContentsPrecision(500);
    // fitted_ keeps the widths the contents ask for, apart from those on screen. spreadColumns
    // starts from them each time, so a column squeezed in a narrow window gets its width back when
    // the window grows.
    fitted_.assign(RankTableModel::kColumnCount, 0);
    for (int c = 0; c < RankTableModel::kColumnCount; ++c) {
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        table_->resizeColumnToContents(c);  // the rows' and the header's widths
        fitted_[static_cast<std::size_t>(c)] = table_->columnWidth(c);
    }
    spreadColumns();
}

void RankTab::spreadColumns() {
    // The viewport is watched before the first fitColumns, so a resize can arrive while there are
    // no widths yet.
    if (fitted_.empty()) return;
    // The width left over goes to the phoneword; short of width, the words
    // give way first, down to their header, so that the number and the
    // phoneword are never cut while they can be shown whole.
    std::vector<int> widths = fitted_;
    int spare = table_->viewport()->width();
    for (int width : widths) spare -= width;
    auto& phoneword = widths[RankTableModel::kPhoneword];
    auto& words = widths[RankTableModel::kWords];
    // With a viewport of 800 and fitted widths of 700 in total, the phoneword gains 100. With 900
    // in total and 300 of it for the words, they shrink to 200; if their header needs 250 they
    // stop there, and the table is 50 wider than its viewport.
    if (spare >= 0) {
        phoneword += spare;
    } else {
        int least = table_->horizontalHeader()->sectionSizeHint(RankTableModel::kWords);
        words = std::max(least, words + spare);
    }
    for (int c = 0; c < RankTableModel::kColumnCount; ++c) {
        table_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
}

// Runs whenever the filter model reports other rows. It shows the count while a filter is on and
// there are rows to filter, then puts the current row back.
void RankTab::updateShown() {
    bool filtering = filter_->filtering() && model_->rowCount() > 0;
    shown_->setVisible(filtering);
    if (filtering) {
        shown_->setText(tr("%1 of %2 shown")
                            .arg(QLocale().toString(filter_->rowCount()),
                                 QLocale().toString(filter_->totalRows())));
    }
    // The current row stays current, and in view, when it is still shown.
    QModelIndex current = currentSource_ >= 0
                              ? filter_->mapFromSource(model_->index(currentSource_, 0))
                              : QModelIndex();
    // A currentSource_ of -1 means that no row was current since the last start. A row that is
    // merely filtered out keeps its number, so no other row is made current in its place and it
    // returns when the filter lets it through.
    if (!current.isValid() && currentSource_ < 0 && filter_->rowCount() > 0) {
        current = filter_->index(0, 0);  // a new table: its first row
    }
    if (current.isValid()) {
        // This reaches the currentRowChanged handler, which stores the row in currentSource_; a
        // first row picked above is thereby remembered for the next filter.
        table_->selectionModel()->setCurrentIndex(
            current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollTo(current);
    }
}

void RankTab::chooseList() {
    if (!open_->isEnabled()) return;  // the menu's Open List, while a ranking runs
    QString path =
        QFileDialog::getOpenFileName(this, tr("Open a List of Numbers"), lastFolder(),
                                     tr("Lists of numbers (*.txt *.csv *.tsv);;All files (*)"));
    if (!path.isEmpty()) openList(path);
}

// Until startList is reached a failure leaves the list and table on screen as they were. The
// result tells whether a ranking was started, not whether it has ended.
bool RankTab::openList(const QString& path) {
    if (job_->running()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        forget(path);  // a recent list that is gone
        showError(tr("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Asked before reading, so that a huge file is not pulled into memory first. The limit is
    // 67108864 bytes, and a file of exactly that size still passes.
    if (file.size() > kMaxListBytes) {
        showError(tr("%1 is too large for a list of numbers.").arg(path));
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll gives back whatever it got, even after a failure; without this test a list cut short
    // would be ranked as if it were whole.
    if (file.error() != QFileDevice::NoError) {
        showError(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    NumberList list = ReadNumberList(std::string_view(bytes.constData(), bytes.size()));
    if (list.numbers.empty()) {
        showError(tr("%1 holds no phone numbers.").arg(path));
        return false;
    }
    // Comes after the checks, so that a file without phone numbers does not enter the recent lists
    // or change the folder the dialogs start in.
    remember(path);
    return startList(std::move(list), QFileInfo(path).fileName());
}

void RankTab::rank(const QStringList& numbers, const QString& listName) {
    NumberList list;
    list.columns = {"Number"};
    list.rows.reserve(static_cast<std::size_t>(numbers.size()));
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        list.rows.push_back({static_cast<std::size_t>(i + 1), {numbers[i].toStdString()}});
    }
    PickNumbers(list, 0);
    startList(std::move(list), listName);
}

bool RankTab::rankText(const QString& text, const QString& listName) {
    if (job_->running()) return false;
    QByteArray bytes = text.toUtf8();
    NumberList list = ReadNumberList(std::string_view(bytes.constData(), bytes.size()));
    if (list.numbers.empty()) {
        showError(tr("The text pasted holds no phone numbers."));
        return false;
    }
    return startList(std::move(list), listName);
}

// Reads the numbers of the same list from another column and ranks them anew. It works on a copy:
// if the column holds no numbers, list_ and the ranking shown stay untouched.
bool RankTab::useColumn(int column) {
    if (list_ == nullptr || column < 0 || static_cast<std::size_t>(column) >= list_->columns.size())
        return false;
    NumberList list = *list_;
    PickNumbers(list, static_cast<std::size_t>(column));
    list.columnGuessed = false;
    if (list.numbers.empty()) {
        showError(tr("The column '%1' holds no phone numbers.")
                      .arg(QString::fromStdString(list.columns[static_cast<std::size_t>(column)])));
        updateColumnChoice();  // back to the column shown
        return false;
    }
    return startList(std::move(list), listName_);
}

// Ranks the same numbers with the options as they are now. The list is shared, not read again, so
// changes to its file since then are not seen.
bool RankTab::rankAgain() {
    if (list_ == nullptr) return false;
    return start(list_, listName_);
}

bool RankTab::startList(NumberList list, const QString& listName) {
    // A single column without a header gets a fixed name, the same one that rank gives.
    if (!list.hasHeader && list.columns.size() == 1) list.columns = {"Number"};
    return start(std::make_shared<NumberList>(std::move(list)), listName);
}

// The point where all ways to a ranking meet. The job is started first and the tab's state
// replaced after, so a refusal leaves the old list, name and rows together.
bool RankTab::start(std::shared_ptr<NumberList> list, const QString& listName) {
    if (job_->running()) return false;
    if (engine_ == nullptr) {
        showError(loadError_);
        return false;
    }
    QStringList numbers;
    numbers.reserve(static_cast<qsizetype>(list->numbers.size()));
    for (const std::string& number : list->numbers) numbers << QString::fromStdString(number);
    if (!job_->start(numbers, choices_, engine_, threads_)) return false;
    // From rankAgain and useColumn, listName is listName_ itself; assigning a QString to itself
    // leaves it as it is. The job reports its end from a timer, not from within its start, so
    // ended cannot run before list_ and listName_ are set.
    listName_ = listName;
    list_ = std::move(list);
    // The options the job was given, for stale to compare with later ones.
    rankedWith_ = choices_;
    // Forgets the old row before the rows change: its number would point at an unrelated row of
    // the new ranking. With -1, updateShown takes the first row instead.
    currentSource_ = -1;
    model_->setRows({});
    updateColumnChoice();
    status_->setText(tr("Ranking %1 numbers of %2…").arg(Count(list_->numbers.size()), listName_));
    updateButtons();
    return true;
}

void RankTab::cancel() { job_->cancel(); }

// Takes the rows of a whole or a cancelled ranking. The job has let go of its ranker by now, so
// updateButtons below finds it idle and enables the buttons again.
void RankTab::ended(const QList<RankRow>& rows, bool cancelled) {
    model_->setRows(rows);
    // After setRows, as the widths are measured on what the table holds.
    fitColumns();
    const std::size_t shown = static_cast<std::size_t>(rows.size());
    // Rank 0 marks a row without a phoneword. Of 10 rows with 7 ranked above 0, the text says that
    // 10 were ranked and adds that 3 have no phoneword.
    const std::size_t ranked = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const RankRow& row) { return row.rank > 0; }));
    const std::size_t skipped = list_->skipped.size();
    QString text;
    if (cancelled) {
        text = tr("Cancelled: %1 of %2 numbers of %3 ranked before it stopped.")
                   .arg(Count(shown), Count(list_->numbers.size()), listName_);
    } else if (skipped > 0) {
        text = tr("%1 rows of %2: %3 ranked, %4 skipped.")
                   .arg(Count(list_->rowsRead()), listName_, Count(shown), Count(skipped));
    } else {
        text = tr("%1 numbers of %2 ranked.").arg(Count(shown), listName_);
    }
    if (ranked < shown) {
        const std::size_t none = shown - ranked;
        text +=
            none == 1 ? tr(" 1 has no phoneword.") : tr(" %1 have no phoneword.").arg(Count(none));
    }
    status_->setText(text);
    updateButtons();
    emit rankingEnded();
}

void RankTab::showSkipped() {
    if (list_ == nullptr || list_->skipped.empty()) return;
    RankSkippedDialog dialog(listName_, list_->skipped, this);
    // Blocks until the dialog is closed; the window is then made the active one again.
    dialog.exec();
    activateWindow();
}

QStringList RankTab::exportColumns() const {
    return RankExportColumns(list_ != nullptr ? *list_ : NumberList{});
}

void RankTab::chooseExport() {
    if (!export_->isEnabled()) return;  // the menu's Export CSV, with nothing to export
    RankExportDialog columns(exportColumns(), this);
    if (columns.exec() != QDialog::Accepted) {
        activateWindow();
        return;
    }
    // Starts in the folder of the last list opened, or in the current directory when none is
    // known. The folder chosen here is not stored.
    QString start = QDir(lastFolder().isEmpty() ? QDir::currentPath() : lastFolder())
                        .filePath("ranked-numbers.csv");
    QString path = QFileDialog::getSaveFileName(this, tr("Export the Ranked Numbers"), start,
                                                tr("CSV files (*.csv)"));
    activateWindow();
    if (!path.isEmpty()) exportCsv(path, columns.chosen());
}

// Writes the rows as the table shows them, filtered and sorted. If it shows source rows 4, 0 and 7
// from top to bottom, order is {4, 0, 7}, and the other rows are left out.
bool RankTab::exportCsv(const QString& path, const std::vector<int>& columns) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(filter_->rowCount()));
    for (int r = 0; r < filter_->rowCount(); ++r) {
        order.push_back(filter_->mapToSource(filter_->index(r, 0)).row());
    }
    const std::string text =
        RankExportCsv(list_ != nullptr ? *list_ : NumberList{}, model_->rows(), order, columns);
    // QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing or
    // committing fails, a file already at that path keeps its old contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        showError(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    status_->setText(
        tr("%1 rows written to %2.").arg(QLocale().toString(filter_->rowCount()), path));
    return true;
}

// Gives places in model_->rows(), not in the table. With nothing selected the current row stands
// in, and with no current row either the result is empty.
std::vector<int> RankTab::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.push_back(filter_->mapToSource(index).row());
    }
    if (rows.empty() && table_->currentIndex().isValid()) {
        rows.push_back(filter_->mapToSource(table_->currentIndex()).row());
    }
    // The selection comes in no promised order, so the rows are sorted by their place in the
    // table. If source row 5 is shown above source row 2, the result is 5, 2.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        return filter_->mapFromSource(model_->index(a, 0)).row() <
               filter_->mapFromSource(model_->index(b, 0)).row();
    });
    return rows;
}

void RankTab::copyRows() const {
    QString text;
    for (int r : selectedRows()) {
        const RankRow& row = model_->rows()[r];
        // A tab between the two and a line for each row, so that a spreadsheet takes them as two
        // columns.
        text += row.number + '\t' + row.phoneword + '\n';
    }
    // With no row to copy, the clipboard keeps what it holds.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void RankTab::starRows() {
    for (int r : selectedRows()) {
        const RankRow& row = model_->rows()[r];
        // At rank 0 the phoneword field holds a message instead of a phoneword, which must not be
        // starred.
        if (row.rank > 0) emit starRequested(row.number, row.phoneword);
    }
}

void RankTab::openCurrentInSpell() {
    QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return;
    emit openInSpell(model_->rows()[filter_->mapToSource(current).row()].number);
}

void RankTab::pasteList() {
    // The shortcut arrives here even while the button is disabled, as during a ranking.
    if (!paste_->isEnabled()) return;
    QString text = QApplication::clipboard()->text();
    // The tab asks to be shown only when a ranking has started; otherwise rankText has reported
    // why not.
    if (rankText(text, tr("the pasted list"))) emit wantShown();
}

// `at` is in the viewport's coordinates, as both the view's signal and visualRect give it.
void RankTab::showContextMenu(const QPoint& at) {
    QModelIndex index = table_->indexAt(at);
    // A click on a row outside the selection selects that row alone. One inside it keeps the
    // selection, so with three rows selected, Copy and Star act on all three.
    if (index.isValid() && !table_->selectionModel()->isSelected(index)) {
        table_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QMenu menu(this);
    bool row = table_->currentIndex().isValid();
    menu.addAction(tr("&Open in Spell"), this, &RankTab::openCurrentInSpell)->setEnabled(row);
    QAction* copy = menu.addAction(tr("&Copy number and phoneword"), this, &RankTab::copyRows);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(row);
    QAction* star = menu.addAction(tr("S&tar"), this, &RankTab::starRows);
    star->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    star->setEnabled(row);
    menu.addSeparator();
    menu.addAction(tr("&Paste numbers"), this, &RankTab::pasteList)
        ->setEnabled(paste_->isEnabled());
    menu.addAction(tr("&Skipped rows…"), this, &RankTab::showSkipped)
        ->setEnabled(skipped_->isVisible());
    menu.exec(table_->viewport()->mapToGlobal(at));
}

// Stores absolute paths, so that a list is found again from another working directory and has one
// entry however it was named.
void RankTab::remember(const QString& path) {
    if (settings_ == nullptr) return;
    QString absolute = QFileInfo(path).absoluteFilePath();
    settings_->setValue("rank/folder", QFileInfo(absolute).absolutePath());
    QStringList recent = recentLists();
    // Removed first, so that a list opened again moves to the front instead of appearing twice:
    // with A, B stored, opening B gives B, A.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentLists) recent.removeLast();
    settings_->setValue("rank/recent", recent);
    // Later: this may run from a menu action that fillRecent deletes.
    QMetaObject::invokeMethod(this, &RankTab::fillRecent, Qt::QueuedConnection);
}

void RankTab::forget(const QString& path) {
    if (settings_ == nullptr) return;
    QStringList recent = recentLists();
    // Files that were not opened from the recent lists end here mostly; nothing is written and the
    // menu stays.
    if (recent.removeAll(QFileInfo(path).absoluteFilePath()) == 0) return;
    settings_->setValue("rank/recent", recent);
    // Queued for the same reason as in remember: openList may be running from the very action that
    // fillRecent deletes.
    QMetaObject::invokeMethod(this, &RankTab::fillRecent, Qt::QueuedConnection);
}

void RankTab::fillRecent() {
    recent_->clear();
    const QStringList recent = recentLists();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The path goes in last, so a '%1' or '%2' inside it is not replaced. The handler captures
        // its own copy, as the list it came from is gone when the action is chosen.
        recent_->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this,
                           [this, path] {
                               emit wantShown();
                               openList(path);
                           });
    }
    if (recent.isEmpty()) recent_->addAction(tr("No lists yet"))->setEnabled(false);
}

// Serves the table, its viewport and the windows given to acceptDropsOn. True means that the event
// is used up; the resize and font cases only react and let it go on to its receiver.
bool RankTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) spreadColumns();
    // Another font or style changes how wide the texts are, so the widths are measured anew, not
    // just shared out again.
    if (watched == table_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        fitColumns();
    }
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            openCurrentInSpell();
            return true;
        }
        // The view's own copy takes only the current cell; a row is copied
        // whole even when the shortcut is not delivered (window not active).
        if (key->matches(QKeySequence::Copy)) {
            copyRows();
            return true;
        }
    }
    if (watched != table_ && watched != table_->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // One cast serves both events, as QDragEnterEvent derives from QDragMoveEvent. While
            // Open is disabled the drag is not accepted here.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!LocalFile(drag->mimeData()).isEmpty() && open_->isEnabled()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QString path = LocalFile(drop->mimeData());
            if (!path.isEmpty() && open_->isEnabled()) {
                drop->acceptProposedAction();
                // Sent before the list is read, so that the request to show the tab comes ahead of
                // a possible error message.
                emit wantShown();
                openList(path);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The message box waits for the user; the status line keeps the text to read after it is closed.
void RankTab::showError(const QString& message) {
    status_->setText(message);
    QMessageBox::warning(this, tr("Lurovan Phonewords"), message);
}

}  // namespace phonewords::app
