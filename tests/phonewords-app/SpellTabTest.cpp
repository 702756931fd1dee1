// The Spell tab driven from the keyboard: the results of a typed number, the
// options changing them and kept between runs, copying, and searches that
// never hold up typing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <sstream>
#include <string>

#include "phonewords-app/KeypadView.h"
#include "phonewords-app/OptionsPanel.h"
#include "phonewords-app/PhonewordEngine.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/SpellResultsModel.h"
#include "phonewords-app/SpellTab.h"
#include "phonewords/PhoneInput.h"
#include "tests/phonewords-app/WindowFixture.h"
#include "tests/support/SavedEnvironment.h"

namespace {

using phonewords::app::KeypadKey;
using phonewords::app::SpellTab;
using phonewords_app_test::WaitUntil;

class SpellTabTest : public phonewords_app_test::WindowTest {
  protected:
    // Types `number` into the field as a person would and waits for its results.
    void Type(const QString& number) {
        QLineEdit* field = spell().numberField();
        field->clear();
        QSignalSpy shown(&spell(), &SpellTab::resultsShown);
        QTest::keyClicks(field, number);
        ASSERT_TRUE(WaitUntil([&] {
            return !shown.isEmpty() && !spell().model()->rows().isEmpty();
        })) << "no results for "
            << number.toStdString();
    }
    // Waits for the results after the options changed.
    void Settle() {
        QSignalSpy shown(&spell(), &SpellTab::resultsShown);
        ASSERT_TRUE(shown.wait(5000));
    }
    template <typename T>
    T* Find(const char* name) {
        T* widget = window().findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(SpellTabTest, TypedNumbersShowTheirBestPhonewordFirst) {
    EXPECT_EQ(QApplication::focusWidget(), spell().numberField()) << "the field has the focus";
    struct Case {
        const char* typed;
        const char* first;
    } cases[] = {
        {"1-800-356-9377", "1-800-FLOWERS"},
        {"1-800-468-5865", "1-800-GOT-JUNK"},
        {"+1 (800) 356.9377", "+1 (800) FLOWERS"},
        // Run together: grouped as the country writes the number.
        {"18003569377", "1-800-FLOWERS"},
        {"+18004685865", "+1-800-GOT-JUNK"},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(First(), c.first) << c.typed;
        EXPECT_EQ(spell().resultsView()->currentIndex().row(), 0) << "the first row is selected";
        QApplication::clipboard()->clear();
        spell().copyPhoneword();
        EXPECT_EQ(QApplication::clipboard()->text(), c.first) << "copied as shown: " << c.typed;
    }
    Type("1-800-356-9377");
    EXPECT_TRUE(spell().summary().contains("+1 800 kept")) << spell().summary().toStdString();
    EXPECT_TRUE(spell().summary().contains("spellings")) << spell().summary().toStdString();
    const auto& row = spell().model()->rows().front();
    EXPECT_EQ(row.keptDigits, 4);
    EXPECT_EQ(row.coveredDigits, "3569377");
    ASSERT_EQ(row.words.size(), 1);
    EXPECT_EQ(row.words.front().word, "FLOWERS");

    // Letters in the number, and a number that cannot be one.
    Type("1-800-FLOWERS");
    EXPECT_EQ(First(), "1-800-FLOWERS");
    spell().numberField()->clear();
    QTest::keyClicks(spell().numberField(), "call me @ 5");
    ASSERT_TRUE(WaitUntil(
        [&] { return spell().model()->rows().isEmpty() && !spell().summary().isEmpty(); }));
    EXPECT_FALSE(spell().summary().contains("spellings"));
}

TEST_F(SpellTabTest, OptionsChangeTheResultsAndAreKeptForTheNextStart) {
    // The region a number without a country code is in, as the search takes
    // it from the locale (C.UTF-8 names none: US).
    auto* region = Find<QComboBox>("region");
    EXPECT_TRUE(WaitUntil([&] { return region->itemText(0) == "From the locale (US)"; }))
        << region->itemText(0).toStdString();
    Type("1-800-468-5865");
    EXPECT_EQ(First(), "1-800-GOT-JUNK");

    Find<QSpinBox>("maxWords")->setValue(1);
    Settle();
    for (const auto& row : spell().model()->rows()) {
        EXPECT_LE(row.words.size(), 1) << row.text.toStdString();
    }
    EXPECT_NE(First(), "1-800-GOT-JUNK");

    Find<QRadioButton>("spellAll")->click();
    Settle();
    EXPECT_EQ(spell().model()->rows().front().keptDigits, 0);
    EXPECT_FALSE(spell().summary().contains("kept"));

    Find<QRadioButton>("keepDigits")->click();
    Settle();
    Find<QSpinBox>("keepCount")->setValue(7);
    Settle();
    EXPECT_TRUE(First().startsWith("1-800-468-")) << First().toStdString();

    // A London number: placed with the region GB, spelled whole with US.
    Find<QRadioButton>("keepPrefix")->click();
    Settle();
    Type("020 7946 0958");
    EXPECT_FALSE(spell().summary().contains("kept")) << spell().summary().toStdString();
    region->setCurrentIndex(region->findData("GB"));
    Settle();
    EXPECT_TRUE(spell().summary().contains("+44 20 kept")) << spell().summary().toStdString();
    EXPECT_EQ(spell().model()->rows().front().keptDigits, 3);
    Find<QRadioButton>("keepDigits")->click();
    Settle();

    Reopen();
    EXPECT_EQ(Find<QComboBox>("region")->currentData().toString(), "GB");
    EXPECT_EQ(Find<QSpinBox>("maxWords")->value(), 1);
    EXPECT_TRUE(Find<QRadioButton>("keepDigits")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("keepCount")->value(), 7);
    Type("1-800-468-5865");
    EXPECT_TRUE(First().startsWith("1-800-468-")) << First().toStdString();
}

TEST_F(SpellTabTest, OffensiveWordsOnlyWhenAllowed) {
    // An offensive word of the shipped list that a dictionary holds, spelled
    // whole by the digits of its letters.
    std::string word;
    std::istringstream offensive(
        support_test::ReadFile(std::string(LUROVAN_DICTIONARY_DIR) + "/offensive-words.txt"));
    for (std::string line; word.empty() && std::getline(offensive, line);) {
        if (line.size() < 4 || line.size() > 7 ||
            line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            continue;
        }
        std::string dictionary =
            support_test::ReadFile("dict" + std::to_string(line.size()) + ".dat");
        if (("\n" + dictionary + "\n").find("\n" + line + "\n") != std::string::npos) word = line;
    }
    ASSERT_FALSE(word.empty()) << "no offensive word of 4 to 7 letters in the dictionaries";
    QString digits;
    for (char c : word) digits += QChar(phonewords::LetterDigit(c));
    QString upper = QString::fromStdString(word).toUpper();
    auto listed = [&] {
        for (const auto& row : spell().model()->rows()) {
            for (const auto& shown : row.words) {
                if (shown.word == upper) return true;
            }
        }
        return false;
    };

    Find<QRadioButton>("spellAll")->click();
    Type(digits);
    EXPECT_FALSE(listed()) << word << " is left out by default";
    Find<QCheckBox>("allowOffensive")->setChecked(true);
    Settle();
    EXPECT_TRUE(listed()) << word << " is listed once allowed";
}

TEST_F(SpellTabTest, CopyPutsThePhonewordOnTheClipboard) {
    Type("1-800-356-9377");
    QListView* list = spell().resultsView();
    QTest::keyClick(spell().numberField(), Qt::Key_Down);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == list; }))
        << "Down moves into the list";
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1-800-FLOWERS");

    QTest::keyClick(list, Qt::Key_Down);
    QString second = list->currentIndex().data().toString();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), second);

    spell().copyDigits();
    EXPECT_EQ(QApplication::clipboard()->text(), "18003569377");
    spell().copyJson();
    QJsonParseError error;
    QJsonDocument json =
        QJsonDocument::fromJson(QApplication::clipboard()->text().toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError)
        << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(json.object().value("text").toString(), second);
}

TEST_F(SpellTabTest, TypingNeverWaitsForASearchAndStaleResultsAreDropped) {
    QLineEdit* field = spell().numberField();
    QSignalSpy shown(&spell(), &SpellTab::resultsShown);
    // Ten keystrokes without the event loop running in between: none of them
    // searched on the way (a search per key on this thread would have shown
    // results by now).
    QTest::keyClicks(field, "1800468586");
    EXPECT_EQ(shown.size(), 0);
    EXPECT_TRUE(spell().model()->rows().isEmpty());
    QTest::keyClick(field, Qt::Key_5);
    ASSERT_TRUE(WaitUntil([&] { return !spell().model()->rows().isEmpty(); }));
    EXPECT_EQ(First(), "1-800-GOT-JUNK");
    // Only the last text's results were shown, not one set per keystroke.
    EXPECT_LE(shown.size(), 2);

    // A search asked for, then overtaken by an edit, never shows its results.
    spell().search();
    field->setText("1-800-356-9377");
    ASSERT_TRUE(WaitUntil([&] { return First() == "1-800-FLOWERS"; }));
    QTest::qWait(100);
    EXPECT_EQ(First(), "1-800-FLOWERS");
}

TEST_F(SpellTabTest, ANumberWithoutSpellingsSaysWhyAndWhatToTry) {
    // What the tab says of `typed`, once its results are shown.
    auto stateOf = [&](const QString& typed) {
        QSignalSpy shown(&spell(), &SpellTab::resultsShown);
        spell().numberField()->setText(typed);
        spell().search();
        EXPECT_TRUE(WaitUntil([&] { return !shown.isEmpty(); })) << typed.toStdString();
        QString state = spell().emptyState();
        if (!state.isEmpty()) {
            EXPECT_TRUE(spell().model()->rows().isEmpty()) << typed.toStdString();
        }
        // Every explanation of a missing spelling says what to try.
        if (state.startsWith("No spelling")) {
            EXPECT_TRUE(state.contains("Try")) << typed.toStdString();
        }
        return state;
    };
    struct Case {
        const char* typed;
        bool keepSeven;     // keep the first 7 digits
        const char* state;  // a part of what the tab says
    } cases[] = {
        {"", false, "Type a phone number"},
        {"call me @ 5", false, "A phone number has up to 15 digits"},
        {"101-0101", false, "only 0 and 1, which have no letters"},
        {"356-9377", true, "every digit is kept"},
        {"1-800-356-9377", false, ""},  // results: nothing to explain
    };
    for (const Case& c : cases) {
        if (c.keepSeven) {
            Find<QRadioButton>("keepDigits")->click();
            Find<QSpinBox>("keepCount")->setValue(7);
        }
        QString state = stateOf(c.typed);
        if (*c.state) {
            EXPECT_TRUE(state.contains(c.state)) << c.typed << ": " << state.toStdString();
        } else {
            EXPECT_TRUE(state.isEmpty()) << c.typed << ": " << state.toStdString();
        }
        if (c.keepSeven) Find<QRadioButton>("keepPrefix")->click();
    }

    // One-letter words fit every digit with letters; with dictionaries that
    // hold only "cat", a lone digit with letters has none, and the search
    // itself finds three such digits that no word or name of the word data
    // fits (the names fit most).
    for (int length = 1; length <= 10; ++length) {
        support_test::WriteFile("dict" + std::to_string(length) + ".dat", length == 3 ? "cat" : "");
    }
    window().reload();
    QString error;
    auto engine = phonewords::app::PhonewordEngine::Load(&error);
    ASSERT_NE(engine, nullptr) << error.toStdString();
    QString noneFits;
    for (int run = 222; run <= 999 && noneFits.isEmpty(); ++run) {
        QString digits = QString::number(run);
        if (digits.contains('0') || digits.contains('1')) continue;
        QString number = QString("1-800-%1-0101").arg(digits);
        phonewords::app::SpellOutcome outcome =
            engine->Spell(number, phonewords::app::SpellChoices{}, 1);
        if (outcome.error.isEmpty() && outcome.rows.isEmpty()) noneFits = number;
    }
    ASSERT_FALSE(noneFits.isEmpty()) << "a word or name fits every run of three digits";
    EXPECT_TRUE(stateOf("1-800-910-1010").contains("too short"));
    EXPECT_TRUE(stateOf(noneFits).contains("no word in the dictionaries fits"))
        << noneFits.toStdString();
}

TEST_F(SpellTabTest, EachResultSaysWhyAndTheKeypadShowsTheChosenOne) {
    Type("1-800-468-5865");
    const auto* model = spell().model();
    // Why, in the search's own words, as spell prints it.
    EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString(),
              "1-800-GOT-JUNK: " + model->rows().front().why);
    EXPECT_FALSE(model->rows().front().why.isEmpty());
    EXPECT_FALSE(model->rows().front().why.contains(QRegularExpression("\\(\\d\\)")))
        << "no unexplained figure";
    // The keys of the chosen result: kept digits, then each letter on its key.
    auto keys = [&] {
        QString shown;
        for (const KeypadKey& key : spell().keypad()->keys()) {
            shown += key.kept ? QString("(%1)").arg(key.digit)
                     : key.used.isNull()
                         ? QString("%1 ").arg(key.digit)
                         : QString("%1%2/%3 ").arg(key.digit, key.used, key.letters);
        }
        return shown.trimmed();
    };
    EXPECT_EQ(keys(), "(1)(8)(0)(0)4G/GHI 6O/MNO 8T/TUV 5J/JKL 8U/TUV 6N/MNO 5K/JKL");
    QListView* list = spell().resultsView();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 1);
    const auto& second = model->rows()[1];
    EXPECT_EQ(spell().keypad()->keys().size(), 11) << second.text.toStdString();
    QString letters;
    for (const KeypadKey& key : spell().keypad()->keys()) {
        if (!key.used.isNull()) letters += key.used;
    }
    QString expected = second.text;
    expected.remove(QRegularExpression("[^A-Z]"));
    EXPECT_EQ(letters, expected) << "the keypad follows the chosen result";
    EXPECT_GT(spell().keypad()->height(), 0);
    EXPECT_GE(spell().keypad()->width(), spell().keypad()->minimumSizeHint().width());

    // Digits the words leave are keys without a letter; no result, no keys.
    Type("1-800-356-9370");
    for (const KeypadKey& key : spell().keypad()->keys()) {
        if (key.digit == '0' && !key.kept) {
            EXPECT_TRUE(key.used.isNull());
        }
    }
    spell().numberField()->setText("101-0101");
    spell().search();
    ASSERT_TRUE(WaitUntil([&] { return !spell().emptyState().isEmpty(); }));
    EXPECT_TRUE(spell().keypad()->keys().isEmpty());
}

TEST_F(SpellTabTest, TheStatusNamesTheFolderAsPeopleWriteIt) {
    const support_test::SavedEnvironment saved({"HOME"});
    std::filesystem::path folder = std::filesystem::current_path();
    ::setenv("HOME", folder.parent_path().c_str(), 1);
    Reopen();
    EXPECT_EQ(window().status(), "Words of ~/" + QString::fromStdString(folder.filename()));
    ::setenv("HOME", "/nonexistent-home", 1);
    Reopen();
    EXPECT_EQ(window().status(), "Words of " + QString::fromStdString(folder.string()));
}

}  // namespace
