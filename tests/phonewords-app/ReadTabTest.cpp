// The Read tab: phonewords turned back into the digits to dial, in their own
// format, the letters that are not dialled marked, and the other words on
// the same digits.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "phonewords-app/KeypadView.h"
#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/ReadTab.h"
#include "phonewords-app/SpellResultsModel.h"
#include "tests/phonewords-app/WindowFixture.h"

namespace {

using phonewords::app::ReadTab;
using phonewords_app_test::WaitUntil;

class ReadTabTest : public phonewords_app_test::WindowTest {
  protected:
    ReadTab& read() { return *window().readTab(); }
    void Type(const QString& text) {
        window().tabs()->setCurrentWidget(&read());
        QLineEdit* field = read().phonewordField();
        field->clear();
        QSignalSpy shown(&read(), &ReadTab::readShown);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty() && !read().dial().isEmpty(); }))
            << text.toStdString();
    }
};

TEST_F(ReadTabTest, ShowsTheDigitsToDialInTheSameFormat) {
    struct Case {
        const char* phoneword;
        const char* dial;
    } cases[] = {
        {"1-800-GOT-JUNK", "1-800-468-5865"},
        {"+1 800 FLOWERS", "+1 800 356 9377"},
        {"1-800-flowers", "1-800-356-9377"},
        {"1800flowers", "1-800-356-9377"},
    };
    for (const Case& c : cases) {
        Type(c.phoneword);
        EXPECT_EQ(read().dial(), c.dial) << c.phoneword;
        EXPECT_TRUE(read().notice().isEmpty()) << c.phoneword;
        EXPECT_FALSE(read().marked().contains("<s")) << c.phoneword;
        // The other spellings of the same digits, without the one typed.
        const auto& others = read().otherWords()->rows();
        EXPECT_FALSE(others.isEmpty()) << c.phoneword;
        for (const auto& row : others) {
            EXPECT_NE(row.text.toUpper(), QString(c.phoneword).toUpper()) << c.phoneword;
        }
    }
}

TEST_F(ReadTabTest, MarksTheLettersThatAreNotDialled) {
    Type("1-800-MATTRESS");
    EXPECT_EQ(read().dial(), "1-800-628-8737");
    EXPECT_EQ(read().notice(), "Not dialled: S");
    // Only the last S is struck out; the rest of the phoneword is as typed.
    EXPECT_EQ(read().marked(), "1-800-MATTRES<s style=\"color:#c00000\">S</s>");

    // The keys dialled, the last S not among them; a word chosen below shows its own.
    QString used;
    for (const auto& key : read().keypad()->keys())
        used += key.used.isNull() ? key.digit : key.used;
    EXPECT_EQ(used, "1800MATTRES");
    QListView* others = read().otherWordsView();
    ASSERT_GT(others->model()->rowCount(), 0);
    others->setCurrentIndex(others->model()->index(0, 0));
    QString chosen = read().otherWords()->rows().front().text;
    chosen.remove(QRegularExpression("[^0-9A-Z]"));
    used.clear();
    for (const auto& key : read().keypad()->keys())
        used += key.used.isNull() ? key.digit : key.used;
    EXPECT_EQ(used, chosen);

    window().readTab()->phonewordField()->setText("@@@");
    read().read();
    ASSERT_TRUE(WaitUntil([&] { return read().dial().isEmpty() && !read().notice().isEmpty(); }));
    EXPECT_TRUE(read().notice().contains("A phone number has up to 15 digits"))
        << read().notice().toStdString();
    EXPECT_TRUE(read().keypad()->keys().isEmpty());
}

}  // namespace
