/*
 * Builds the option controls and converts between their state and a SpellChoices. The controls are
 * the only store: choices() reads them afresh and setChoices() writes them. User edits all pass
 * through the lambda notify, which emits changed() without values, so a listener calls choices()
 * for the new state. While setChoices() runs, setting_ holds that signal back.
 */
#include "phonewords-app/OptionsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "phonewords-app/RegionBox.h"
#include "phonewords/PhoneInput.h"

namespace phonewords::app {
namespace {

// The regions Qt knows a name for, as "United States (US)", by name.
QMap<QString, QString> RegionsByName() {
    // The map sorts by its key, so the box lists regions by displayed name rather than in the
    // order of Qt's enum.
    QMap<QString, QString> regions;
    for (int t = 1; t <= static_cast<int>(QLocale::LastTerritory); ++t) {
        auto territory = static_cast<QLocale::Territory>(t);
        QString code = QLocale::territoryToCode(territory);
        // Keeps two-character country codes such as US and drops numeric area codes such as 419,
        // which name a group of countries.
        if (code.size() != 2 || !code[0].isLetter()) continue;
        regions.insert(QString("%1 (%2)").arg(QLocale::territoryToString(territory), code), code);
    }
    return regions;
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent) : QGroupBox(tr("Options"), parent) {
    setAccessibleName(tr("Search options"));

    region_ = new RegionBox;
    region_->setObjectName("region");
    region_->setAccessibleName(tr("Region"));
    // Sizes the box by the minimum length set below instead of its longest entry, so a long
    // country name can't widen the panel.
    region_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    region_->setMinimumContentsLength(16);
    region_->setToolTip(tr("The country of numbers written without a country code"));
    // This entry must stay at index 0: setLocaleHint() relabels it there, and setChoices() falls
    // back to it.
    region_->addItem(tr("From the locale"), QString());
    const QMap<QString, QString> regions = RegionsByName();
    for (auto it = regions.begin(); it != regions.end(); ++it)
        region_->addItem(it.key(), it.value());
    auto* regionLabel = new QLabel(tr("Re&gion:"));
    regionLabel->setBuddy(region_);

    keepPrefix_ = new QRadioButton(tr("Keep the &prefix as digits"));
    keepPrefix_->setObjectName("keepPrefix");
    keepPrefix_->setAccessibleName(tr("Keep the country and area code as digits"));
    spellAll_ = new QRadioButton(tr("Spell &all digits"));
    spellAll_->setObjectName("spellAll");
    spellAll_->setAccessibleName(tr("Spell all digits"));
    keepDigits_ = new QRadioButton(tr("Keep the f&irst"));
    keepDigits_->setObjectName("keepDigits");
    keepDigits_->setAccessibleName(tr("Keep the first digits"));
    keepCount_ = new QSpinBox;
    keepCount_->setObjectName("keepCount");
    keepCount_->setAccessibleName(tr("How many first digits to keep"));
    keepCount_->setRange(0, static_cast<int>(phonewords::kMaxNumberDigits));
    auto* keepCountUnit = new QLabel(tr("digits"));

    maxWords_ = new QSpinBox;
    maxWords_->setObjectName("maxWords");
    maxWords_->setAccessibleName(tr("Most words"));
    maxWords_->setRange(1, static_cast<int>(phonewords::kMaxNumberDigits));
    auto* maxWordsLabel = new QLabel(tr("Most &words:"));
    maxWordsLabel->setBuddy(maxWords_);

    offensive_ = new QCheckBox(tr("Allow &offensive words"));
    offensive_->setObjectName("allowOffensive");
    offensive_->setAccessibleName(tr("Allow offensive words"));

    auto* keepDigitsRow = new QHBoxLayout;
    keepDigitsRow->addWidget(keepDigits_);
    keepDigitsRow->addWidget(keepCount_);
    keepDigitsRow->addWidget(keepCountUnit);
    keepDigitsRow->addStretch();

    // Adding the controls to this layout makes them children of the panel, which then owns them.
    // It also makes the three radio buttons siblings, and that is what lets Qt keep just one of
    // them checked.
    auto* layout = new QFormLayout(this);
    layout->addRow(regionLabel, region_);
    auto* keepBox = new QVBoxLayout;
    keepBox->addWidget(keepPrefix_);
    keepBox->addWidget(spellAll_);
    keepBox->addLayout(keepDigitsRow);
    layout->addRow(keepBox);
    layout->addRow(maxWordsLabel, maxWords_);
    layout->addRow(offensive_);

    auto notify = [this] {
        keepCount_->setEnabled(keepDigits_->isChecked());
        if (!setting_) emit changed();
    };
    connect(region_, &QComboBox::currentIndexChanged, this, notify);
    for (QRadioButton* button : {keepPrefix_, spellAll_, keepDigits_}) {
        // Switching modes toggles two buttons, one off and one on. Acting only on the one turned
        // on gives a single changed() per switch.
        connect(button, &QRadioButton::toggled, this, [notify](bool on) {
            if (on) notify();
        });
    }
    connect(keepCount_, &QSpinBox::valueChanged, this, notify);
    connect(maxWords_, &QSpinBox::valueChanged, this, notify);
    connect(offensive_, &QCheckBox::toggled, this, notify);
    setChoices(SpellChoices{});
}

void OptionsPanel::setLocaleHint(const QString& code) {
    // Changes only the label; the item's data, and so what choices() returns, stays the same. A
    // code that isn't two characters long leaves the label as it was.
    if (code.size() == 2) region_->setItemText(0, tr("From the locale (%1)").arg(code));
}

SpellChoices OptionsPanel::choices() const {
    SpellChoices choices;
    choices.region = region_->currentData().toString();
    choices.keep = spellAll_->isChecked()     ? KeepMode::SpellAll
                   : keepDigits_->isChecked() ? KeepMode::Digits
                                              : KeepMode::Prefix;
    // Read in every mode, even while the box is disabled, so the count isn't lost when the user
    // switches to another mode and back.
    choices.keepDigits = keepCount_->value();
    choices.maxWords = maxWords_->value();
    choices.allowOffensive = offensive_->isChecked();
    return choices;
}

// The controls may not take a value as given: a region missing from the box selects item 0, and
// the spin boxes clamp numbers to their ranges. A later choices() can therefore differ from what
// was passed in.
void OptionsPanel::setChoices(const SpellChoices& choices) {
    setting_ = true;
    int region = region_->findData(choices.region);
    region_->setCurrentIndex(region < 0 ? 0 : region);
    // Qt refuses to uncheck the checked button of an exclusive group, so going from Prefix to
    // SpellAll this call does nothing, and checking spellAll_ below clears keepPrefix_.
    keepPrefix_->setChecked(choices.keep == KeepMode::Prefix);
    spellAll_->setChecked(choices.keep == KeepMode::SpellAll);
    keepDigits_->setChecked(choices.keep == KeepMode::Digits);
    keepCount_->setValue(choices.keepDigits);
    // Set here as well as in notify, because no signal fires when the mode is already the one
    // asked for.
    keepCount_->setEnabled(choices.keep == KeepMode::Digits);
    maxWords_->setValue(choices.maxWords);
    offensive_->setChecked(choices.allowOffensive);
    setting_ = false;
}

}  // namespace phonewords::app
