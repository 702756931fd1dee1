#pragma once

// The window's one way into the phoneword search of the core: the word data
// of the working folder loaded once, and the search and the reading run on
// it, their results turned into rows to show. Once loaded it is only read,
// so searches may run on other threads; a reload makes a new engine.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "phonewords-app/RankRow.h"
#include "phonewords-app/SpellChoices.h"
#include "phonewords-app/SpellRow.h"

namespace phonewords::app {

struct SpellOutcome {
    QString error;         // why the number cannot be spelled; empty when it can
    QString note;          // a remark on the number, e.g. that it could not be placed
    QString digits;        // the number's digits
    QString kept;          // the kept part as written, e.g. "+1 800"; empty when none
    int keptDigits = 0;    // how many of the digits the kept part is
    quint64 total = 0;     // how many spellings there are
    QList<SpellRow> rows;  // the first of them, best first
};

struct ReadOutcome {
    QString error;       // why the text cannot be read; empty when it can
    QString dial;        // the digits to dial, in the phoneword's format
    QString marked;      // the phoneword as HTML, the letters not dialled marked
    QString notDialled;  // those letters, empty when every letter is dialled
};

class PhonewordEngine {
  public:
    // Loads the word data of the working folder; null with `error` set when
    // it cannot be loaded.
    static std::shared_ptr<const PhonewordEngine> Load(QString* error);
    ~PhonewordEngine();

    // Loads the phone-number library's data, which the first search would
    // otherwise load, and returns the region numbers without a country code
    // are taken to be in when none is chosen. For a thread that is not the
    // user interface's.
    static QString LoadNumberPlan();

    // True iff the working folder's dictionary of its length holds `word`
    // on a line of its own, as written; false also when there is none.
    static bool DictionaryHolds(const QString& word);

    SpellOutcome Spell(const QString& number, const SpellChoices& choices, int top) const;
    ReadOutcome Read(const QString& phoneword, const SpellChoices& choices) const;
    // The number ranked by its best phoneword (rank left 0 for the caller).
    RankRow Best(const QString& number, const SpellChoices& choices) const;

  private:
    struct Data;
    explicit PhonewordEngine(std::unique_ptr<Data> data);
    std::unique_ptr<Data> data_;
};

}  // namespace phonewords::app
