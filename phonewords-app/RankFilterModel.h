#pragma once

// The ranked numbers as the user sorts and filters them: a text to look for
// in the number, the phoneword and its words, and optionally only the numbers
// whose best phoneword spells every digit that can be spelled.
//
// Sorting orders the rows once; filtering walks that order and keeps the
// rows that match, so a filter never sorts again. Over a long list the sort
// and the walk run on a thread of its own, the latest's only, and the rows
// shown change when they end: typing and clicking never wait for them. A long walk is shared out
// among a few threads. A text that extends the one shown walks only the rows
// shown.

#include <QAbstractProxyModel>
#include <QList>
#include <QString>
#include <vector>

#include "phonewords-app/LatestTaskRunner.h"
#include "phonewords-app/RankRow.h"

namespace phonewords::app {

class RankTableModel;

class RankFilterModel : public QAbstractProxyModel {
    Q_OBJECT
  public:
    // Lists up to this many rows are filtered on the user-interface thread.
    static constexpr int kInlineRows = 5000;

    explicit RankFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void setText(const QString& text);
    void setFullOnly(bool fullOnly);
    // Filters on a thread of its own from `rows` rows up; for the benchmark.
    void setInlineLimit(int rows) { inlineLimit_ = rows; }

    bool filtering() const { return !text_.isEmpty() || fullOnly_; }
    // A filter is being worked out and the rows shown are an earlier one's.
    bool pending() const { return pending_ != shown_generation_; }
    int totalRows() const { return static_cast<int>(order_.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  signals:
    // The rows shown changed: a new filter, a new order or new rows.
    void shownChanged();

  private:
    struct Filter {
        QString text;
        bool fullOnly = false;
    };
    static bool Matches(const RankRow& row, const Filter& filter);
    static void SortRows(const QList<RankRow>& rows, int column, Qt::SortOrder order,
                         std::vector<int>& sorted);
    static std::vector<int> Walk(const QList<RankRow>& rows, const Filter& filter,
                                 const std::vector<int>& candidates);
    const RankTableModel* table() const;
    void sourceReset();
    void refilter();
    void show(std::vector<int> rows, const Filter& filter);

    std::vector<int> order_;     // every source row, in the sorted order
    std::vector<int> shown_;     // the rows that match, in that order
    std::vector<int> position_;  // for each source row, its place in shown_ or -1
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QString text_;
    bool fullOnly_ = false;
    Filter shownFilter_;         // the filter shown_ was made with
    bool shownInOrder_ = false;  // shown_ follows order_ as it is now
    bool orderDirty_ = false;    // order_ is to be sorted by the sort asked for last
    int inlineLimit_ = kInlineRows;
    quint64 pending_ = 0;           // generation of the latest filter asked for
    quint64 shown_generation_ = 0;  // generation of the rows shown
    LatestTaskRunner runner_;       // last: stops before the rest goes
};

}  // namespace phonewords::app
