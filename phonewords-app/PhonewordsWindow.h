#pragma once

// The main window of Lurovan Phonewords: the Spell, Read and Rank a list
// tabs over the phoneword search of the working folder's words, the search
// options beside them, remembered between runs.

#include <QMainWindow>
#include <memory>

#include "phonewords-app/PhonewordEngine.h"

class QSettings;
class QTabWidget;

namespace phonewords_app {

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
    // does, then searches again with it. False, with the reason shown in the
    // window, when it cannot be added or the dictionaries hold it already.
    bool addWord(const QString& word);
    // The status message, which a screen reader is told of as it changes.
    QString status() const;
    void showStatus(const QString& message);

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
};

}  // namespace phonewords_app
