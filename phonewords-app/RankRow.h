#pragma once

// One number of a ranked list as the window shows it.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace phonewords::app {

struct RankRow {
    int rank = 0;           // 1 for the number with the best phoneword; 0 when it has none
    QString number;         // as written in the list
    QString phoneword;      // its best phoneword, or the message why there is none
    QString words;          // the words of the best phoneword with their commonness
    int coveredDigits = 0;  // digits the best phoneword spells
    int spelledDigits = 0;  // digits that could be spelled
    quint64 spellings = 0;  // how many spellings the number has
    qint64 score = 0;       // the search's score of the best phoneword, higher first
    bool failed = false;    // the number could not be read; `phoneword` says why
    qsizetype source = -1;  // the number's place in the list ranked
};

}  // namespace phonewords::app

Q_DECLARE_METATYPE(phonewords::app::RankRow)
