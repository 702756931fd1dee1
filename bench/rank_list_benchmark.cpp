// Ranking a list of phone numbers as the phoneword window does it: the list
// file read, then every number ranked by its best phoneword through the same
// ranker and search, on one worker thread and on the window's default
// number; then the ranked table's filter over the whole list, typed one
// character at a time. Prints Markdown tables of wall times, medians of the
// repetitions.
//
//   rank-list-benchmark [--numbers N] [--repeat R]

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "BenchDir.h"
#include "phonewords-app/ListRanker.h"
#include "phonewords-app/NumberList.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/RankFilterModel.h"
#include "phonewords-app/RankTableModel.h"

namespace {

using Clock = std::chrono::steady_clock;
using phonewords::app::ListRanker;
using phonewords::app::PhonewordEngine;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A carrier's list of toll-free numbers: a header, then one number a row with
// its rate, the numbers drawn with a fixed seed.
std::string CarrierList(int count) {
    static const char* kPrefixes[] = {"800", "888", "877", "866", "855", "844", "833"};
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> prefix(0, 6);
    std::uniform_int_distribution<int> exchange(200, 999);
    std::uniform_int_distribution<int> line(0, 9999);
    std::string text = "Rate center,Phone Number,Monthly\n";
    char row[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(row, sizeof row, "Toll-free,1-%s-%03d-%04d,9.00\n", kPrefixes[prefix(random)],
                      exchange(random), line(random));
        text += row;
    }
    return text;
}

struct Keystroke {
    double held;   // the user-interface thread busy in the filter
    double shown;  // until the rows that match are there to show
};

// Typing `text` into the filter over `rows`, one character at a time, each
// keystroke after the last one's rows are shown.
std::vector<Keystroke> TypeFilter(const QList<phonewords::app::RankRow>& rows, const QString& text,
                                  bool offThread) {
    phonewords::app::RankTableModel model;
    model.setRows(rows);
    phonewords::app::RankFilterModel filter;
    if (!offThread) filter.setInlineLimit(std::numeric_limits<int>::max());
    filter.setSourceModel(&model);
    std::vector<Keystroke> keys;
    for (qsizetype length = 1; length <= text.size(); ++length) {
        auto start = Clock::now();
        filter.setText(text.left(length));
        double held = Seconds(Clock::now() - start);
        while (filter.pending()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        keys.push_back({held, Seconds(Clock::now() - start)});
    }
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int count = 100000;
    int repeat = 3;
    for (int i = 1; i < argc; i += 2) {
        std::string option = argv[i];
        int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if ((option != "--numbers" && option != "--repeat") || value < 1) {
            std::fprintf(stderr, "usage: rank-list-benchmark [--numbers N] [--repeat R]\n");
            return 2;
        }
        (option == "--numbers" ? count : repeat) = value;
    }

    BenchDir dir;
    for (int length = 1; length <= 10; ++length) {
        BenchDir::CopyShippedDictionary("dict" + std::to_string(length) + ".dat");
    }
    // The word data beside the built dictionaries, as the tests find it.
    ::setenv("LUROVAN_DATA_DIR", LUROVAN_DICTIONARY_DIR, 0);
    auto start = Clock::now();
    QString error;
    std::shared_ptr<const PhonewordEngine> engine = PhonewordEngine::Load(&error);
    double load = Seconds(Clock::now() - start);
    if (engine == nullptr) {
        std::fprintf(stderr, "rank-list-benchmark: %s\n", error.toStdString().c_str());
        return 1;
    }

    std::string file = CarrierList(count);
    std::vector<double> reads;
    phonewords::app::NumberList list;
    for (int r = 0; r < repeat; ++r) {
        start = Clock::now();
        list = phonewords::app::ReadNumberList(file);
        reads.push_back(Seconds(Clock::now() - start));
    }
    QStringList numbers;
    for (const std::string& number : list.numbers) numbers << QString::fromStdString(number);

    std::printf("| step | threads | wall time (median of %d) | per number |\n", repeat);
    std::printf("|---|---|---|---|\n");
    std::printf("| load the word data | - | %.0f ms | - |\n", load * 1e3);
    std::printf("| read the CSV list of %d numbers | - | %.0f ms | %.2f µs |\n", count,
                Median(reads) * 1e3, Median(reads) / count * 1e6);
    unsigned defaults = ListRanker::DefaultThreads();
    std::vector<unsigned> threadCounts = {1};
    if (defaults > 1) threadCounts.push_back(defaults);
    double best = 0;
    std::size_t ranked = 0;
    std::vector<phonewords::app::RankRow> lastRows;
    for (unsigned threads : threadCounts) {
        std::vector<double> times;
        for (int r = 0; r < repeat; ++r) {
            start = Clock::now();
            ListRanker ranker(engine, phonewords::app::SpellChoices{}, numbers, threads);
            std::vector<phonewords::app::RankRow> rows = ranker.take();
            times.push_back(Seconds(Clock::now() - start));
            ranked = static_cast<std::size_t>(std::count_if(
                rows.begin(), rows.end(), [](const auto& row) { return row.rank > 0; }));
            lastRows = std::move(rows);
        }
        best = Median(times);
        std::printf("| rank %d numbers by their best phoneword | %u | %.2f s | %.1f µs |\n", count,
                    threads, best, best / count * 1e6);
    }
    std::printf(
        "\n%zu of %d numbers have a phoneword. Goal: the whole list ranked in at most "
        "10 s with the window's threads: %s (%.2f s).\n",
        ranked, count, best <= 10.0 ? "met" : "MISSED", best);

    // The filter: "CALL" typed over the ranked table, as it shows after the
    // ranking (sorted by rank), medians over the repetitions per keystroke.
    const QList<phonewords::app::RankRow> rows(lastRows.begin(), lastRows.end());
    const QString typed = "CALL";
    std::printf(
        "\n| filter over %d rows | keystroke | user-interface thread held | rows shown after |\n",
        count);
    std::printf("|---|---|---|---|\n");
    double worstHeld = 0;
    for (bool offThread : {false, true}) {
        std::vector<std::vector<Keystroke>> runs;
        for (int r = 0; r < repeat; ++r) runs.push_back(TypeFilter(rows, typed, offThread));
        for (qsizetype k = 0; k < typed.size(); ++k) {
            std::vector<double> held, shown;
            for (const auto& run : runs) {
                held.push_back(run[static_cast<std::size_t>(k)].held);
                shown.push_back(run[static_cast<std::size_t>(k)].shown);
            }
            if (offThread) worstHeld = std::max(worstHeld, Median(held));
            std::printf("| %s | \"%s\" | %.2f ms | %.1f ms |\n",
                        offThread ? "off the user-interface thread (the window's)"
                                  : "on the user-interface thread (for comparison)",
                        typed.left(k + 1).toStdString().c_str(), Median(held) * 1e3,
                        Median(shown) * 1e3);
        }
    }
    // Sorting by a column, as a click on its header does.
    std::printf("\n| sort %d rows by | user-interface thread held | rows shown after |\n", count);
    std::printf("|---|---|---|\n");
    phonewords::app::RankTableModel sortModel;
    sortModel.setRows(rows);
    phonewords::app::RankFilterModel sortFilter;
    sortFilter.setSourceModel(&sortModel);
    auto settle = [&] {
        while (sortFilter.pending()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    };
    for (int column :
         {phonewords::app::RankTableModel::kNumber, phonewords::app::RankTableModel::kPhoneword,
          phonewords::app::RankTableModel::kSpellings}) {
        std::vector<double> held, shown;
        for (int r = 0; r < repeat; ++r) {
            sortFilter.sort(phonewords::app::RankTableModel::kRank);
            settle();
            start = Clock::now();
            sortFilter.sort(column);
            held.push_back(Seconds(Clock::now() - start));
            settle();
            shown.push_back(Seconds(Clock::now() - start));
        }
        std::printf("| %s | %.2f ms | %.0f ms |\n",
                    phonewords::app::RankTableModel::ColumnName(column).toStdString().c_str(),
                    Median(held) * 1e3, Median(shown) * 1e3);
    }
    std::printf(
        "\nGoal: every keystroke shows within 50 ms, the user-interface thread held far less: "
        "%s (held at most %.2f ms). The view's repaint of the rows in sight comes on top.\n",
        worstHeld <= 0.050 ? "met" : "MISSED", worstHeld * 1e3);
    return best <= 10.0 && worstHeld <= 0.050 ? 0 : 1;
}
