// The ranked table for real work: a filter over a long list never holds up
// typing and says how many rows it shows, the current row stays in view,
// columns fit what they hold, a row opens in Spell and copies, the keys of
// a context menu open one, options changed after a ranking mark it, and
// lists come pasted, dropped and from the recent ones.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/RankFilterModel.h"
#include "phonewords-app/RankTab.h"
#include "phonewords-app/RankTableModel.h"
#include "phonewords-app/SpellTab.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords::app::RankRow;
using phonewords::app::RankTab;
using phonewords::app::RankTableModel;
using phonewords_app_test::WaitUntil;
using support_test::WriteFile;

// Works on the Rank tab of a real window in two ways: FillTable puts made-up rows straight into
// the model, for tests of the table alone, while RankAndWait ranks a file from start to end.
// Ranking, filtering and sorting finish later than the call that starts them, so the tests wait on
// a signal or a condition before they read the table.
class RankTableTest : public phonewords_app_test::WindowTest {
  protected:
    // Asked of window() on each call and not stored, so that it follows the window through
    // Reopen().
    RankTab& rank() { return *window().rankTab(); }
    QTableView* table() { return rank().table(); }
    // Writes the list, opens it and returns once its ranking has ended, within 20 seconds. The spy
    // is made before openList(), or an early rankingEnded would be missed. The ASSERT macros need
    // a void function, and a failure leaves only this helper.
    void RankAndWait(const std::string& file, const std::string& text) {
        WriteFile(file, text);
        QSignalSpy ended(&rank(), &RankTab::rankingEnded);
        ASSERT_TRUE(rank().openList(QString::fromStdString(file)));
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000));
    }
    // Rows made up for the table alone, numbered as a ranking would.
    void FillTable(int count) {
        // The index can be read back from each row: index 41234 has rank 41235, number
        // 1-212-2041234 and phoneword 1-212-WORD41234.
        QList<RankRow> rows;
        for (int i = 0; i < count; ++i) {
            RankRow row;
            row.rank = i + 1;
            row.number = QString("1-212-%1").arg(2000000 + i);
            row.phoneword = QString("1-212-WORD%1").arg(i);
            row.coveredDigits = row.spelledDigits = 7;
            rows << row;
        }
        rank().model()->setRows(rows);
    }
    // True only if the whole cell lies inside the viewport; a cell cut by an edge does not count,
    // nor does a table without a current row. Both rectangles are in viewport coordinates.
    bool CurrentInView() {
        QRect cell = table()->visualRect(table()->currentIndex());
        return table()->currentIndex().isValid() && table()->viewport()->rect().contains(cell);
    }
    // Takes the number from the current row whichever column is current. Without a current row the
    // text is empty, so a lost row fails the comparison.
    QString CurrentNumber() {
        return table()->currentIndex().siblingAtColumn(RankTableModel::kNumber).data().toString();
    }
};

// The header is not counted as a row, so a ranking has three. The last number is only 0 and 1,
// which have no letters, and is the one the status reports without a phoneword.
const char kList[] =
    "Phone,Status\n1-800-356-9377,free\n1-800-468-5865,free\n1-100-000-0000,taken\n";

TEST_F(RankTableTest, AFilterOverALongListNeverHoldsUpTyping) {
    FillTable(50000);
    // The rows reach the filter model some time after setRows(), so the index taken from it below
    // would be invalid without this wait.
    ASSERT_TRUE(WaitUntil([&] { return rank().filter()->rowCount() == 50000; }));
    window().tabs()->setCurrentWidget(&rank());
    auto* field = rank().findChild<QLineEdit*>("filter");
    // This row holds 4123 in its number, so the filter typed next keeps it and the current row has
    // no reason to move.
    table()->setCurrentIndex(rank().filter()->index(41234, 0));
    QTest::keyClicks(field, "4123");
    // Each keystroke is handed to the filter's thread; typing goes on at once.
    EXPECT_TRUE(rank().filter()->pending());
    ASSERT_TRUE(WaitUntil([&] { return !rank().filter()->pending(); }));
    // Rows 4123, 14123, 24123, 34123, 44123 and 41230 ... 41239.
    const int expected = 15;
    // The rank is the index plus one, so a filter that matched ranks too would add indexes 4122,
    // 14122, 24122, 34122, 44122 and 41229 and show 21 rows.
    EXPECT_EQ(rank().filter()->rowCount(), expected);
    EXPECT_EQ(rank().shownText(), QString("%1 of 50,000 shown").arg(expected));
    EXPECT_EQ(CurrentNumber(), "1-212-2041234") << "the current row is kept";
    EXPECT_TRUE(CurrentInView());
    // Without the filter the current row goes from index 8 of the 15 shown back to index 41234, so
    // the table has to scroll to keep it in view.
    field->clear();
    ASSERT_TRUE(WaitUntil([&] { return rank().filter()->rowCount() == 50000; }));
    EXPECT_EQ(rank().shownText(), "") << "no count without a filter";
    EXPECT_EQ(CurrentNumber(), "1-212-2041234");
    EXPECT_TRUE(CurrentInView()) << "deep in the list, still in view";
    // A sort of the long list is off the thread too, and keeps it.
    table()->horizontalHeader()->setSortIndicator(RankTableModel::kRank, Qt::DescendingOrder);
    EXPECT_TRUE(rank().filter()->pending());
    ASSERT_TRUE(WaitUntil([&] { return !rank().filter()->pending(); }));
    // Rank 50000 comes first, so the current row, rank 41235, now stands at index 50000 - 41235 =
    // 8765, and the view has to follow it again.
    EXPECT_EQ(table()->model()->index(0, RankTableModel::kRank).data().toInt(), 50000);
    EXPECT_EQ(CurrentNumber(), "1-212-2041234");
    EXPECT_TRUE(CurrentInView());
}

TEST_F(RankTableTest, ColumnsFitWhatTheyHold) {
    // Numbers of different lengths, the longest with an extension, so that a fixed column width
    // would not do.
    RankAndWait("fit.csv", "Phone\n+1 800-356-9377 ext. 12345\n1-800-468-5865\n+44 20 7946 0958\n");
    window().tabs()->setCurrentWidget(&rank());
    QFontMetrics metrics(table()->font());
    // Wide, the phoneword takes the width left over; narrow, the words give
    // way first (then the table scrolls) and the number and phoneword stay whole.
    for (int width : {1400, window().minimumSizeHint().width()}) {
        window().resize(width, window().height());
        ASSERT_TRUE(WaitUntil([&] { return window().width() == width; })) << width;
        // The window has its new width by now; this lets events still queued, such as those of the
        // layout, run before the columns are measured.
        QCoreApplication::processEvents();
        for (int r = 0; r < table()->model()->rowCount(); ++r) {
            for (int c : {RankTableModel::kNumber, RankTableModel::kPhoneword}) {
                QString text = table()->model()->index(r, c).data().toString();
                // The bare width of the text is a lower bound: the margins of the cell are not
                // counted.
                EXPECT_GE(table()->columnWidth(c), metrics.horizontalAdvance(text))
                    << "at " << width << " column " << c << " cuts " << text.toStdString();
            }
        }
        // At the narrow width the columns may be wider together than the viewport, so only the
        // wide one has to add up.
        if (width < 1400) continue;
        int sum = 0;
        for (int c = 0; c < RankTableModel::kColumnCount; ++c) sum += table()->columnWidth(c);
        // Equal, not just at least: less would leave a gap at the right, more would make the table
        // scroll sideways.
        EXPECT_EQ(sum, table()->viewport()->width()) << width;
    }
}

TEST_F(RankTableTest, ARowOpensInSpellAndCopies) {
    RankAndWait("open.csv", kList);
    // The ways to open a row below act on the current one, so they all rely on this.
    ASSERT_EQ(CurrentNumber(), "1-800-356-9377") << "the first row is current";
    struct Case {
        const char* how;
        std::function<void()> open;
    } cases[] = {
        {"Enter", [&] { QTest::keyClick(table(), Qt::Key_Return); }},
        {"double-click",
         [&] {
             // visualRect() is in viewport coordinates, so the mouse events go to the viewport and
             // not to the table. A plain click comes first, as from a real mouse.
             QRect cell = table()->visualRect(table()->currentIndex());
             QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"the context menu's first item, from Shift+F10",
         [&] {
             // Set before the key is sent, because the key press may not return until the menu
             // closes; the timer then fires while the menu is open. If no menu is up after 50 ms
             // nothing is chosen, and the wait for the Spell tab fails.
             QTimer::singleShot(50, [] {
                 if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                     QTest::keyClick(menu, Qt::Key_Down);
                     QTest::keyClick(menu, Qt::Key_Return);
                 }
             });
             QTest::keyClick(table(), Qt::Key_F10, Qt::ShiftModifier);
         }},
    };
    for (const Case& c : cases) {
        window().tabs()->setCurrentWidget(&rank());
        table()->setFocus();
        // Emptied so that the number left by the case before cannot pass for this one's.
        window().spellTab()->numberField()->clear();
        c.open();
        EXPECT_TRUE(WaitUntil([&] {
            return window().tabs()->currentWidget() == window().spellTab();
        })) << c.how;
        EXPECT_EQ(window().spellTab()->numberField()->text(), "1-800-356-9377") << c.how;
        EXPECT_TRUE(WaitUntil([&] { return First() == "1-800-FLOWERS"; })) << c.how;
    }
    window().tabs()->setCurrentWidget(&rank());
    // A click makes the second row current. The expected text is read from the table, so it does
    // not matter which number ranks second.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(table()->model()->index(1, 0)).center());
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              table()->model()->index(1, RankTableModel::kNumber).data().toString() + '\t' +
                  table()->model()->index(1, RankTableModel::kPhoneword).data().toString() + '\n');
}

TEST_F(RankTableTest, ARankingMadeWithOtherOptionsIsMarked) {
    auto* progress = rank().findChild<QProgressBar*>("progress");
    EXPECT_FALSE(progress->isTextVisible()) << "nothing to say before a list is opened";
    RankAndWait("stale.csv", kList);
    EXPECT_TRUE(progress->isTextVisible());
    EXPECT_TRUE(rank().status().contains(" 1 has no phoneword.")) << rank().status().toStdString();
    auto* bar = rank().findChild<QWidget*>("staleBar");
    // isVisibleTo() tells whether the bar would show if the tab did, so the answer does not depend
    // on which tab is in front.
    EXPECT_FALSE(bar->isVisibleTo(&rank()));
    // Only the keep mode differs from the defaults, which is enough to make the ranking stale.
    phonewords::app::SpellChoices other;
    other.keep = phonewords::app::KeepMode::SpellAll;
    rank().setChoices(other);
    EXPECT_TRUE(rank().stale());
    EXPECT_TRUE(bar->isVisibleTo(&rank()));
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    QTest::mouseClick(rank().findChild<QPushButton*>("rankAgain"), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000));
    EXPECT_FALSE(rank().stale());
    EXPECT_FALSE(bar->isVisibleTo(&rank()));
    // Ranking again replaces the rows; added to the old ones they would be six.
    EXPECT_EQ(rank().model()->rowCount(), 3);
}

TEST_F(RankTableTest, ListsComePastedDroppedAndFromTheRecentOnes) {
    struct Case {
        const char* how;
        std::function<void()> give;
        int rows;
    } cases[] = {
        {"pasted with Ctrl+V",
         [&] {
             // Two bare numbers without a header, so both lines count as rows.
             QApplication::clipboard()->setText("1-800-356-9377\n1-800-468-5865\n");
             window().tabs()->setCurrentWidget(&rank());
             table()->setFocus();
             QTest::keyClick(table(), Qt::Key_V, Qt::ControlModifier);
         },
         2},
        {"dropped on the window",
         [&] {
             WriteFile("dropped.csv", kList);
             // Starts from another tab, so the check after the drop shows that the window brings
             // the Rank tab forward itself.
             window().tabs()->setCurrentWidget(window().spellTab());
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QDir::current().absoluteFilePath("dropped.csv"))});
             // The events keep only a pointer to the data, which must outlive them; sendEvent()
             // returns after delivery, so a local will do. The drag has to be accepted before the
             // drop is sent.
             QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(&window(), &enter);
             ASSERT_TRUE(enter.isAccepted());
             QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(&window(), &drop);
         },
         3},
    };
    for (const Case& c : cases) {
        // A new spy for each case, made before the list is given, so that it counts this ranking
        // only.
        QSignalSpy ended(&rank(), &RankTab::rankingEnded);
        c.give();
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000)) << c.how;
        EXPECT_EQ(rank().model()->rowCount(), c.rows) << c.how;
        EXPECT_EQ(window().tabs()->currentWidget(), &rank()) << c.how;
    }
    // The dropped file is the recent one, and its folder the last, at the next start.
    const QString path = QDir::current().absoluteFilePath("dropped.csv");
    Reopen();
    // Exactly one entry: the pasted list has no file and is not among the recent ones.
    EXPECT_EQ(rank().recentLists(), QStringList{path});
    EXPECT_EQ(rank().lastFolder(), QDir::current().absolutePath());
    QList<QAction*> recent = rank().recentMenu()->actions();
    ASSERT_EQ(recent.size(), 1);
    QSignalSpy ended(&rank(), &RankTab::rankingEnded);
    recent.front()->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 20000));
    EXPECT_EQ(rank().model()->rowCount(), 3);
    // A recent list that is gone says so and leaves the menu.
    ASSERT_TRUE(QFile::remove(path));
    // Set up before the trigger, since a modal dialog would hold up the test until something
    // closes it.
    phonewords_app_test::WhenModal([](QDialog* dialog) { dialog->reject(); });
    rank().recentMenu()->actions().front()->trigger();
    EXPECT_TRUE(rank().status().startsWith("Cannot open")) << rank().status().toStdString();
    EXPECT_TRUE(rank().recentLists().isEmpty());
}

}  // namespace
