#pragma once

// The choices the user makes for a search, as the window keeps them between
// runs (QSettings, group "spell").

#include <QString>

#include "phonewords/PhonewordSearch.h"

class QSettings;

namespace phonewords::app {

enum class KeepMode { Prefix, SpellAll, Digits };

struct SpellChoices {
    QString region;  // two letters, or empty for the one of the locale
    KeepMode keep = KeepMode::Prefix;
    int keepDigits = 1;  // with KeepMode::Digits
    int maxWords = static_cast<int>(phonewords::SearchOptions{}.maxWords);
    bool allowOffensive = false;

    bool operator==(const SpellChoices&) const = default;
};

// The choices saved in `settings`; what is missing or unreadable there takes
// its default.
SpellChoices LoadSpellChoices(QSettings& settings);
void SaveSpellChoices(QSettings& settings, const SpellChoices& choices);

}  // namespace phonewords::app
