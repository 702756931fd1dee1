/*
 * Builds the main window and passes data between its parts. Option changes go through
 * optionsChanged to the settings and to the Spell, Read and Rank tabs, and reload gives the same
 * three tabs a new engine. Stars from the Spell and Rank tabs end in the shortlist. A word to add
 * goes from askForWord to addWord, which appends it on a thread of its own; the result returns
 * through the event queue to appendFinished, which reloads the words if one was added. Widgets and
 * appending_ are touched on the window's thread alone.
 */
#include "phonewords-app/PhonewordsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

#include "commands/AddWordCommand.h"
#include "phonewords-app/AddWordDialog.h"
#include "phonewords-app/FolderName.h"
#include "phonewords-app/HelpDialog.h"
#include "phonewords-app/OptionsPanel.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/ReadTab.h"
#include "phonewords-app/Shortlist.h"
#include "phonewords-app/ShortlistTab.h"
#include "phonewords-app/SpellTab.h"
#include "phonewords-app/StatusLine.h"
#include "platform/FolderLock.h"
#include "res/VersionRecord.h"

using util::Status;
using util::StatusCode;

using platform::CString;

using commands::AddWordEntry;
using commands::AddWordResult;

namespace phonewords::app {

PhonewordsWindow::PhonewordsWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings) {
    setWindowTitle(tr("Lurovan Phonewords"));
    setWindowIcon(
        QIcon::fromTheme("lurovan-phonewords", QIcon(":/phonewords/lurovan-phonewords.png")));

    spell_ = new SpellTab;
    read_ = new ReadTab;
    rank_ = new RankTab;
    // The shortlist lives beside the settings, in the user's settings folder.
    shortlist_ = std::make_unique<Shortlist>(
        QFileInfo(settings_.fileName()).absoluteDir().filePath("lurovan-phonewords-shortlist.csv"));
    QString shortlistError;
    // A failed load does not stop the window: the error is kept until the tab that shows it has
    // been made.
    shortlist_->load(&shortlistError);
    shortlistTab_ = new ShortlistTab(*shortlist_);
    if (!shortlistError.isEmpty()) shortlistTab_->refresh(shortlistError);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("tabs");
    tabs_->setAccessibleName(tr("Spell, read or rank"));
    tabs_->addTab(spell_, tr("&Spell"));
    tabs_->addTab(read_, tr("R&ead"));
    tabs_->addTab(rank_, tr("Ran&k a list"));
    tabs_->addTab(shortlistTab_, tr("Shor&tlist"));
    options_ = new OptionsPanel;
    // Done before changed is connected below, so filling in the saved options does not run
    // optionsChanged and store them again.
    options_->setChoices(LoadSpellChoices(settings_));

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(tabs_, 1);
    options_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(options_, 0, Qt::AlignTop);
    setCentralWidget(central);
    buildMenus();
    statusBar()->setAccessibleName(tr("Status"));
    status_ = new StatusLine;
    status_->setAccessibleDescription(tr("Status"));
    statusBar()->addWidget(status_, 1);
    // Comes before reload, so that an error from loading the words replaces this message and is
    // not hidden by it.
    showStatus(tr("Words of %1").arg(FolderName(QDir::currentPath())));

    // Keyboard order: each tab's own controls, then the options.
    QWidget::setTabOrder(spell_->numberField(), spell_->resultsView());
    // A tab opened by its mnemonic, a click or Ctrl+Tab takes the focus into it.
    connect(tabs_, &QTabWidget::currentChanged, this, &PhonewordsWindow::focusCurrentTab);
    connect(options_, &OptionsPanel::changed, this, &PhonewordsWindow::optionsChanged);
    connect(spell_, &SpellTab::addWordRequested, this, &PhonewordsWindow::askForWord);
    connect(spell_, &SpellTab::defaultRegionKnown, options_, &OptionsPanel::setLocaleHint);

    rank_->setSettings(&settings_);
    rank_->acceptDropsOn(this);
    // The last argument of star says where an entry came from: the word Spell here, the name of
    // the list for the Rank tab below.
    connect(spell_, &SpellTab::starRequested, this,
            [this](const QString& number, const QString& phoneword) {
                star(number, phoneword, tr("Spell"));
            });
    connect(rank_, &RankTab::starRequested, this,
            [this](const QString& number, const QString& phoneword) {
                star(number, phoneword, rank_->listName());
            });
    connect(rank_, &RankTab::wantShown, this, [this] { tabs_->setCurrentWidget(rank_); });
    // The order matters: switching the tab lets focusCurrentTab move the focus into the Spell tab,
    // and the results view takes it afterwards, once the search has been asked for.
    connect(rank_, &RankTab::openInSpell, this, [this](const QString& number) {
        tabs_->setCurrentWidget(spell_);
        spell_->numberField()->setText(number);
        spell_->search();
        spell_->resultsView()->setFocus(Qt::OtherFocusReason);
    });

    // The options were set before their signal was connected, so the tabs get their first choices
    // here, ahead of the engine that reload hands them.
    SpellChoices choices = options_->choices();
    spell_->setChoices(choices);
    read_->setChoices(choices);
    rank_->setChoices(choices);
    reload();

    // On a first run the stored value is empty and restoreGeometry changes nothing, so the window
    // gets a size of its own.
    restoreGeometry(settings_.value("window/geometry").toByteArray());
    if (!settings_.contains("window/geometry")) resize(860, 600);
    spell_->numberField()->setFocus();
}

PhonewordsWindow::~PhonewordsWindow() {
    // An append waiting for the lock is let finish: the word was asked for.
    if (appender_.joinable()) appender_.join();
}

void PhonewordsWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // Open List and Export CSV bring the Rank tab to the front first, so that the list concerned
    // is in view behind the file choice.
    QAction* open = file->addAction(tr("&Open List…"), this, [this] {
        tabs_->setCurrentWidget(rank_);
        rank_->chooseList();
    });
    open->setShortcut(QKeySequence::Open);
    QAction* save = file->addAction(tr("&Export CSV…"), this, [this] {
        tabs_->setCurrentWidget(rank_);
        rank_->chooseExport();
    });
    save->setShortcut(QKeySequence::Save);
    file->addMenu(rank_->recentMenu());
    QAction* add = file->addAction(tr("&Add Word…"), this, &PhonewordsWindow::askForWord);
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* contents =
        help->addAction(tr("Lurovan Phonewords &Help"), this, &PhonewordsWindow::showHelp);
    contents->setShortcut(QKeySequence::HelpContents);
    help->addAction(tr("&About Lurovan Phonewords"), this, &PhonewordsWindow::showAbout);
}

// After a failure the tabs get a null engine with the error, in place of the engine they had;
// after a success the error is empty. Engines are shared, so an old one lives for as long as
// something still holds it.
void PhonewordsWindow::reload() {
    QString error;
    std::shared_ptr<const PhonewordEngine> engine = PhonewordEngine::Load(&error);
    if (engine == nullptr) showStatus(error);
    spell_->setEngine(engine, error);
    read_->setEngine(engine, error);
    rank_->setEngine(engine, error);
}

void PhonewordsWindow::optionsChanged() {
    SpellChoices choices = options_->choices();
    // Stored at each change, unlike the window's geometry, which waits for closeEvent.
    SaveSpellChoices(settings_, choices);
    spell_->setChoices(choices);
    read_->setChoices(choices);
    rank_->setChoices(choices);
}

void PhonewordsWindow::askForWord() {
    AddWordDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Does not wait for the append it starts; the outcome is shown later by appendFinished.
    addWord(dialog.word());
    activateWindow();
}

QString PhonewordsWindow::status() const { return status_->text(); }

void PhonewordsWindow::showStatus(const QString& message) { status_->announce(message); }

void PhonewordsWindow::focusCurrentTab() {
    QWidget* page = tabs_->currentWidget();
    // Focus that is already inside the page stays there, so a control that took it first keeps it.
    if (page == nullptr || page->isAncestorOf(QApplication::focusWidget())) return;
    if (page->focusProxy() != nullptr) {
        page->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // A tab without a proxy: its first control that takes Tab.
    for (QWidget* widget = page->nextInFocusChain(); widget != page;
         widget = widget->nextInFocusChain()) {
        // The focus chain is a ring through the window's widgets, so the walk also meets widgets
        // outside the page, which are skipped, and it ends on coming back to the page. The policy
        // is tested as a bit because Qt::StrongFocus includes Qt::TabFocus.
        if (page->isAncestorOf(widget) && widget->isVisibleTo(page) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

// To be called on the window's thread: appending_ has no lock of its own, being set here and
// cleared in appendFinished.
void PhonewordsWindow::addWord(const QString& word) {
    if (appending_) {
        showStatus(tr("Another word is still being added"));
        emit wordAdded(false);
        return;
    }
    // With appending_ false the earlier thread has already posted its result, so this wait is
    // short. Without the join, assigning to a joinable std::thread would end the program.
    if (appender_.joinable()) appender_.join();
    appending_ = true;
    std::string entry = word.toStdString();
    appender_ = std::thread([this, word, entry] {
        AddWordResult result;
        bool there = false;
        {
            // As for the classic window's commands: held for the look and the
            // append alone.
            platform::FolderLock lock([this] {
                // The lock is taken on the appending thread, where widgets must not be touched, so
                // the notice goes through the event queue.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        showStatus(tr("Waiting for another command in this folder to finish…"));
                    },
                    Qt::QueuedConnection);
            });
            // Without the lock neither the look nor the append is tried, and the lock's own
            // failure becomes the message.
            if (lock.failed()) {
                result.status = Status::Failure(StatusCode::kRead, lock.failure());
            } else if (!(there = PhonewordEngine::DictionaryHolds(word))) {
                // Looking and appending under one lock keeps another holder of it from adding the
                // same word in between.
                result = AddWordEntry(CString(entry));
            }
        }
        // The lock is released by now, so a message box left open in appendFinished does not hold
        // up other commands. A word that was there leaves result untouched, so its status alone
        // would not tell that nothing was added.
        bool added = !there && result.status.ok();
        QString message =
            there ? tr("'%1' is in the dictionary already, so it was not added again.").arg(word)
                  : QString::fromStdString(added ? std::string(result.text.view())
                                                 : result.status.message());
        // Captured by value, since this thread's locals may be gone when the window gets to the
        // call.
        QMetaObject::invokeMethod(
            this,
            [this, word, added, there, message] { appendFinished(word, added, there, message); },
            Qt::QueuedConnection);
    });
}

void PhonewordsWindow::appendFinished(const QString& word, bool added, bool there,
                                      const QString& message) {
    // Cleared before the message boxes, which run an event loop of their own: a call of addWord
    // made meanwhile is not refused.
    appending_ = false;
    showStatus(message);
    if (there) {
        QMessageBox::information(this, windowTitle(), message);
    } else if (!added) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The word '%1' was not added: %2").arg(word, message));
    } else {
        reload();
    }
    // Comes last, so that listeners find the reload done. False stands for a failure and for a
    // word that was there already.
    emit wordAdded(added);
}

void PhonewordsWindow::showHelp() {
    HelpDialog help(this);
    help.exec();
    activateWindow();
}

void PhonewordsWindow::star(const QString& number, const QString& phoneword, const QString& from) {
    QString error;
    if (!shortlist_->add({number, phoneword, from}, &error)) {
        showStatus(error);
        // The tab is refreshed after a failure too, so that the error stands beside the entries as
        // well as in the status line.
        shortlistTab_->refresh(error);
        QMessageBox::warning(this, windowTitle(), error);
        activateWindow();
        return;
    }
    shortlistTab_->refresh();
    showStatus(
        tr("Starred %1: %2 in the shortlist.").arg(phoneword).arg(shortlist_->entries().size()));
}

void PhonewordsWindow::showAbout() {
    QMessageBox::about(
        this, tr("About Lurovan Phonewords"),
        tr("<p><b>Lurovan Phonewords</b> %1</p>"
           "<p>Finds the best ways to write a phone number with words, reads phonewords back "
           "into the digits to dial, and ranks lists of numbers by their best phoneword.</p>")
            .arg(QString::fromLatin1(res::kFileVersionString.data(),
                                     res::kFileVersionString.size())));
}

void PhonewordsWindow::closeEvent(QCloseEvent* event) {
    settings_.setValue("window/geometry", saveGeometry());
    // Comes before the base class handles the event. An append under way is not waited for here
    // but in the destructor.
    rank_->cancel();
    QMainWindow::closeEvent(event);
}

}  // namespace phonewords::app
