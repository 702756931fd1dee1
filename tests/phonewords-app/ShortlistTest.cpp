// The shortlist: phonewords starred in Spell and in a ranked list, shown
// side by side, kept between runs in a file written whole, exported safe
// for spreadsheets; a file that is not a shortlist is left alone.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/Shortlist.h"
#include "phonewords-app/ShortlistTab.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords::app::RankTab;
using phonewords_app_test::WaitUntil;
using support_test::ReadFile;
using support_test::WriteFile;

// Stars phonewords by keyboard, as a person would, and compares what the Shortlist tab shows with
// what the file holds. The tab is looked up through window() each time, so the helpers work after
// Reopen() too.
class ShortlistTest : public phonewords_app_test::WindowTest {
  protected:
    std::string File() { return dir() + "/lurovan-phonewords-shortlist.csv"; }
    // The first column, top to bottom, so comparisons check the order as well as the entries.
    QStringList Shown() {
        QStringList shown;
        QTableWidget* table = window().shortlistTab()->table();
        for (int r = 0; r < table->rowCount(); ++r) shown << table->item(r, 0)->text();
        return shown;
    }
    // Ranks two numbers but stars one: Ctrl+B takes the current row, here the one that spells
    // GOT-JUNK. The focus is waited for, as the key is meant for the table.
    void StarInRank() {
        WriteFile("list.csv", "Phone,Rate\n+1 800-468-5865,9\n1-800-222-2222,9\n");
        QSignalSpy ended(window().rankTab(), &RankTab::rankingEnded);
        ASSERT_TRUE(window().rankTab()->openList("list.csv"));
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000));
        window().tabs()->setCurrentWidget(window().rankTab());
        QTableView* table = window().rankTab()->table();
        table->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return table->hasFocus(); }));
        QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
    }
    void StarInSpell() {
        window().tabs()->setCurrentWidget(&spell());
        spell().numberField()->clear();
        QTest::keyClicks(spell().numberField(), "1-800-356-9377");
        // Ctrl+B stars the result that is current, so the results of this number must be in first.
        ASSERT_TRUE(WaitUntil([&] { return First() == "1-800-FLOWERS"; }));
        spell().resultsView()->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return spell().resultsView()->hasFocus(); }));
        QTest::keyClick(spell().resultsView(), Qt::Key_B, Qt::ControlModifier);
    }
};

TEST_F(ShortlistTest, StarsFromSpellAndRankAreKeptBetweenRuns) {
    StarInRank();
    StarInSpell();
    // Starring the same phoneword again neither adds a second entry nor takes the first one off.
    StarInSpell();  // once only
    const QStringList starred = {"+1 800-GOT-JUNK", "1-800-FLOWERS"};
    ASSERT_EQ(Shown(), starred);
    // Entries stand in the order they were starred, so the ranked one is first, and it names the
    // list it came from.
    EXPECT_EQ(window().shortlist().entries()[0].from, "list.csv");
    EXPECT_EQ(window().shortlist().entries()[1].number, "1-800-356-9377");

    Reopen();
    EXPECT_EQ(Shown(), starred) << "kept in " << File();

    // The export opens in a spreadsheet as text.
    QString error;
    ASSERT_TRUE(window().shortlist().exportCsv("shortlist.csv", &error)) << error.toStdString();
    auto rows = phonewords::app::ParseCsv(ReadFile("shortlist.csv"));
    // The header and the two entries.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Number", "Phoneword", "From"}));
    // A field that begins with + would be read as a formula; the apostrophe in front makes it
    // text.
    EXPECT_EQ(rows[1][1], "'+1 800-GOT-JUNK");
    for (const auto& row : rows) {
        for (const auto& field : row)
            EXPECT_FALSE(phonewords::app::LooksLikeFormula(field)) << field;
    }

    // Delete takes the current one off, in the file too.
    window().tabs()->setCurrentWidget(window().shortlistTab());
    QTableWidget* table = window().shortlistTab()->table();
    // Row 0 is the GOT-JUNK entry, so FLOWERS is what must remain.
    table->setCurrentCell(0, 0);
    table->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return table->hasFocus(); }));
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(Shown(), QStringList{"1-800-FLOWERS"});
    Reopen();
    EXPECT_EQ(Shown(), QStringList{"1-800-FLOWERS"});
}

TEST_F(ShortlistTest, AFileThatIsNotAShortlistIsLeftAsItIs) {
    // Well-formed CSV with another header, so it is turned down for what it holds and not for
    // being unreadable.
    const std::string other = "name,price\r\nsomething else,1\r\n";
    WriteFile(File(), other);
    // The window reads the file as it starts, so it has to start again to meet this one.
    Reopen();
    EXPECT_TRUE(window().shortlistTab()->status().contains("is not a shortlist"))
        << window().shortlistTab()->status().toStdString();
    QString said;
    // Set up before the star is given, since the message would otherwise wait for an answer. If
    // the dialog is not a message box, said stays empty and the check below fails.
    phonewords_app_test::WhenModal([&](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) said = box->text();
        dialog->reject();
    });
    StarInSpell();
    EXPECT_TRUE(said.contains("is not a shortlist")) << said.toStdString();
    // Compared byte for byte, line ends included: the refused star must not rewrite the file.
    EXPECT_EQ(ReadFile(File()), other);
    // A star that cannot be kept is not shown either.
    EXPECT_TRUE(Shown().isEmpty());
}

}  // namespace
