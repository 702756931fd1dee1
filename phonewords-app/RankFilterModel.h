#pragma once

// The ranked numbers as the user sorts and filters them: a text to look for
// in the number, the phoneword and its words, and optionally only the numbers
// whose best phoneword spells every digit that can be spelled.

#include <QSortFilterProxyModel>

namespace phonewords_app {

class RankFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit RankFilterModel(QObject* parent = nullptr);

    void setText(const QString& text);
    void setFullOnly(bool fullOnly);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QString text_;
    bool fullOnly_ = false;
};

}  // namespace phonewords_app
