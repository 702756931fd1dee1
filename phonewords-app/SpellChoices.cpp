/*
 * Loads and saves the search choices in the settings group "spell". Loading starts from the
 * defaults of SpellChoices and takes over a stored value only when it passes its check, so one bad
 * value does not spoil the others. The names KeepName writes have to stay the ones
 * LoadSpellChoices compares with.
 */
#include "phonewords-app/SpellChoices.h"

#include <QRegularExpression>
#include <QSettings>

#include "phonewords/PhoneInput.h"

namespace phonewords::app {
namespace {

constexpr int kMaxKeepDigits = static_cast<int>(phonewords::kMaxNumberDigits);
constexpr int kMaxWordsLimit = static_cast<int>(phonewords::kMaxNumberDigits);

const char* KeepName(KeepMode mode) {
    switch (mode) {
        case KeepMode::SpellAll:
            return "all";
        case KeepMode::Digits:
            return "digits";
        case KeepMode::Prefix:
            break;
    }
    // "prefix" needs no comparison when loading: it is the default, as for a missing or unknown
    // name.
    return "prefix";
}

}  // namespace

SpellChoices LoadSpellChoices(QSettings& settings) {
    SpellChoices choices;
    settings.beginGroup("spell");
    // Lower case is accepted, so "us" becomes "US"; "USA" or a missing value fails the pattern and
    // leaves the region empty.
    QString region = settings.value("region").toString().toUpper();
    if (QRegularExpression("^[A-Z]{2}$").match(region).hasMatch()) choices.region = region;
    QString keep = settings.value("keep").toString();
    if (keep == "all") choices.keep = KeepMode::SpellAll;
    if (keep == "digits") choices.keep = KeepMode::Digits;
    bool ok = false;
    int digits = settings.value("keepDigits").toInt(&ok);
    // toInt gives 0 for a missing value too, so ok is what tells it from a stored 0, which is
    // valid here but not for maxWords.
    if (ok && digits >= 0 && digits <= kMaxKeepDigits) choices.keepDigits = digits;
    int words = settings.value("maxWords").toInt(&ok);
    if (ok && words >= 1 && words <= kMaxWordsLimit) choices.maxWords = words;
    choices.allowOffensive = settings.value("allowOffensive", false).toBool();
    settings.endGroup();
    return choices;
}

void SaveSpellChoices(QSettings& settings, const SpellChoices& choices) {
    settings.beginGroup("spell");
    settings.setValue("region", choices.region);
    settings.setValue("keep", KeepName(choices.keep));
    settings.setValue("keepDigits", choices.keepDigits);
    settings.setValue("maxWords", choices.maxWords);
    settings.setValue("allowOffensive", choices.allowOffensive);
    settings.endGroup();
}

}  // namespace phonewords::app
