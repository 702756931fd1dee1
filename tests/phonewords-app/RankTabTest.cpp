// The Rank a list tab: a small carrier's list ranked into the table, sorted
// and filtered there and exported; Cancel stops a long one; files that
// cannot be read say so.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "phonewords-app/CsvText.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/RankFilterModel.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/RankTableModel.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords::app::RankTab;
using phonewords::app::RankTableModel;
using phonewords_app_test::WaitUntil;
using support_test::ReadFile;
using support_test::WriteFile;

// Tests work on the tab inside a real window and read the table as the user sees it. Each creates
// its signal spy before starting a ranking, then waits for the end before looking at rows.
class RankTabTest : public phonewords_app_test::WindowTest {
  protected:
    RankTab& rank() { return *window().rankTab(); }
    // Reads through the filter model, so the row is the one shown after sorting and filtering, not
    // the row in the file or in the model beneath.
    QString Cell(int row, int column) {
        return rank().filter()->index(row, column).data().toString();
    }
    // The spy must exist before the ranking starts, or an early end would be missed. It must also
    // be empty, since one old signal ends the wait at once. A failed ASSERT returns from this
    // helper, not from the test that called it.
    void WaitForEnd(QSignalSpy& ended) {
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000))
            << "the ranking never ended";
    }
};

TEST_F(RankTabTest, RanksAListIntoATableThatSortsFiltersAndExports) {
    // Five rows, of which Eugene has no number, so four are ranked. The best number is not the
    // first in the file, so the order shown has to come from the ranking.
    WriteFile("available.csv",
              "Rate center,Phone Number,Monthly\r\n"
              "Seattle,1-800-222-2222,9.99\r\n"
              "Portland,1-800-356-9377,12.00\r\n"
              "Tacoma,1-800-468-5865,12.00\r\n"
              "Boise,1-100-000-0000,5.00\r\n"
              "Eugene,no number here,\r\n");
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    ASSERT_TRUE(rank().openList("available.csv"));
    WaitForEnd(ended);

    QTableView* table = rank().table();
    ASSERT_EQ(table->model()->rowCount(), 4);
    // Best first: the number that spells one common word in full.
    EXPECT_EQ(Cell(0, RankTableModel::kRank), "1");
    EXPECT_EQ(Cell(0, RankTableModel::kNumber), "1-800-356-9377");
    EXPECT_EQ(Cell(0, RankTableModel::kPhoneword), "1-800-FLOWERS");
    EXPECT_EQ(Cell(0, RankTableModel::kCovered), "7 of 7");
    EXPECT_EQ(Cell(3, RankTableModel::kNumber), "1-100-000-0000") << "no phoneword: last";
    EXPECT_TRUE(rank().status().contains("skipped")) << rank().status().toStdString();
    // Progress counts the numbers ranked; the skipped row is not part of it.
    EXPECT_EQ(rank().findChild<QProgressBar*>("progress")->value(), 4);

    // Sorting by a column, as a click on its header does.
    table->horizontalHeader()->setSortIndicator(RankTableModel::kNumber, Qt::AscendingOrder);
    // The order is by the number's text: 1-100 first, then 1-800-222, 1-800-356 and 1-800-468.
    EXPECT_EQ(Cell(0, RankTableModel::kNumber), "1-100-000-0000");
    EXPECT_EQ(Cell(3, RankTableModel::kNumber), "1-800-468-5865");
    // Back to rank order, which the export checks below depend on.
    table->horizontalHeader()->setSortIndicator(RankTableModel::kRank, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, RankTableModel::kNumber), "1-800-356-9377");

    // Filtering: by text, and to the numbers spelled in full.
    rank().filter()->setText("junk");
    // The filter ignores case and looks at the phoneword: "junk" appears in no number of the file,
    // only in GOT-JUNK.
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, RankTableModel::kPhoneword), "1-800-GOT-JUNK");
    // The text is cleared first so that the next check sees the full-only filter by itself.
    rank().filter()->setText("");
    rank().filter()->setFullOnly(true);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        QString covered = Cell(r, RankTableModel::kCovered);
        EXPECT_TRUE(covered == "7 of 7") << covered.toStdString();
    }
    // Without this the loop above would also pass if nothing was filtered. The number
    // 1-100-000-0000 has no phoneword, so at least one row must go.
    EXPECT_LT(table->model()->rowCount(), 4);

    // The export holds the rows as shown, the list's own columns first, and
    // reads back as CSV.
    ASSERT_TRUE(rank().exportCsv("ranked.csv"));
    auto rows = phonewords::app::ParseCsv(ReadFile("ranked.csv"));
    // The extra row is the header. Rows hidden by the filter are not exported.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(table->model()->rowCount()) + 1);
    // The number stands once, under the file's own heading; the ranking's columns follow without
    // repeating it.
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Rate center", "Phone Number", "Monthly", "Rank",
                                        "Best phoneword", "Words", "Spelled", "Spellings"}));
    EXPECT_EQ(rows[1][1], "1-800-356-9377");
    // The row keeps its own file fields after reordering: 12.00 is Portland's rate, while the
    // file's first row has 9.99. It is written as the file had it, zeros included.
    EXPECT_EQ(rows[1][2], "12.00");
    EXPECT_EQ(rows[1][4], "1-800-FLOWERS");
}

// The files people export, opened in the tab: every row is ranked or named
// as skipped with its line, the counts add up, and the column the numbers
// came from is shown, a guess said to be one.
TEST_F(RankTabTest, OpensTheFilesPeopleExportAndAccountsForEveryRow) {
    std::string strayQuotes = "Name,Phone,Note\r\n";
    for (int i = 0; i < 1000; ++i) {
        std::string name = i == 10 ? "Robert \"Bob" : i == 500 ? "\"Ann" : "N" + std::to_string(i);
        strayQuotes += name + ",1-212-555-" + std::to_string(1000 + i) +
                       (i == 700 ? ",12\" pizza" : ",ok") + "\r\n";
    }
    std::string crOnly;
    for (int i = 0; i < 40; ++i) crOnly += "+1 212 555 " + std::to_string(1000 + i) + "\r";
    // A null column means the list has a single column, so there is no choice to show and nothing
    // is called a guess, header or not. A null skippedLine means that every row was ranked.
    struct Case {
        const char* file;
        std::string text;
        int rows, ranked;
        const char* column;  // shown when the list has several
        bool guessed;
        const char* skippedLine;  // the first line the skipped list names, or none
    } cases[] = {
        {"stray.csv", strayQuotes, 1000, 999, "Phone", false, "Line 502:"},
        {"cr.txt", crOnly, 40, 40, nullptr, false, nullptr},
        {"bom.csv", "\xEF\xBB\xBFPhone,Status\r\n212-555-0100,free\r\n", 1, 1, "Phone", false,
         nullptr},
        {"semicolons.csv", "Name;Telefon;Preis\nA;030 1234567;9,99\nB;;1,00\n", 2, 1, "Telefon",
         false, "Line 3:"},
        {"dates.csv", "2026-12-01,1001,212-555-0100\n2026-12-02,1002,212-555-0101\n", 2, 2,
         "Column 3", true, nullptr},
        {"letters.txt", "1-800-FLOWERS\n1-800-GOT-JUNK\nN/A\n", 3, 2, nullptr, false, "Line 3:"},
    };
    // The same tab opens all the files in turn, so each case also checks that nothing is left over
    // from the one before, such as a visible column box or an old skipped list.
    for (const Case& c : cases) {
        WriteFile(c.file, c.text);
        QSignalSpy ended(&rank(), &RankTab::rankingEnded);
        ASSERT_TRUE(rank().openList(c.file)) << c.file;
        WaitForEnd(ended);
        const auto* list = rank().list();
        EXPECT_EQ(list->rowsRead(), static_cast<std::size_t>(c.rows)) << c.file;
        EXPECT_EQ(rank().model()->rowCount(), c.ranked) << c.file;
        // Ranked and skipped must add up to the rows in the file, so no row can vanish unnoticed.
        EXPECT_EQ(rank().model()->rowCount() + static_cast<int>(list->skipped.size()), c.rows)
            << c.file;
        QString status = rank().status();
        if (c.ranked < c.rows) {
            EXPECT_TRUE(status.contains(QString("%1 skipped").arg(c.rows - c.ranked)))
                << c.file << ": " << status.toStdString();
        }
        // Widgets are found by object name; a renamed one comes back null and the next line would
        // use it.
        auto* column = rank().findChild<QComboBox*>("numberColumn");
        // isVisibleTo asks whether the box would show if the tab did, so the answer does not
        // depend on the tab being in front.
        EXPECT_EQ(column->isVisibleTo(&rank()), c.column != nullptr) << c.file;
        if (c.column != nullptr) {
            EXPECT_EQ(column->currentText(), c.column) << c.file;
        }
        QString note = rank().findChild<QLabel*>("columnNote")->text();
        EXPECT_EQ(note.contains("No header"), c.guessed) << c.file << ": " << note.toStdString();
        auto* skipped = rank().findChild<QPushButton*>("showSkipped");
        EXPECT_EQ(skipped->isVisibleTo(&rank()), c.skippedLine != nullptr) << c.file;
        // With nothing skipped the button is hidden and there is no dialog to read.
        if (c.skippedLine == nullptr) continue;
        QString lines;
        // Set up before the click, because the click does not return until the dialog has closed.
        // The handler copies the text out and then rejects the dialog, which lets the test go on.
        phonewords_app_test::WhenModal([&](QDialog* dialog) {
            lines = dialog->findChild<QPlainTextEdit*>("skippedRows")->toPlainText();
            dialog->reject();
        });
        QTest::mouseClick(skipped, Qt::LeftButton);
        EXPECT_TRUE(lines.startsWith(c.skippedLine)) << c.file << ": " << lines.toStdString();
    }
}

// The second row has a Main number but no Fax, so moving to Fax leaves one ranked row and one
// skipped.
TEST_F(RankTabTest, TheUserPicksAnotherColumn) {
    WriteFile("two.csv", "Id,Main,Fax\n1,1-800-356-9377,1-800-468-5865\n2,1-800-222-2222,\n");
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    ASSERT_TRUE(rank().openList("two.csv"));
    WaitForEnd(ended);
    ASSERT_EQ(rank().model()->rowCount(), 2);
    auto* column = rank().findChild<QComboBox*>("numberColumn");
    ASSERT_EQ(column->currentText(), "Main");
    // The first ranking's signal is still in the spy; left there, the next wait would return
    // before the new ranking was done.
    ended.clear();
    // The box lists all of the file's columns in order, Id included, so index 2 is Fax. Changing
    // it starts a new ranking without reopening the file.
    column->setCurrentIndex(2);
    WaitForEnd(ended);
    ASSERT_EQ(rank().model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, RankTableModel::kPhoneword), "1-800-GOT-JUNK");
    EXPECT_TRUE(rank().status().contains("1 skipped")) << rank().status().toStdString();
    // The export still holds the list's own columns, the row's Main among them.
    ASSERT_TRUE(rank().exportCsv("fax.csv"));
    auto rows = phonewords::app::ParseCsv(ReadFile("fax.csv"));
    // Header and one row: the row without a fax number is left out of the export.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "1-800-356-9377");
    EXPECT_EQ(rows[1][2], "1-800-468-5865");
}

// An export writes the columns chosen, the list's own in its order, and no
// field a spreadsheet would run as a formula.
TEST_F(RankTabTest, ExportsTheChosenColumnsSafeForSpreadsheets) {
    // Fields of the file itself start with =, -, @ and +, and one phone number has a plus, so both
    // the user's columns and the number column need the mark.
    WriteFile("injected.csv",
              "Phone,Note,Rate,Owner\n"
              "+1 800 356 9377,=HYPERLINK(\"http://x\"),-5,@admin\n"
              "1-800-468-5865,+SUM(A1),12,ann\n");
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    ASSERT_TRUE(rank().openList("injected.csv"));
    WaitForEnd(ended);
    ASSERT_EQ(rank().model()->rowCount(), 2);
    const QStringList columns = rank().exportColumns();
    // These positions are what exportCsv takes: 0 to 3 are the file's columns, 4 is Rank and 5 is
    // Best phoneword.
    ASSERT_EQ(columns.mid(0, 5), (QStringList{"Phone", "Note", "Rate", "Owner", "Rank"}));
    struct Case {
        std::vector<int> chosen;
        std::vector<std::string> header;
    } cases[] = {
        {{},
         {"Phone", "Note", "Rate", "Owner", "Rank", "Best phoneword", "Words", "Spelled",
          "Spellings"}},
        {{3, 0, 5}, {"Owner", "Phone", "Best phoneword"}},
    };
    // An empty choice exports every column. Otherwise the order given is kept: {3, 0, 5} writes
    // Owner, Phone, Best phoneword, not the table's order.
    for (const Case& c : cases) {
        ASSERT_TRUE(rank().exportCsv("out.csv", c.chosen));
        auto rows = phonewords::app::ParseCsv(ReadFile("out.csv"));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], c.header);
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), c.header.size());
            for (const std::string& field : row) {
                EXPECT_FALSE(phonewords::app::LooksLikeFormula(field)) << field;
            }
        }
    }
    // Every field still reads as written after the mark that keeps it text.
    auto rows = phonewords::app::ParseCsv(ReadFile("out.csv"));
    // Finds the row by its number, so the check does not depend on which of the two ranks first.
    const auto& flowers = rows[1][1] == "'+1 800 356 9377" ? rows[1] : rows[2];
    EXPECT_EQ(flowers[0], "'@admin");
    EXPECT_EQ(flowers[1], "'+1 800 356 9377");
}

TEST_F(RankTabTest, ExportsTheColumnsTheUserLeavesChecked) {
    WriteFile("rates.csv", "Phone,Status,Rate\n1-800-356-9377,free,12.00\n");
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    ASSERT_TRUE(rank().openList("rates.csv"));
    WaitForEnd(ended);
    // An absolute path, so the folder the save dialog opens in makes no difference.
    const QString path = QDir::current().absoluteFilePath("chosen.csv");
    // Two dialogs follow each other, so the handlers are nested: the one for the save dialog must
    // be in place before Return accepts the columns and opens it.
    phonewords_app_test::WhenModal([&](QDialog* columns) {
        // Status unchecked from the keyboard, then the file named in the save dialog.
        auto* list = columns->findChild<QListWidget*>("exportColumns");
        list->setFocus();
        // Row 1 is Status, as the list follows the export's column order; Space toggles its check
        // mark.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        phonewords_app_test::WhenModal([&](QDialog* save) {
            auto* files = qobject_cast<QFileDialog*>(save);
            ASSERT_NE(files, nullptr);
            files->selectFile(path);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::keyClick(list, Qt::Key_Return);
    });
    // Returns after both dialogs have closed, so the file can be read straight away.
    rank().chooseExport();
    auto rows = phonewords::app::ParseCsv(ReadFile("chosen.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Phone", "Rate", "Rank", "Best phoneword", "Words",
                                                 "Spelled", "Spellings"}));
    // With Status gone, Rate moves up from index 2 to 1.
    EXPECT_EQ(rows[1][1], "12.00");
}

// One thread and 300,000 numbers keep the ranking going long enough for the checks and the click
// to arrive while it runs.
TEST_F(RankTabTest, CancelStopsALongRanking) {
    QStringList numbers;
    for (int i = 0; i < 300000; ++i) numbers << QString("1-212-%1").arg(2000000 + i);
    rank().setThreads(1);
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    // Ranks a list given directly, with no file behind it, so it has no skipped rows of its own.
    // The call returns while the workers are still busy.
    rank().rank(numbers, "generated");
    EXPECT_TRUE(rank().running());
    EXPECT_TRUE(rank().cancelButton()->isEnabled());
    // Another list is not taken while it runs, nor counted in its status.
    WriteFile("other.csv", "1-800-356-9377\nno number here\n");
    // The refused file has a line without a number. Had its list been taken in, the status at the
    // end would speak of a skipped row, which is checked below.
    EXPECT_FALSE(rank().openList("other.csv"));
    // The window stays responsive: the click is handled while the workers run.
    QTest::mouseClick(rank().cancelButton(), Qt::LeftButton);
    WaitForEnd(ended);
    EXPECT_FALSE(rank().running());
    EXPECT_FALSE(rank().cancelButton()->isEnabled());
    EXPECT_TRUE(rank().status().startsWith("Cancelled")) << rank().status().toStdString();
    EXPECT_FALSE(rank().status().contains("skipped")) << rank().status().toStdString();
    // What was ranked before the cancel may stay in the table, but it must be fewer than the whole
    // list.
    EXPECT_LT(rank().model()->rowCount(), numbers.size());
}

// Both failures must be told twice, in a message box and in the status line, which remains after
// the box is closed.
TEST_F(RankTabTest, AFileThatCannotBeReadSaysSo) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {{"absent.txt", "Cannot open"}, {"empty.txt", "holds no phone numbers"}};
    // Not an empty file: it has a header and a row, but no field that is a phone number.
    WriteFile("empty.txt", "name,price\nnone,0\n");
    for (const Case& c : cases) {
        QString text;
        // The message box holds up openList until it is closed, so a handler is set for each case
        // before the call.
        phonewords_app_test::WhenModal([&](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
            dialog->reject();
        });
        EXPECT_FALSE(rank().openList(c.file));
        EXPECT_TRUE(text.contains(c.says)) << c.file << ": " << text.toStdString();
        EXPECT_TRUE(rank().status().contains(c.says)) << c.file;
    }
}

// No list is opened first. The write fails because the folder does not exist, and the export must
// not create it.
TEST_F(RankTabTest, AnExportThatCannotBeWrittenSaysSo) {
    QString text;
    phonewords_app_test::WhenModal([&](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
        dialog->reject();
    });
    EXPECT_FALSE(rank().exportCsv("absent/ranked.csv"));
    EXPECT_TRUE(text.startsWith("Cannot write absent/ranked.csv")) << text.toStdString();
    // The status repeats the box's text word for word, so the reason can still be read afterwards.
    EXPECT_EQ(rank().status(), text);
    EXPECT_FALSE(support_test::Exists("absent"));
}

}  // namespace
