// The Rank a list tab: a small carrier's list ranked into the table, sorted
// and filtered there and exported; Cancel stops a long one; files that
// cannot be read say so.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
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

using phonewords_app::RankTab;
using phonewords_app::RankTableModel;
using phonewords_test::WaitUntil;
using testing_support::ReadFile;
using testing_support::WriteFile;

class RankTabTest : public phonewords_test::WindowTest {
  protected:
    RankTab& rank() { return *window().rankTab(); }
    QString Cell(int row, int column) {
        return rank().filter()->index(row, column).data().toString();
    }
    void WaitForEnd(QSignalSpy& ended) {
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000))
            << "the ranking never ended";
    }
};

TEST_F(RankTabTest, RanksAListIntoATableThatSortsFiltersAndExports) {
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
    EXPECT_EQ(rank().findChild<QProgressBar*>("progress")->value(), 4);

    // Sorting by a column, as a click on its header does.
    table->horizontalHeader()->setSortIndicator(RankTableModel::kNumber, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, RankTableModel::kNumber), "1-100-000-0000");
    EXPECT_EQ(Cell(3, RankTableModel::kNumber), "1-800-468-5865");
    table->horizontalHeader()->setSortIndicator(RankTableModel::kRank, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, RankTableModel::kNumber), "1-800-356-9377");

    // Filtering: by text, and to the numbers spelled in full.
    rank().filter()->setText("junk");
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, RankTableModel::kPhoneword), "1-800-GOT-JUNK");
    rank().filter()->setText("");
    rank().filter()->setFullOnly(true);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        QString covered = Cell(r, RankTableModel::kCovered);
        EXPECT_TRUE(covered == "7 of 7") << covered.toStdString();
    }
    EXPECT_LT(table->model()->rowCount(), 4);

    // The export holds the rows as shown, and reads back as CSV.
    ASSERT_TRUE(rank().exportCsv("ranked.csv"));
    auto rows = phonewords_app::ParseCsv(ReadFile("ranked.csv"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(table->model()->rowCount()) + 1);
    EXPECT_EQ(rows[0][1], "Number");
    EXPECT_EQ(rows[1][1], "1-800-356-9377");
    EXPECT_EQ(rows[1][2], "1-800-FLOWERS");
}

TEST_F(RankTabTest, CancelStopsALongRanking) {
    QStringList numbers;
    for (int i = 0; i < 300000; ++i) numbers << QString("1-212-%1").arg(2000000 + i);
    rank().setThreads(1);
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    rank().rank(numbers, "generated");
    EXPECT_TRUE(rank().running());
    EXPECT_TRUE(rank().cancelButton()->isEnabled());
    // Another list is not taken while it runs, nor counted in its status.
    WriteFile("other.csv", "1-800-356-9377\nno number here\n");
    EXPECT_FALSE(rank().openList("other.csv"));
    // The window stays responsive: the click is handled while the workers run.
    QTest::mouseClick(rank().cancelButton(), Qt::LeftButton);
    WaitForEnd(ended);
    EXPECT_FALSE(rank().running());
    EXPECT_FALSE(rank().cancelButton()->isEnabled());
    EXPECT_TRUE(rank().status().startsWith("Cancelled")) << rank().status().toStdString();
    EXPECT_FALSE(rank().status().contains("skipped")) << rank().status().toStdString();
    EXPECT_LT(rank().model()->rowCount(), numbers.size());
}

TEST_F(RankTabTest, AFileThatCannotBeReadSaysSo) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {{"absent.txt", "Cannot open"}, {"empty.txt", "holds no phone numbers"}};
    WriteFile("empty.txt", "name,price\nnone,0\n");
    for (const Case& c : cases) {
        QString text;
        phonewords_test::WhenModal([&](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
            dialog->reject();
        });
        EXPECT_FALSE(rank().openList(c.file));
        EXPECT_TRUE(text.contains(c.says)) << c.file << ": " << text.toStdString();
        EXPECT_TRUE(rank().status().contains(c.says)) << c.file;
    }
}

TEST_F(RankTabTest, AnExportThatCannotBeWrittenSaysSo) {
    QString text;
    phonewords_test::WhenModal([&](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
        dialog->reject();
    });
    EXPECT_FALSE(rank().exportCsv("absent/ranked.csv"));
    EXPECT_TRUE(text.startsWith("Cannot write absent/ranked.csv")) << text.toStdString();
    EXPECT_EQ(rank().status(), text);
    EXPECT_FALSE(testing_support::Exists("absent"));
}

}  // namespace
