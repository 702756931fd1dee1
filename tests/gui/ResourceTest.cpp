// The resources and the conversions the windows are made with: dialog
// units, the templates as built windows, the icon, the string table, and
// how bytes become the characters controls show.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtEndian>
#include <string>
#include <vector>

#include "app/KeypadDlg.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AddWordDlg.h"
#include "dialogs/EncodeWordDlg.h"
#include "dialogs/NumberPromptDlg.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/EditText.h"
#include "platform/ui/ResourceModule.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/gui/GuiTest.h"

using platform::ui::BaseUnitsOf;
using platform::ui::CDialog;
using platform::ui::DialogBaseUnits;
using platform::ui::DialogFontOf;
using platform::ui::HICON;
using platform::ui::LoadIconA;
using platform::ui::LoadResourceString;
using platform::ui::MAKEINTRESOURCE;
using platform::ui::MapDialogRect;
using platform::ui::MulDiv;

using res::IDR_MAINFRAME;
using res::IDS_ABOUTBOX;

using dialogs::CAboutDlg;
using dialogs::CAddWordDlg;
using dialogs::CEncodeWordDlg;
using dialogs::CNumberPromptDlg;

using app::CKeypadDlg;

namespace {

using gui_test::RunModal;
using platform::ui::BytesFromText;
using platform::ui::StaticDisplayText;
using platform::ui::TextFromBytes;

TEST(DialogUnitsTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    // Rows are number, numerator, denominator, expected. A negative half moves away from zero too:
    // -1 * 6 / 4 is -1.5 and gives -2, and 5 * 3 / -2 is -7.5 and gives -8. In the last row the
    // product is 2^33, which 32 bits would wrap to 0, so it has to be formed in a wider type. The
    // -1 for failure can also be a real quotient, so the result alone does not tell them apart.
    const Case cases[] = {
        {6, 6, 4, 9},        {1, 6, 4, 2},   // 1.5 rounds up, not down to 1
        {7, 13, 8, 11},      {4, 13, 8, 7},  // 11.375 and 6.5
        {-1, 6, 4, -2},      {-3, 13, 8, -5}, {5, 3, -2, -8},
        {0, 13, 8, 0},       {1, 1, 0, -1},  // no denominator
        {1 << 30, 8, 2, -1},                 // does not fit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(DialogUnitsTest, RectanglesScaleWithTheBaseUnits) {
    // The classic 8-point base units, 6 x 13.
    EXPECT_EQ(MapDialogRect({6, 13}, 6, 7, 136, 15), QRect(9, 11, 204, 24));
    // Horizontal values are multiplied by cx / 4 and vertical ones by cy / 8, so 107 * 13 / 8 =
    // 173.875 gives 174. Height is scaled by itself, not taken from a scaled bottom edge: in the
    // row above, 15 gives 24, whereas the edges 7 and 22 would give 11 and 36, a height of 25.
    EXPECT_EQ(MapDialogRect({6, 13}, 6, 107, 136, 85), QRect(9, 174, 204, 138));
    EXPECT_EQ(MapDialogRect({7, 14}, 149, 199, 1, 4), QRect(261, 348, 2, 7));
}

class TemplateTest : public gui_test::WindowTest {};

TEST_F(TemplateTest, DialogFontIsAnEightPointSans) {
    QFont font = DialogFontOf(res::kMainDialog);
    EXPECT_EQ(font.pointSize(), 8);
    DialogBaseUnits units = BaseUnitsOf(font);
    // Near the classic 6 x 13 for any common sans-serif face.
    EXPECT_GE(units.cx, 5);
    EXPECT_LE(units.cx, 8);
    EXPECT_GE(units.cy, 11);
    EXPECT_LE(units.cy, 16);
}

enum class Kind { kButton, kDefaultButton, kLine, kMultiLine, kLabel, kIcon };

struct ExpectedControl {
    // Static controls share the ID -1, so an ID cannot pick out a control; expected and built
    // controls are paired by position instead.
    int id;
    Kind kind;
    // Button text is compared with its & marks still in it. The pointer is not owned, so the
    // string has to outlive the checks.
    const char* text;
    // In dialog units, like the dialog's size below; ExpectWindow turns them into pixels with the
    // window's own base units.
    int x, y, cx, cy;
};

struct ExpectedDialog {
    const char* caption;
    int cx, cy;
    std::vector<ExpectedControl> controls;  // template order
    int firstFocus;
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::kButton:
            return "button";
        case Kind::kDefaultButton:
            return "default button";
        case Kind::kLine:
            return "line edit";
        case Kind::kMultiLine:
            return "multi-line edit";
        case Kind::kLabel:
            return "label";
        case Kind::kIcon:
            return "icon";
    }
    return "?";
}

Kind KindOf(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // The answer depends on the focus at the time of the call, because a focused push button
        // can take over as the default. ExpectWindow moves the focus before it asks.
        return b->isDefault() ? Kind::kDefaultButton : Kind::kButton;
    }
    if (qobject_cast<QLineEdit*>(w)) return Kind::kLine;
    if (qobject_cast<QPlainTextEdit*>(w)) return Kind::kMultiLine;
    auto* label = qobject_cast<QLabel*>(w);
    // Labels and icons are both QLabel, and a non-null pixmap tells them apart. A widget of any
    // other class also ends up as kLabel.
    return label && !label->pixmap().isNull() ? Kind::kIcon : Kind::kLabel;
}

QString TextOf(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// Checks the built window against the layout the program is meant to have.
void ExpectWindow(QDialog* window, const ExpectedDialog& expected) {
    SCOPED_TRACE(expected.caption);
    EXPECT_EQ(window->windowTitle(), QString(expected.caption));
    // The units come from the window itself, so the pixel checks hold for whichever font face the
    // machine supplies.
    const DialogBaseUnits units = platform::ui::AsDialogWindow(window)->BaseUnits();
    EXPECT_EQ(window->size(), MapDialogRect(units, 0, 0, expected.cx, expected.cy).size());
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";

    // Only direct child widgets are gathered; other child objects are skipped. Their order has to
    // be the template's, since the loop below pairs them by index.
    std::vector<QWidget*> children;
    for (QObject* o : window->children()) {
        if (auto* w = qobject_cast<QWidget*>(o)) children.push_back(w);
    }
    // Fatal, because a different count would make the indexing below run past one of the two
    // lists. It leaves this function only, not the test that called it.
    ASSERT_EQ(children.size(), expected.controls.size());
    // A focused push button stands in as the default while it has the focus,
    // so the template's default shows while an edit has it.
    EXPECT_EQ(window->focusWidget(), platform::ui::GetDlgItem(window, expected.firstFocus));
    // In the add-word prompt Cancel starts with the focus, so "Add Word!" shows as the default
    // only once the edit has it. This has to come after the check of the starting focus, which it
    // changes. The About box has no edit, and there the focused OK is the default anyway.
    for (QWidget* w : children) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) w->setFocus();
    }
    std::vector<QWidget*> tabStops;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ExpectedControl& e = expected.controls[i];
        QWidget* w = children[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", id " + std::to_string(e.id));
        // A child without the property reads as 0, an ID that no expected control has, so a
        // missing ID fails here as well.
        EXPECT_EQ(w->property(platform::ui::kControlIdProperty).toInt(), e.id);
        EXPECT_STREQ(KindName(KindOf(w)), KindName(e.kind));
        if (e.kind != Kind::kIcon) {
            EXPECT_EQ(TextOf(w), QString(e.text));
        }
        EXPECT_EQ(w->geometry(), MapDialogRect(units, e.x, e.y, e.cx, e.cy));
        EXPECT_TRUE(w->isVisible());
        if (w->focusPolicy() & Qt::TabFocus) tabStops.push_back(w);
    }
    ASSERT_FALSE(tabStops.empty());
    // Tab goes through every tab stop in template order, wrapping.
    gui_test::Activate(window);
    QWidget* start = window->focusWidget();
    auto first = std::find(tabStops.begin(), tabStops.end(), start);
    // Without this check a focus outside the tab stops would give an index one past the end, and
    // the wrap below would hide it.
    ASSERT_NE(first, tabStops.end());
    std::size_t index = static_cast<std::size_t>(first - tabStops.begin());
    for (std::size_t step = 1; step <= tabStops.size(); ++step) {
        gui_test::PressKey(window, Qt::Key_Tab);
        // With three stops and the focus on the last, index 2, the presses lead to (2 + 1) % 3 =
        // 0, then 1, then 2. The last step comes back to the start, which proves the wrap.
        EXPECT_EQ(window->focusWidget(), tabStops[(index + step) % tabStops.size()])
            << "after " << step << " Tab presses";
    }
}

TEST_F(TemplateTest, WindowsAreMadeFromTheirTemplates) {
    // The controls stand in template order, not from top to bottom: the button at y 22 comes last,
    // after the label at y 94. Sorting the list by position would break both the pairing and the
    // Tab check.
    const ExpectedDialog mainDialog = {
        "Lurovan v1.0",
        149,
        199,
        {{1003, Kind::kDefaultButton, "&Enter Number To Decode", 6, 7, 136, 15},
         {1004, Kind::kButton, "&Add Word To Dictionary", 6, 36, 136, 15},
         {1000, Kind::kButton, "E&xit Lurovan", 6, 65, 136, 15},
         {1001, Kind::kButton, "A&bout Lurovan", 6, 51, 136, 14},
         {1002, Kind::kMultiLine, "", 6, 107, 136, 85},
         {-1, Kind::kLabel, "Current Status Output", 6, 94, 136, 8},
         {1014, Kind::kButton, "E&nter Word To Encode", 6, 22, 136, 14}},
        1003};
    const ExpectedDialog number = {"Enter Number To Decode :",
                                   130,
                                   50,
                                   {{1, Kind::kDefaultButton, "Decode It!", 7, 29, 50, 14},
                                    {2, Kind::kButton, "Cancel", 73, 29, 50, 14},
                                    {1005, Kind::kLine, "", 17, 7, 96, 12}},
                                   1};
    // Cancel comes first in this template, which is why the starting focus is 2 here and 1 in the
    // other two prompts.
    const ExpectedDialog addWord = {"Enter Word To Add :",
                                    124,
                                    47,
                                    {{2, Kind::kButton, "Cancel", 67, 27, 50, 14},
                                     {1006, Kind::kLine, "", 19, 7, 87, 12},
                                     {1, Kind::kDefaultButton, "Add Word!", 7, 27, 48, 14}},
                                    2};
    const ExpectedDialog encode = {"Enter Word To Encode :",
                                   132,
                                   50,
                                   {{1, Kind::kDefaultButton, "Encode It!", 7, 29, 50, 14},
                                    {2, Kind::kButton, "Cancel", 75, 29, 50, 14},
                                    {1017, Kind::kLine, "", 24, 7, 85, 13}},
                                   1};
    // Kept in a named string because the expected controls store only its pointer, which is read
    // when the About box is shown at the end of the test.
    const std::string tildes(23, '~');
    // The first two controls cannot take the focus, so it starts on the third, OK.
    const ExpectedDialog about = {"About Lurovan v1.0",
                                  119,
                                  95,
                                  {{-1, Kind::kIcon, "", 7, 68, 21, 20},
                                   {1018, Kind::kLabel, "Lurovan Version 1.0", 7, 7, 105, 8},
                                   {1, Kind::kDefaultButton, "OK", 35, 72, 50, 16},
                                   {-1, Kind::kLabel, tildes.c_str(), 7, 31, 105, 8},
                                   {-1, Kind::kLabel, tildes.c_str(), 7, 59, 105, 8}},
                                  1};

    CKeypadDlg mainDlg;
    RunModal(mainDlg, "Lurovan v1.0", [&](QDialog* w) { ExpectWindow(w, mainDialog); });
    CNumberPromptDlg numberDlg;
    RunModal(numberDlg, number.caption, [&](QDialog* w) { ExpectWindow(w, number); });
    CAddWordDlg addWordDlg;
    RunModal(addWordDlg, addWord.caption, [&](QDialog* w) { ExpectWindow(w, addWord); });
    CEncodeWordDlg encodeDlg;
    RunModal(encodeDlg, encode.caption, [&](QDialog* w) { ExpectWindow(w, encode); });
    CAboutDlg aboutDlg;
    RunModal(aboutDlg, about.caption, [&](QDialog* w) { ExpectWindow(w, about); });
}

TEST_F(TemplateTest, OnlyTheMainWindowHasCloseAndMinimiseBoxes) {
    struct Case {
        CDialog* dialog;
        const char* caption;
        // One flag covers both close and minimise. The maximise box and the title bar do not vary
        // between the windows and are checked with fixed values.
        bool boxes;
    };
    CKeypadDlg mainDlg;
    CNumberPromptDlg number;
    CAddWordDlg addWord;
    CEncodeWordDlg encode;
    CAboutDlg about;
    const Case cases[] = {{&mainDlg, "Lurovan v1.0", true},
                          {&number, "Enter Number To Decode :", false},
                          {&addWord, "Enter Word To Add :", false},
                          {&encode, "Enter Word To Encode :", false},
                          {&about, "About Lurovan v1.0", false}};
    for (const Case& c : cases) {
        RunModal(*c.dialog, c.caption, [&](QDialog* w) {
            const Qt::WindowFlags flags = w->windowFlags();
            EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.boxes) << c.caption;
            EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.boxes) << c.caption;
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << c.caption;
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << c.caption;
        });
    }
}

TEST_F(TemplateTest, IconIsA16Colour32By32ImageWithItsMask) {
    QFile file(QString::fromLatin1(res::kMainIconPath.data(),
                                   static_cast<qsizetype>(res::kMainIconPath.size())));
    // Registers the compiled-in resources, as the program's first icon load does.
    ASSERT_NE(LoadIconA(res::Module(), MAKEINTRESOURCE(IDR_MAINFRAME)), nullptr);
    // The file can be opened only after the icon load above has registered the resources; creating
    // the QFile earlier is harmless, since that opens nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // 766 is 22 bytes of directory (6 for its header, 16 for the one entry) plus the 744-byte
    // image. The image is a 40-byte header, 16 palette entries of 4 bytes, 512 bytes of 4-bit
    // pixels and 128 bytes of 1-bit mask. The check is fatal because the fixed offsets below rely
    // on the length.
    ASSERT_EQ(ico.size(), 766);
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 4), 1) << "one image";
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(bytes[8], 16) << "colours";
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 14), 744u) << "image size";
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 18), 22u) << "image offset";
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 22), 40u) << "header size";
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes + 26), 32);
    // The height in the image header counts both parts, 32 rows of colour and 32 of mask, while
    // the directory entry above gives the visible 32.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes + 30), 64) << "colour bits and mask";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 36), 4) << "bits per pixel";

    // The same file is now decoded by Qt, which shows that the mask bits become transparency and
    // not just that the header fields are right.
    QImageReader reader(file.fileName());
    EXPECT_EQ(reader.format(), QByteArray("ico"));
    QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(32, 32));
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the mask clears the corner";
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Transparent pixels are left out, so whatever colour lies under the mask does not add
            // to the count.
            if (qAlpha(image.pixel(x, y)) != 0) colours.insert(image.pixel(x, y));
        }
    }
    // Four bits per pixel allow 16 colours at most; the lower bound catches an icon that has been
    // reduced to a few flat colours.
    EXPECT_GT(colours.size(), 4);
    EXPECT_LE(colours.size(), 16);
}

TEST_F(TemplateTest, IconLoadsOnceAndShowsInTheMainWindowAndAboutBox) {
    HICON icon = LoadIconA(res::Module(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    // The same pointer, not merely an equal icon: repeated loads share one object, so a caller
    // must not delete it.
    EXPECT_EQ(LoadIconA(res::Module(), MAKEINTRESOURCE(IDR_MAINFRAME)), icon);
    EXPECT_EQ(LoadIconA(res::Module(), MAKEINTRESOURCE(129)), nullptr);
    EXPECT_TRUE(icon->availableSizes().contains(QSize(32, 32)));

    // Windows are compared with this by pixel content, as a window may hold its own copy of the
    // icon.
    const QImage expected = icon->pixmap(32, 32).toImage();
    CKeypadDlg mainDlg;
    RunModal(mainDlg, "Lurovan v1.0",
             [&](QDialog* w) { EXPECT_EQ(w->windowIcon().pixmap(32, 32).toImage(), expected); });
    CAboutDlg about;
    RunModal(about, "About Lurovan v1.0", [&](QDialog* w) {
        QLabel* picture = nullptr;
        // The picture's ID, -1, is shared with other labels, so it is found by its pixmap.
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) picture = label;
        }
        ASSERT_NE(picture, nullptr);
        // Images of different sizes are never equal, so this also shows that the picture is not
        // scaled to the label's template size.
        EXPECT_EQ(picture->pixmap().toImage(), expected);
    });
}

TEST(StringTableTest, AboutStringAndNothingElse) {
    EXPECT_EQ(LoadResourceString(res::Module(), IDS_ABOUTBOX), "&About Lurovan...");
    // An unknown ID gives an empty string, so a caller cannot tell a missing string from an empty
    // one.
    EXPECT_EQ(LoadResourceString(res::Module(), 102), "");
}

TEST(EditTextTest, BytesMapOneToOneAndCrLfIsALineBreak) {
    struct Case {
        std::string bytes;
        bool multiline;
        QString shown;
    };
    // In multi-line text a line break stands for CR LF on the way back. A lone CR or LF therefore
    // needs a visible symbol of its own, or it would come back as two bytes. In "\r\r\n" the first
    // CR has no LF after it and becomes the symbol, and the remaining pair becomes the break.
    // Single-line text keeps both bytes as they are.
    const Case cases[] = {
        {"a\r\nb\r\n", true, "a\nb\n"},
        {"cut\r", true, QString("cut") + QChar(0x240D)},  // a report cut inside CR LF
        {"x\ny\rz", true, QString("x") + QChar(0x240A) + "y" + QChar(0x240D) + "z"},
        {"\r\r\n", true, QString(QChar(0x240D)) + "\n"},
        {"a\r\nb", false, "a\r\nb"},
        {"caf\xE9", false, QString("caf") + QChar(0xE9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFromBytes(c.bytes, c.multiline), c.shown) << c.bytes;
        EXPECT_EQ(BytesFromText(c.shown, c.multiline), c.bytes) << c.bytes;
    }
    std::string every;
    // Counting upwards puts LF (10) before CR (13) with two bytes between them, so no CR LF pair
    // occurs here; pairs are covered by the table above. The zero byte is included, so neither
    // conversion may stop at it.
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    EXPECT_EQ(BytesFromText(TextFromBytes(every, true), true), every);
    EXPECT_EQ(BytesFromText(TextFromBytes(every, false), false), every);
    // The conversion back replaces what has no byte instead of failing, so it can lose text. The
    // word fields refuse such characters earlier, as they are typed or pasted.
    EXPECT_EQ(BytesFromText(QString(QChar(0x20AC)), false), "?");
}

TEST(EditTextTest, StaticTextHidesMnemonicMarksUnlessNoPrefix) {
    // A single & marks a mnemonic and is dropped, while a doubled one stands for a real & and
    // leaves one behind. With the flag set, as in the next check, the text passes through
    // untouched.
    EXPECT_EQ(StaticDisplayText("&File && Edit", false), "File & Edit");
    EXPECT_EQ(StaticDisplayText("&File && Edit", true), "&File && Edit");
    EXPECT_EQ(StaticDisplayText("Lurovan Version 1.0", false), "Lurovan Version 1.0");
}

}  // namespace
