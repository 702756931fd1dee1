/*
 * Holds the starred phonewords in memory and mirrors them to a CSV file. load fills the list and
 * records in readable_ whether the file may be written later; add and remove change the list
 * first, then call save, and take the change back when that fails. save and exportCsv share Text
 * for the CSV lines and Write for the file. load has to run before add, as an add without it would
 * replace the stored entries with the new one alone.
 */
#include "phonewords-app/Shortlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>
#include <vector>

#include "phonewords-app/CsvText.h"

namespace phonewords::app {
namespace {

const std::vector<std::string> kHeader = {"Number", "Phoneword", "From"};

QString Tr(const char* text) { return QCoreApplication::translate("Shortlist", text); }

bool Write(const QString& path, const std::string& text, bool makeFolder, QString* error) {
    if (makeFolder && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = Tr("Cannot make the folder of %1").arg(path);
        return false;
    }
    // QSaveFile leaves the old content in place until commit succeeds, and a return before that
    // drops the temporary file. Comparing the written size catches a short write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        *error = Tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Builds the complete file, header first. The order of the fields has to match kHeader and the
// f[0] to f[2] that load reads back.
std::string Text(const QList<ShortlistEntry>& entries, bool safe) {
    auto line = safe ? SafeCsvLine : CsvLine;
    std::string text = line(kHeader);
    for (const ShortlistEntry& entry : entries) {
        text += line(
            {entry.number.toStdString(), entry.phoneword.toStdString(), entry.from.toStdString()});
    }
    return text;
}

}  // namespace

bool Shortlist::load(QString* error) {
    entries_.clear();
    readable_ = true;
    QFile file(path_);
    if (!file.exists()) return true;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // readAll returns an empty array on failure, so error() is what tells a failed read from an
    // empty file.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        readable_ = false;
        *error = Tr("Cannot read the shortlist %1: %2").arg(path_, file.errorString());
        return false;
    }
    CsvTable table = ReadCsv(std::string_view(bytes.constData(), bytes.size()));
    bool whole =
        !table.records.empty() && table.records.front().fields == kHeader && table.problems.empty();
    // Record 0 is the header. Rows are added as they are checked, so a bad row further down has to
    // empty the list again below.
    for (std::size_t r = 1; whole && r < table.records.size(); ++r) {
        const std::vector<std::string>& f = table.records[r].fields;
        if (f.size() != kHeader.size()) {
            whole = false;
            break;
        }
        entries_.append({QString::fromStdString(f[0]), QString::fromStdString(f[1]),
                         QString::fromStdString(f[2])});
    }
    if (!whole) {
        entries_.clear();
        readable_ = false;
        *error =
            Tr("%1 is not a shortlist; it is left as it is and stars are not kept.").arg(path_);
        return false;
    }
    return true;
}

bool Shortlist::add(const ShortlistEntry& entry, QString* error) {
    // Equality covers all three fields: the same phoneword starred in Spell and in a ranked list
    // makes two entries.
    if (entries_.contains(entry)) return true;
    entries_.append(entry);
    if (save(error)) return true;
    entries_.removeLast();
    return false;
}

bool Shortlist::remove(int index, QString* error) {
    // An index out of range, such as -1 for no current row, counts as success and writes nothing.
    if (index < 0 || index >= entries_.size()) return true;
    ShortlistEntry removed = entries_.takeAt(index);
    if (save(error)) return true;
    entries_.insert(index, removed);
    return false;
}

bool Shortlist::exportCsv(const QString& path, QString* error) const {
    return Write(path, Text(entries_, true), false, error);
}

bool Shortlist::save(QString* error) const {
    // Keeps a file that load rejected from being overwritten; add and remove then undo their
    // change.
    if (!readable_) {
        *error =
            Tr("%1 is not a shortlist; it is left as it is and stars are not kept.").arg(path_);
        return false;
    }
    return Write(path_, Text(entries_, false), true, error);
}

}  // namespace phonewords::app
