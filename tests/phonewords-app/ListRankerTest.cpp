// The list ranker on the shipped words: each number gets the search's own
// best phoneword, the list comes back in the search's order, numbers that are
// not phone numbers come last, and Cancel stops the workers early.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "phonewords-app/ListRanker.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords/PhonewordSearch.h"
#include "tests/phonewords-app/DictionaryFolder.h"

namespace {

using phonewords::app::ListRanker;
using phonewords::app::PhonewordEngine;
using phonewords::app::RankRow;
using phonewords::app::SpellChoices;

class ListRankerTest : public phonewords_app_test::DictionaryFolderTest {
  protected:
    void SetUp() override {
        DictionaryFolderTest::SetUp();
        QString error;
        engine_ = PhonewordEngine::Load(&error);
        ASSERT_NE(engine_, nullptr) << error.toStdString();
    }
    std::shared_ptr<const PhonewordEngine> engine_;
};

TEST_F(ListRankerTest, RanksByTheBestPhonewordOfEachNumber) {
    QStringList numbers = {"1-800-468-5865", "not a number!", "1-800-356-9377", "1-100-000-0000",
                           "1-800-222-2222"};
    for (unsigned threads : {1u, 3u}) {
        ListRanker ranker(engine_, SpellChoices{}, numbers, threads);
        std::vector<RankRow> rows = ranker.take();
        ASSERT_EQ(rows.size(), 5u) << threads;
        // Every number's row is its best spelling as the search gives it.
        for (const RankRow& row : rows) {
            RankRow alone = engine_->Best(row.number, SpellChoices{});
            EXPECT_EQ(row.phoneword, alone.phoneword) << row.number.toStdString();
            EXPECT_EQ(row.score, alone.score) << row.number.toStdString();
        }
        // Best first by score; the ranked ones numbered 1, 2, ...
        EXPECT_EQ(rows[0].number, "1-800-356-9377");
        EXPECT_EQ(rows[0].phoneword, "1-800-FLOWERS");
        EXPECT_EQ(rows[0].rank, 1);
        for (std::size_t i = 1; i < rows.size() && rows[i].rank > 0; ++i) {
            EXPECT_EQ(rows[i].rank, static_cast<int>(i) + 1);
            EXPECT_GE(rows[i - 1].score, rows[i].score);
        }
        // No phoneword (all zeros) and not a number: last, unranked, in the list's order.
        EXPECT_EQ(rows[3].number, "not a number!");
        EXPECT_TRUE(rows[3].failed);
        EXPECT_EQ(rows[3].rank, 0);
        EXPECT_EQ(rows[4].number, "1-100-000-0000");
        EXPECT_EQ(rows[4].rank, 0);
        EXPECT_EQ(rows[4].coveredDigits, 0);
    }
}

TEST_F(ListRankerTest, ManyWorkersShareTheCallersList) {
    // The workers only read the list the caller still holds: none of them
    // may copy it on the side (a detach of the shared list from several
    // threads at once corrupts it).
    QStringList numbers;
    for (int i = 0; i < 20000; ++i) numbers << QString("1-800-%1").arg(2000000 + i * 397);
    for (int round = 0; round < 2; ++round) {
        ListRanker ranker(engine_, SpellChoices{}, numbers, 4);
        std::vector<RankRow> rows = ranker.take();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(numbers.size()));
        QStringList seen;
        for (const RankRow& row : rows) seen << row.number;
        seen.sort();
        QStringList expected = numbers;
        expected.sort();
        EXPECT_EQ(seen, expected) << "every number once";
    }
}

TEST_F(ListRankerTest, CancelStopsTheWorkersEarly) {
    QStringList numbers;
    for (int i = 0; i < 200000; ++i) numbers << QString("212-%1").arg(5550000 + i % 4000000);
    ListRanker ranker(engine_, SpellChoices{}, numbers, 2);
    ranker.cancel();
    std::vector<RankRow> rows = ranker.take();
    EXPECT_TRUE(ranker.finished());
    EXPECT_LT(rows.size(), numbers.size());
    EXPECT_EQ(rows.size(), ranker.done());
}

}  // namespace
