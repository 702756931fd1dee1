/*
 * Runs the phoneword search for the number typed and shows its results. Typing restarts a timer,
 * whose timeout calls search; search posts the work to runner_, and the outcome comes back through
 * a queued call to showOutcome. generation_ ties the two ends together: it goes up with each
 * change of the text and each search, and an outcome with an older value is dropped. showOutcome
 * fills the model and makes the first row current, and showChosen passes the current row on to the
 * keypad.
 */
#include "phonewords-app/SpellTab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "phonewords-app/ClearButton.h"
#include "phonewords-app/KeypadView.h"
#include "phonewords-app/ListKeys.h"
#include "phonewords-app/SpellExplain.h"
#include "phonewords-app/SpellResultDelegate.h"
#include "phonewords-app/SpellResultsModel.h"

namespace phonewords::app {

SpellTab::SpellTab(QWidget* parent) : QWidget(parent) {
    number_ = new QLineEdit;
    number_->setObjectName("number");
    number_->setAccessibleName(tr("Phone number"));
    number_->setPlaceholderText(tr("A phone number in any format, e.g. 1-800-356-9377"));
    number_->setClearButtonEnabled(true);
    QFont big = number_->font();
    if (big.pointSizeF() > 0) big.setPointSizeF(big.pointSizeF() * 1.4);
    number_->setFont(big);
    // Lets eventFilter see the keys typed in the field before the field does.
    number_->installEventFilter(this);
    NameClearButton(number_, tr("Clear the phone number"));
    auto* numberLabel = new QLabel(tr("&Number:"));
    numberLabel->setBuddy(number_);

    summary_ = new QLabel;
    summary_->setObjectName("summary");
    summary_->setAccessibleDescription(
        tr("How many spellings there are, and the part kept as digits"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setWordWrap(true);

    emptyState_ = new QLabel;
    emptyState_->setObjectName("spellState");
    emptyState_->setWordWrap(true);
    emptyState_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model_ = new SpellResultsModel(this);
    results_ = new QListView;
    results_->setObjectName("results");
    results_->setAccessibleName(tr("Phonewords, best first"));
    results_->setModel(model_);
    results_->setItemDelegate(new SpellResultDelegate(results_));
    // Lets the view take one size for all rows, which holds because the delegate's sizeHint does
    // not look at the index.
    results_->setUniformItemSizes(true);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setContextMenuPolicy(Qt::CustomContextMenu);
    ListKeys::Install(results_);
    keypad_ = new KeypadView;
    auto* resultsLabel = new QLabel(tr("&Results:"));
    resultsLabel->setBuddy(results_);

    auto* copy = new QAction(tr("&Copy phoneword"), results_);
    copy->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to the list, so the number field keeps its own Copy.
    copy->setShortcutContext(Qt::WidgetShortcut);
    results_->addAction(copy);
    auto* star = new QAction(tr("S&tar"), results_);
    star->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    star->setShortcutContext(Qt::WidgetShortcut);
    results_->addAction(star);
    connect(star, &QAction::triggered, this, &SpellTab::starCurrent);
    connect(copy, &QAction::triggered, this, &SpellTab::copyPhoneword);
    connect(results_, &QListView::customContextMenuRequested, this, &SpellTab::showContextMenu);

    addWord_ = new QPushButton(tr("A&dd word…"));
    addWord_->setObjectName("addWord");
    addWord_->setAccessibleName(tr("Add a word to your dictionaries"));
    connect(addWord_, &QPushButton::clicked, this, &SpellTab::addWordRequested);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(number_, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(addWord_);
    bottomRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numberRow);
    layout->addWidget(summary_);
    layout->addWidget(resultsLabel);
    layout->addWidget(emptyState_);
    layout->addWidget(results_, 1);
    layout->addWidget(keypad_);
    layout->addLayout(bottomRow);

    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    // Each start of a running timer begins the wait anew, so the search runs once typing has
    // paused for kDebounceMs.
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &SpellTab::search);
    connect(number_, &QLineEdit::textChanged, this, [this] {
        ++generation_;  // whatever is on its way is for an older text now
        debounce_->start();
    });
    connect(number_, &QLineEdit::returnPressed, this, &SpellTab::search);
    // The selection model comes from setModel above, so this has to follow it; a new model for the
    // view would need a new connection.
    connect(results_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SpellTab::showChosen);
    // A reset clears the current index without emitting currentChanged, so the keypad has to be
    // told here as well.
    connect(model_, &QAbstractItemModel::modelReset, this, &SpellTab::showChosen);
    setFocusProxy(number_);
    // The phone-number library's data loads while the user starts typing.
    runner_.post([this] {
        QString region = PhonewordEngine::LoadNumberPlan();
        // The signal is emitted from a queued call, so that it comes from this widget's thread and
        // not from within the job.
        QMetaObject::invokeMethod(
            this, [this, region] { emit defaultRegionKnown(region); }, Qt::QueuedConnection);
    });
}

// Takes the engine, or null with the reason in loadError, and searches at once so that a number
// already typed gets its result.
void SpellTab::setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError) {
    engine_ = std::move(engine);
    loadError_ = loadError;
    search();
}

void SpellTab::setChoices(const SpellChoices& choices) {
    choices_ = choices;
    search();
}

QString SpellTab::summary() const { return summary_->text(); }

QString SpellTab::emptyState() const {
    // isHidden tells whether the label itself was hidden, so this also works while the tab is not
    // on the screen, when isVisible would be false.
    return emptyState_->isHidden() ? QString() : emptyState_->text();
}

void SpellTab::showChosen() {
    QModelIndex current = results_->currentIndex();
    // Without a current row, as after a reset or with no results, the keypad is cleared.
    if (current.isValid() && current.row() < model_->rows().size()) {
        const SpellRow& row = model_->rows()[current.row()];
        keypad_->setPhoneword(row.text, row.keptDigits);
    } else {
        keypad_->setPhoneword(QString(), 0);
    }
}

void SpellTab::search() {
    // A search started by Return, new choices or a new engine makes the pending timed one
    // needless.
    debounce_->stop();
    // If this search gets 8 and the user types on, generation_ becomes 9 and the outcome carrying
    // 8 is dropped in showOutcome.
    quint64 generation = ++generation_;
    QString number = number_->text().trimmed();
    // With nothing to search, the empty outcome goes through showOutcome too, so that old rows,
    // digits and summary are cleared the same way.
    if (number.isEmpty() || engine_ == nullptr) {
        SpellOutcome none;
        none.error = engine_ == nullptr ? loadError_ : QString();
        showOutcome(generation, none);
        return;
    }
    // The job works on its own copies: the shared pointer keeps the engine alive if setEngine
    // replaces it meanwhile, and later changes to the choices do not reach a running search.
    runner_.post([this, generation, number, engine = engine_, choices = choices_] {
        SpellOutcome outcome = engine->Spell(number, choices, kListed);
        QMetaObject::invokeMethod(
            this, [this, generation, outcome] { showOutcome(generation, outcome); },
            Qt::QueuedConnection);
    });
}

void SpellTab::showOutcome(quint64 generation, const SpellOutcome& outcome) {
    if (generation != generation_) return;  // a newer search is on its way
    // Kept for copyDigits, which copies the digits of the number as a whole and not those of one
    // row.
    digits_ = outcome.digits;
    // Resets the model, which first clears the keypad through showChosen; making row 0 current
    // below fills it again.
    model_->setRows(outcome.rows);
    QString summary;
    QString empty;
    if (!outcome.error.isEmpty()) {
        summary = outcome.error;
        // A number that could not be read, not the words failing to load.
        if (engine_ != nullptr) empty = NotANumberHint();
    } else if (number_->text().trimmed().isEmpty()) {
        empty = SpellEmptyText();
    } else {
        // The count is outcome.total and not the number of rows, as Spell is given the limit
        // kListed. The parts are joined as in "12 spellings · 1800 kept", the second one left out
        // when nothing is kept.
        summary = outcome.total == 1 ? tr("1 spelling")
                                     : tr("%1 spellings").arg(QLocale().toString(outcome.total));
        if (!outcome.kept.isEmpty()) summary += tr(" · %1 kept").arg(outcome.kept);
        if (!outcome.note.isEmpty()) summary += " · " + outcome.note;
        if (outcome.rows.isEmpty()) empty = NoSpellingText(outcome);
    }
    summary_->setText(summary);
    emptyState_->setText(empty);
    // Hides the label when there is nothing to say, so it takes no room above the results and
    // emptyState() returns an empty string.
    emptyState_->setHidden(empty.isEmpty());
    if (model_->rowCount() > 0) results_->setCurrentIndex(model_->index(0));
    emit resultsShown();
}

bool SpellTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Down in the number field moves to the results, but with an empty list the key goes on to
        // the field.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            model_->rowCount() > 0) {
            results_->setFocus(Qt::TabFocusReason);
            // A row that is already current stays so, and the user returns to the same place.
            if (!results_->currentIndex().isValid()) results_->setCurrentIndex(model_->index(0));
            // Returning true ends the handling here, so the field does not get the key too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpellTab::copyPhoneword() const {
    QModelIndex current = results_->currentIndex();
    // data() without a role asks for the display text, which the model gives as the phoneword
    // alone.
    if (current.isValid()) QApplication::clipboard()->setText(current.data().toString());
}

void SpellTab::copyDigits() const {
    if (!digits_.isEmpty()) QApplication::clipboard()->setText(digits_);
}

void SpellTab::copyJson() const {
    QModelIndex current = results_->currentIndex();
    if (!current.isValid()) return;
    const SpellRow& row = model_->rows()[current.row()];
    // The search has already made the JSON text, in UTF-8, so it is copied as it stands.
    QApplication::clipboard()->setText(QString::fromUtf8(row.json));
}

void SpellTab::starCurrent() {
    QModelIndex current = results_->currentIndex();
    // Storing the star is left to whoever receives the signal; the tab passes on the number as
    // typed, without outer spaces, and the phoneword.
    if (current.isValid()) emit starRequested(number_->text().trimmed(), current.data().toString());
}

void SpellTab::showContextMenu(const QPoint& at) {
    QModelIndex index = results_->indexAt(at);
    // The actions of the menu work on the current row, so the row under the pointer has to become
    // current first. A click on empty space keeps the one there was.
    if (index.isValid()) results_->setCurrentIndex(index);
    if (!results_->currentIndex().isValid()) return;
    QMenu menu(this);
    menu.addAction(tr("&Copy phoneword"), this, &SpellTab::copyPhoneword);
    menu.addAction(tr("Copy &digits"), this, &SpellTab::copyDigits);
    menu.addAction(tr("Copy as &JSON"), this, &SpellTab::copyJson);
    menu.addAction(tr("S&tar"), this, &SpellTab::starCurrent)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The position comes in viewport coordinates, hence the mapping from the viewport and not from
    // the list. exec returns once the menu is closed, so the menu can live on the stack.
    menu.exec(results_->viewport()->mapToGlobal(at));
}

}  // namespace phonewords::app
