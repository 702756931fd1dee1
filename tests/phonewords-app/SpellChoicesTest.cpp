// The search choices as the window keeps them between runs: what it saves
// comes back the same, and a settings file edited by hand or left by another
// version never gives a choice the options cannot show.

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <string>

#include "phonewords-app/SpellChoices.h"
#include "tests/support/WorkDir.h"

namespace {

using phonewords::app::KeepMode;
using phonewords::app::LoadSpellChoices;
using phonewords::app::SaveSpellChoices;
using phonewords::app::SpellChoices;
using support_test::WriteFile;

class SpellChoicesTest : public support_test::WorkDirTest {
  protected:
    SpellChoices Load(const std::string& ini) {
        WriteFile("settings.ini", ini);
        QSettings settings("settings.ini", QSettings::IniFormat);
        return LoadSpellChoices(settings);
    }
};

TEST_F(SpellChoicesTest, SavedChoicesComeBack) {
    SpellChoices saved;
    saved.region = "GB";
    saved.keep = KeepMode::Digits;
    saved.keepDigits = 7;
    saved.maxWords = 2;
    saved.allowOffensive = true;
    {
        QSettings settings("settings.ini", QSettings::IniFormat);
        SaveSpellChoices(settings, saved);
    }
    QSettings settings("settings.ini", QSettings::IniFormat);
    EXPECT_TRUE(LoadSpellChoices(settings) == saved);
    EXPECT_EQ(Load("[spell]\nregion=gb\nkeep=all\n").region, "GB") << "a region in lower case";
    EXPECT_EQ(Load("[spell]\nkeep=all\n").keep, KeepMode::SpellAll);
}

TEST_F(SpellChoicesTest, UnreadableValuesTakeTheirDefaults) {
    const SpellChoices defaults;
    for (const char* ini : {
             "",
             "[spell]\nregion=USA\nkeep=some\nkeepDigits=-1\nmaxWords=0\n",
             "[spell]\nregion=U1\nkeep=\nkeepDigits=16\nmaxWords=16\n",
             "[spell]\nregion=\nkeepDigits=seven\nmaxWords=two\n",
         }) {
        EXPECT_TRUE(Load(ini) == defaults) << ini;
    }
}

}  // namespace
