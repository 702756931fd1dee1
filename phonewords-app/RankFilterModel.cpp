/*
 * Sorts and filters the rank table without changing it. order_ holds the source rows in sorted
 * order, shown_ those that pass the filter, and position_ maps a source row back to its shown
 * place. Changes of source, sorting or filter lead to refilter, which does short work at once and
 * hands long work to runner_; either way the result arrives through show, on the model's own
 * thread. The counter pending_ marks the newest request, so the result of an older one is dropped.
 */
#include "phonewords-app/RankFilterModel.h"

#include <QPointer>
#include <algorithm>
#include <limits>
#include <thread>

#include "phonewords-app/RankTableModel.h"

namespace phonewords::app {
namespace {

// Rows a slice of a filter's walk holds at least.
constexpr std::size_t kSliceRows = 10000;

// hardware_concurrency may return 0 when the number is not known; the clamp makes that 1.
std::size_t WalkThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

// A row without a rank gets the largest key, so it comes after the ranked ones in ascending order
// and before them in descending order.
int RankKey(const RankRow& row) {
    return row.rank > 0 ? row.rank : std::numeric_limits<int>::max();
}

// Whether row `a` comes before row `b` in `column`, ascending; equal rows by rank.
bool Before(const RankRow& a, const RankRow& b, int column) {
    auto text = [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive);
    };
    int order = 0;
    switch (column) {
        case RankTableModel::kNumber:
            order = text(a.number, b.number);
            break;
        case RankTableModel::kPhoneword:
            order = text(a.phoneword, b.phoneword);
            break;
        case RankTableModel::kWords:
            order = text(a.words, b.words);
            break;
        case RankTableModel::kCovered:
            order = a.coveredDigits - b.coveredDigits;
            break;
        case RankTableModel::kSpellings:
            // Compared and not subtracted, since the counts are unsigned and a difference could
            // wrap round.
            order = a.spellings < b.spellings ? -1 : a.spellings > b.spellings ? 1 : 0;
            break;
        // The rank column has no case: order stays 0 and the rank decides below.
        default:
            break;
    }
    if (order != 0) return order < 0;
    return RankKey(a) < RankKey(b);
}

}  // namespace

RankFilterModel::RankFilterModel(QObject* parent) : QAbstractProxyModel(parent) {}

const RankTableModel* RankFilterModel::table() const {
    return qobject_cast<const RankTableModel*>(sourceModel());
}

void RankFilterModel::setSourceModel(QAbstractItemModel* source) {
    // Without this, a source that has been replaced would go on resetting this model.
    if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source != nullptr) {
        // Added or removed rows are not followed one by one: the source has to announce them by a
        // reset, which rebuilds order_.
        connect(source, &QAbstractItemModel::modelReset, this, &RankFilterModel::sourceReset);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    QModelIndex a = mapFromSource(from), b = mapFromSource(to);
                    if (a.isValid() && b.isValid()) emit dataChanged(a, b);
                });
    }
    sourceReset();
}

void RankFilterModel::sourceReset() {
    const int rows = sourceModel() == nullptr ? 0 : sourceModel()->rowCount();
    order_.resize(static_cast<std::size_t>(rows));
    // Starts from the source's own order, which the stable sort then keeps among rows that compare
    // equal.
    for (int i = 0; i < rows; ++i) order_[static_cast<std::size_t>(i)] = i;
    sort(sortColumn_, sortOrder_);
}

void RankFilterModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    orderDirty_ = true;  // sorted with the filter that follows, off the thread when long
    refilter();
}

void RankFilterModel::SortRows(const QList<RankRow>& rows, int column, Qt::SortOrder order,
                               std::vector<int>& sorted) {
    // Descending order swaps the arguments and does not reverse the result, so rows that compare
    // equal keep their earlier order both ways.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? Before(rows[a], rows[b], column)
                                           : Before(rows[b], rows[a], column);
    });
}

std::vector<int> RankFilterModel::Walk(const QList<RankRow>& rows, const Filter& filter,
                                       const std::vector<int>& candidates) {
    // Nothing to filter by: the candidates are the answer, already in order.
    if (filter.text.isEmpty() && !filter.fullOnly) return candidates;
    // A long walk is shared out in slices, each kept in order.
    const std::size_t slices =
        std::clamp<std::size_t>(candidates.size() / kSliceRows, 1, WalkThreads());
    std::vector<std::vector<int>> kept(slices);
    // Each slice writes to its own vector, so the threads need no lock. With 25000 candidates and
    // two threads or more there are 2 slices, 0 to 12499 and 12500 to 24999; 15000 candidates stay
    // in one.
    auto keep = [&](std::size_t slice) {
        const std::size_t first = candidates.size() * slice / slices;
        const std::size_t last = candidates.size() * (slice + 1) / slices;
        for (std::size_t i = first; i < last; ++i) {
            if (Matches(rows[candidates[i]], filter)) kept[slice].push_back(candidates[i]);
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t slice = 1; slice < slices; ++slice) helpers.emplace_back(keep, slice);
    // The calling thread walks the first slice itself, so a single slice starts no thread.
    keep(0);
    for (std::thread& helper : helpers) helper.join();
    // Joined in slice order, which keeps the sorted order of the candidates.
    for (std::size_t slice = 1; slice < slices; ++slice) {
        kept[0].insert(kept[0].end(), kept[slice].begin(), kept[slice].end());
    }
    return std::move(kept[0]);
}

void RankFilterModel::setText(const QString& text) {
    // Compared after trimming, so a space typed at the end does not reset the view.
    if (text.trimmed() == text_) return;
    text_ = text.trimmed();
    refilter();
}

void RankFilterModel::setFullOnly(bool fullOnly) {
    if (fullOnly == fullOnly_) return;
    fullOnly_ = fullOnly;
    refilter();
}

bool RankFilterModel::Matches(const RankRow& row, const Filter& filter) {
    // Full means that the words cover the digits that could be spelled: 7 of 7 passes, 5 of 7 does
    // not. A row with 0 covered is left out, although 0 of 0 would pass the comparison.
    if (filter.fullOnly &&
        (row.failed || row.coveredDigits == 0 || row.coveredDigits < row.spelledDigits)) {
        return false;
    }
    if (filter.text.isEmpty()) return true;
    return row.number.contains(filter.text, Qt::CaseInsensitive) ||
           row.phoneword.contains(filter.text, Qt::CaseInsensitive) ||
           row.words.contains(filter.text, Qt::CaseInsensitive);
}

void RankFilterModel::refilter() {
    const Filter filter{text_, fullOnly_};
    // Counted up before the check for a model, so that results still under way are out of date
    // even when the source is gone.
    const quint64 generation = ++pending_;
    const RankTableModel* model = table();
    if (model == nullptr) return;
    const QList<RankRow> rows = model->rows();  // shared, only read by the work
    // An order to sort first, or the rows to walk: a narrower filter than
    // the one shown keeps a subset of its rows.
    const bool sortFirst = orderDirty_;
    // Going from "ca" to "cat" needs only the shown rows, as a row with "cat" also has "ca". Going
    // back, or switching fullOnly off, has to start from order_. The comparison is with the filter
    // last shown, which belongs to shown_, not with one still being worked on.
    const bool narrower = !sortFirst && shownInOrder_ &&
                          (filter.fullOnly || !shownFilter_.fullOnly) &&
                          filter.text.contains(shownFilter_.text, Qt::CaseInsensitive);
    std::vector<int> from = narrower ? shown_ : order_;
    const int column = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    // Without a filter and with the order up to date Walk just copies the rows, so even a long
    // list is done at once.
    if (static_cast<int>(from.size()) < inlineLimit_ ||
        (!sortFirst && filter.text.isEmpty() && !filter.fullOnly)) {
        if (sortFirst) {
            SortRows(rows, column, order, from);
            order_ = from;
            orderDirty_ = false;
        }
        shown_generation_ = generation;
        show(Walk(rows, filter, from), filter);
        return;
    }
    QPointer<RankFilterModel> self(this);
    // The job gets copies of the rows, the filter and the sorting, so later changes to the model
    // do not reach it. orderDirty_ stays set until the result is taken: if a newer request
    // overtakes this one, the newer one sorts again.
    runner_.post([self, rows, from = std::move(from), filter, generation, sortFirst, column,
                  order]() mutable {
        if (sortFirst) SortRows(rows, column, order, from);
        std::vector<int> kept = Walk(rows, filter, from);
        QMetaObject::invokeMethod(
            self,
            [self, sorted = sortFirst ? std::move(from) : std::vector<int>(),
             kept = std::move(kept), filter, generation, sortFirst]() mutable {
                // Runs on the model's thread, where pending_ can be read without a lock: a result
                // for a deleted model or an older request ends here.
                if (self == nullptr || generation != self->pending_) return;
                if (sortFirst) {
                    self->order_ = std::move(sorted);
                    self->orderDirty_ = false;
                }
                self->shown_generation_ = generation;
                self->show(std::move(kept), filter);
            },
            Qt::QueuedConnection);
    });
}

void RankFilterModel::show(std::vector<int> rows, const Filter& filter) {
    beginResetModel();
    shown_ = std::move(rows);
    shownFilter_ = filter;
    shownInOrder_ = true;
    // One slot for each source row, -1 for a hidden one. With five rows and shown_ {4, 0} it
    // becomes {1, -1, -1, -1, 0}.
    position_.assign(order_.size(), -1);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        position_[static_cast<std::size_t>(shown_[i])] = static_cast<int>(i);
    }
    endResetModel();
    // Sent after the reset has ended, so that listeners can already read the new rows.
    emit shownChanged();
}

QModelIndex RankFilterModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column);
}

// The table is flat, so no index has a parent; rowCount and columnCount give 0 under a valid one
// for the same reason.
QModelIndex RankFilterModel::parent(const QModelIndex&) const { return {}; }

int RankFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int RankFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || sourceModel() == nullptr ? 0 : sourceModel()->columnCount();
}

QModelIndex RankFilterModel::mapToSource(const QModelIndex& proxy) const {
    // The row is checked against the present count, as an index kept from before a reset may lie
    // past the end.
    if (!proxy.isValid() || sourceModel() == nullptr || proxy.row() >= rowCount()) return {};
    return sourceModel()->index(shown_[static_cast<std::size_t>(proxy.row())], proxy.column());
}

QModelIndex RankFilterModel::mapFromSource(const QModelIndex& source) const {
    // position_ dates from the last show, so a source row beyond its size has no place yet and
    // maps to an invalid index, as a hidden row does.
    if (!source.isValid() || static_cast<std::size_t>(source.row()) >= position_.size()) return {};
    int row = position_[static_cast<std::size_t>(source.row())];
    return row < 0 ? QModelIndex() : createIndex(row, source.column());
}

}  // namespace phonewords::app
