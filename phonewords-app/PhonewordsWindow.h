#pragma once

// The main window of Lurovan Phonewords: the Spell, Read and Rank a list
// tabs over the phoneword search of the working folder's words, the search
// options beside them, remembered between runs.

#include <QMainWindow>
#include <memory>
#include <thread>

#include "phonewords-app/PhonewordEngine.h"

class QSettings;
class QTabWidget;

namespace phonewords::app {

class OptionsPanel;
class StatusLine;
class RankTab;
class ReadTab;
class Shortlist;
class ShortlistTab;
class SpellTab;

class PhonewordsWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Works on the dictionaries of the current directory; keeps its options
    // and its size in `settings`, which outlives it.
    explicit PhonewordsWindow(QSettings& settings, QWidget* parent = nullptr);
    ~PhonewordsWindow() override;

    SpellTab* spellTab() const { return spell_; }
    ReadTab* readTab() const { return read_; }
    RankTab* rankTab() const { return rank_; }
    ShortlistTab* shortlistTab() const { return shortlistTab_; }
    const Shortlist& shortlist() const { return *shortlist_; }
    QTabWidget* tabs() const { return tabs_; }

    // Appends `word` to the dictionary of its length as the add command
    // does, on a thread of its own: while another command holds the
    // folder's lock it waits there, the window goes on and its status line
    // says that it waits. Then searches again with the word, or shows why it
    // cannot be added, or that the dictionary holds it already; wordAdded
    // tells whether it was added. One word at a time: a word asked for while
    // another is being added is refused (wordAdded(false)).
    void addWord(const QString& word);
    // The status message, which a screen reader is told of as it changes.
    QString status() const;
    void showStatus(const QString& message);

  signals:
    void wordAdded(bool added);

  public slots:
    void askForWord();
    // Reads the word data of the working folder again.
    void reload();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void optionsChanged();
    void showAbout();
    void showHelp();
    void focusCurrentTab();
    void appendFinished(const QString& word, bool added, bool there, const QString& message);
    void star(const QString& number, const QString& phoneword, const QString& from);

    QSettings& settings_;
    QTabWidget* tabs_;
    SpellTab* spell_;
    ReadTab* read_;
    RankTab* rank_;
    std::unique_ptr<Shortlist> shortlist_;
    ShortlistTab* shortlistTab_;
    OptionsPanel* options_;
    StatusLine* status_;
    // The append under way, if any; joined before the window goes.
    std::thread appender_;
    bool appending_ = false;
};

}  // namespace phonewords::app
