/*
 * Turns a typed phoneword into the digits to dial and lists other words on those digits. An edit
 * raises generation_ and restarts a one-shot timer; the timer, Return, a new engine or new choices
 * lead to read(), which posts a job to runner_. The job queues its result back to showOutcome(),
 * which drops it if generation_ has moved on and otherwise fills the fields, the list and the
 * keypad. The job itself carries only a copy of the generation, so the counter is used on the
 * tab's thread alone.
 */
#include "phonewords-app/ReadTab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "phonewords-app/ClearButton.h"
#include "phonewords-app/KeypadView.h"
#include "phonewords-app/ListKeys.h"
#include "phonewords-app/SpellExplain.h"
#include "phonewords-app/SpellResultDelegate.h"
#include "phonewords-app/SpellResultsModel.h"
#include "phonewords-app/SpellTab.h"

namespace phonewords::app {

ReadTab::ReadTab(QWidget* parent) : QWidget(parent) {
    phoneword_ = new QLineEdit;
    phoneword_->setObjectName("phoneword");
    phoneword_->setAccessibleName(tr("Phoneword to read"));
    phoneword_->setPlaceholderText(tr("A phoneword, e.g. 1-800-GOT-JUNK"));
    phoneword_->setClearButtonEnabled(true);
    NameClearButton(phoneword_, tr("Clear the phoneword"));
    QFont big = phoneword_->font();
    // A font sized in pixels reports -1 points and is left as it is; one of 10 points becomes 14.
    if (big.pointSizeF() > 0) big.setPointSizeF(big.pointSizeF() * 1.4);
    phoneword_->setFont(big);
    auto* phonewordLabel = new QLabel(tr("Pho&neword:"));
    phonewordLabel->setBuddy(phoneword_);

    // Read-only text rather than a label, so that a screen reader gives
    // both its name and the digits, and the digits can be selected and copied.
    dial_ = new QLineEdit;
    dial_->setObjectName("dial");
    dial_->setAccessibleName(tr("Digits to dial"));
    dial_->setReadOnly(true);
    dial_->setFrame(false);
    QPalette plain = dial_->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    dial_->setPalette(plain);
    dial_->setFont(SpellResultDelegate::PhonewordFont(font()));
    auto* dialLabel = new QLabel(tr("Dial:"));
    dialLabel->setBuddy(dial_);

    marked_ = new QLabel;
    marked_->setObjectName("marked");
    marked_->setAccessibleDescription(tr("Phoneword with the letters not dialled marked"));
    marked_->setTextFormat(Qt::RichText);
    marked_->setFont(SpellResultDelegate::PhonewordFont(font()));

    notice_ = new QLabel;
    notice_->setObjectName("readNotice");
    notice_->setAccessibleDescription(tr("Letters not dialled, or what to type"));
    notice_->setWordWrap(true);

    model_ = new SpellResultsModel(this);
    others_ = new QListView;
    others_->setObjectName("otherWords");
    others_->setAccessibleName(tr("Other words on the same digits"));
    others_->setModel(model_);
    others_->setItemDelegate(new SpellResultDelegate(others_));
    // The view measures one row and uses its size for the rest, so the delegate must give rows of
    // equal height.
    others_->setUniformItemSizes(true);
    others_->setContextMenuPolicy(Qt::CustomContextMenu);
    ListKeys::Install(others_);
    auto* copy = new QAction(tr("&Copy phoneword"), others_);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the list has focus, which leaves the copy key of the text
    // fields to them.
    copy->setShortcutContext(Qt::WidgetShortcut);
    others_->addAction(copy);
    connect(copy, &QAction::triggered, this, &ReadTab::copyOther);
    connect(others_, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        QModelIndex index = others_->indexAt(at);
        // copyOther() acts on the current row, so the row under the pointer is made current first.
        // A click below the last row keeps the earlier choice, and with none there is no menu.
        if (index.isValid()) others_->setCurrentIndex(index);
        if (!others_->currentIndex().isValid()) return;
        QMenu menu(this);
        menu.addAction(tr("&Copy phoneword"), this, &ReadTab::copyOther);
        menu.exec(others_->viewport()->mapToGlobal(at));
    });
    auto* othersLabel = new QLabel(tr("O&ther words on the same digits:"));
    othersLabel->setBuddy(others_);

    keypad_ = new KeypadView;
    // The selection model comes with setModel(), so this must follow it; setting another model
    // later would need the connection made again.
    connect(others_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReadTab::showKeys);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(phonewordLabel);
    inputRow->addWidget(phoneword_, 1);
    auto* dialRow = new QHBoxLayout;
    dialRow->addWidget(dialLabel);
    dialRow->addWidget(dial_, 1);
    // The widgets above were made without a parent; this layout hands them to the tab, which then
    // deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputRow);
    layout->addLayout(dialRow);
    layout->addWidget(marked_);
    layout->addWidget(notice_);
    layout->addWidget(othersLabel);
    layout->addWidget(others_, 1);
    layout->addWidget(keypad_);

    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(SpellTab::kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &ReadTab::read);
    connect(phoneword_, &QLineEdit::textChanged, this, [this] {
        // Raised at the edit and not only in read(), so that a result still on its way for the old
        // text is not shown beside the new text during the wait.
        ++generation_;
        debounce_->start();
    });
    connect(phoneword_, &QLineEdit::returnPressed, this, &ReadTab::read);
    setFocusProxy(phoneword_);
}

void ReadTab::setEngine(std::shared_ptr<const PhonewordEngine> engine, const QString& loadError) {
    // A job already posted holds its own shared pointer, so the former engine lives until that job
    // is done.
    engine_ = std::move(engine);
    loadError_ = loadError;
    read();
}

void ReadTab::setChoices(const SpellChoices& choices) {
    choices_ = choices;
    read();
}

QString ReadTab::dial() const { return dial_->text(); }
QString ReadTab::marked() const { return marked_->text(); }
QString ReadTab::notice() const { return notice_->text(); }

void ReadTab::showKeys() {
    QModelIndex current = others_->currentIndex();
    if (current.isValid() && current.row() < model_->rows().size()) {
        const SpellRow& row = model_->rows()[current.row()];
        keypad_->setPhoneword(row.text, row.keptDigits);
    } else if (!dial_->text().isEmpty()) {
        // The phoneword typed, up to its last letter dialled.
        int dialled = 0;
        // Separators do not count: "1-800-468-5865" gives 11.
        for (QChar c : dial_->text()) dialled += c.isDigit() ? 1 : 0;
        keypad_->setPhoneword(phoneword_->text().trimmed(), 0, dialled);
    } else {
        keypad_->setPhoneword(QString(), 0);
    }
}

void ReadTab::copyOther() const {
    QModelIndex current = others_->currentIndex();
    if (current.isValid()) QApplication::clipboard()->setText(current.data().toString());
}

void ReadTab::read() {
    // Return or new choices can come while the timer runs; without this the same text would be
    // read a second time.
    debounce_->stop();
    quint64 generation = ++generation_;
    QString text = phoneword_->text().trimmed();
    if (text.isEmpty() || engine_ == nullptr) {
        Shown none;
        // The outcome is shown at once, without a job. It clears the digits and the list, and
        // carries the load error when there is no engine.
        none.read.error = engine_ == nullptr ? loadError_ : QString();
        showOutcome(generation, none);
        return;
    }
    // The job works on copies of the text, engine and choices, as the members may change
    // meanwhile. It uses `this` only to post the result, which relies on runner_ being destroyed
    // before the other members.
    runner_.post([this, generation, text, engine = engine_, choices = choices_] {
        Shown shown;
        shown.read = engine->Read(text, choices);
        if (shown.read.error.isEmpty()) {
            shown.others = engine->Spell(shown.read.dial, choices, SpellTab::kListed);
        }
        // Widgets may be touched only on their own thread, so the result goes through the tab's
        // event queue.
        QMetaObject::invokeMethod(
            this, [this, generation, shown] { showOutcome(generation, shown); },
            Qt::QueuedConnection);
    });
}

void ReadTab::showOutcome(quint64 generation, const Shown& shown) {
    // If the job left with generation 5 and a key press made it 6, its result ends here.
    if (generation != generation_) return;
    dial_->setText(shown.read.dial);
    marked_->setText(shown.read.marked);
    // The order matters: an empty field gets this prompt even when the engine failed to load, so
    // the load error appears only once something is typed.
    if (phoneword_->text().trimmed().isEmpty()) {
        notice_->setText(
            tr("Type a phoneword, such as 1-800-GOT-JUNK, to see the digits to "
               "dial and the other words on them."));
    } else if (!shown.read.error.isEmpty()) {
        notice_->setText(engine_ == nullptr ? shown.read.error
                                            : shown.read.error + "\n" + NotANumberHint());
    } else if (!shown.read.notDialled.isEmpty()) {
        notice_->setText(tr("Not dialled: %1").arg(shown.read.notDialled));
    } else {
        notice_->clear();
    }
    QList<SpellRow> others;
    for (const SpellRow& row : shown.others.rows) {
        // The typed phoneword itself is left out of the other words, whatever its case.
        if (row.text.compare(phoneword_->text().trimmed(), Qt::CaseInsensitive) != 0) {
            others.append(row);
        }
    }
    model_->setRows(others);
    // Called directly because the keypad also depends on the dial text, which can change while no
    // row is current. It must come after the dial text and the rows are set.
    showKeys();
    emit readShown();
}

}  // namespace phonewords::app
