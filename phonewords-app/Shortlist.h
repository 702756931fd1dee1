#pragma once

// The phonewords the user starred, in Spell or in a ranked list, kept
// between runs in a CSV file of their own (Number, Phoneword, From). Every
// change is written at once, whole, through a temporary file renamed over
// the old one, and checked: a change that cannot be written is undone and
// said. A file that is not a shortlist is left as it is and not written.

#include <QList>
#include <QString>

namespace phonewords::app {

struct ShortlistEntry {
    QString number;     // as the user wrote it
    QString phoneword;  // one spelling of it
    QString from;       // where it was starred: "Spell" or the list's name
    bool operator==(const ShortlistEntry&) const = default;
};

class Shortlist {
  public:
    explicit Shortlist(QString path) : path_(std::move(path)) {}

    // Reads the file; a missing one is an empty shortlist. False with
    // `error` set when it cannot be read or is not a shortlist.
    bool load(QString* error);
    // Adds `entry` unless it is there already (true, nothing written).
    bool add(const ShortlistEntry& entry, QString* error);
    bool remove(int index, QString* error);
    // Writes the entries as CSV safe to open in a spreadsheet.
    bool exportCsv(const QString& path, QString* error) const;

    const QList<ShortlistEntry>& entries() const { return entries_; }
    const QString& path() const { return path_; }

  private:
    bool save(QString* error) const;

    QString path_;
    QList<ShortlistEntry> entries_;
    bool readable_ = true;  // false when the file is there but not a shortlist
};

}  // namespace phonewords::app
