#pragma once

// The search options beside the tabs: the region numbers without a country
// code belong to, what stays digits, the most words, offensive words.

#include <QGroupBox>

#include "phonewords-app/SpellChoices.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace phonewords::app {

class OptionsPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit OptionsPanel(QWidget* parent = nullptr);

    SpellChoices choices() const;
    void setChoices(const SpellChoices& choices);
    // Names the region "From the locale" stands for.
    void setLocaleHint(const QString& code);

  signals:
    void changed();

  private:
    QComboBox* region_;
    QRadioButton* keepPrefix_;
    QRadioButton* spellAll_;
    QRadioButton* keepDigits_;
    QSpinBox* keepCount_;
    QSpinBox* maxWords_;
    QCheckBox* offensive_;
    bool setting_ = false;  // setChoices is filling the controls
};

}  // namespace phonewords::app
