/*
 * Builds, as compile-time constants, the layout data for the main window, three one-line entry
 * prompts and the About box. Each dialog is an array of control items plus a record holding its
 * size, style, font and caption. The main window's record is written out in full because it
 * differs in style and form. The other four go through PromptTemplate, which fills in what they
 * share. kDialogTemplates gathers all five for the resource module, and the control ids are those
 * of res/Resource.h.
 */
#pragma once

// The program's five dialog templates. The windows are made from these at
// each showing; the order of each item list is also its tab order.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "res/Resource.h"

namespace res {

// The templates are written in the window layer's own terms.
using platform::ui::BS_DEFPUSHBUTTON;
using platform::ui::BS_PUSHBUTTON;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::DS_3DLOOK;
using platform::ui::DS_MODALFRAME;
using platform::ui::DS_SETFONT;
using platform::ui::DWORD;
using platform::ui::ES_AUTOVSCROLL;
using platform::ui::ES_LEFT;
using platform::ui::ES_LOWERCASE;
using platform::ui::ES_MULTILINE;
using platform::ui::ES_NUMBER;
using platform::ui::ES_READONLY;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::kButtonClass;
using platform::ui::kEditClass;
using platform::ui::kStaticClass;
using platform::ui::Name;
using platform::ui::Ordinal;
using platform::ui::SS_CENTER;
using platform::ui::SS_CENTERIMAGE;
using platform::ui::SS_ICON;
using platform::ui::SS_LEFT;
using platform::ui::SS_NOPREFIX;
using platform::ui::SS_REALSIZEIMAGE;
using platform::ui::WORD;
using platform::ui::WS_BORDER;
using platform::ui::WS_CAPTION;
using platform::ui::WS_CHILD;
using platform::ui::WS_EX_APPWINDOW;
using platform::ui::WS_GROUP;
using platform::ui::WS_MINIMIZEBOX;
using platform::ui::WS_POPUP;
using platform::ui::WS_SYSMENU;
using platform::ui::WS_TABSTOP;
using platform::ui::WS_VISIBLE;
using platform::ui::WS_VSCROLL;

// A Windows language id: the low ten bits, 0x009, are English and the bits above them, 1, are the
// United States.
inline constexpr WORD kLanguageUsEnglish = 0x0409;
// Used with kDialogPointSize by all five dialogs. Dialog coordinates are in units derived from the
// font, so another face or size rescales every position and width below.
inline constexpr std::string_view kDialogTypeface = "MS Sans Serif";
inline constexpr WORD kDialogPointSize = 8;

// The version line of the About box; no code addresses it by name.
inline constexpr int kAboutVersionLineId = 1018;

// ---- IDD_MAIN_DIALOG (102) ----

inline constexpr DWORD kMainButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// After the style come x, y, width and height, then the control id. The buttons stack without
// gaps: Decode covers 7 to 22, Encode 22 to 36, Add 36 to 51, About 51 to 65 and Exit 65 to 80.
// Moving one means moving its neighbours. The access keys E, A, X, B and N must stay distinct.
inline constexpr DialogItemTemplate kMainDialogItems[] = {
    {0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 7, 136, 15, IDC_DECODE,
     Ordinal(kButtonClass), Name("&Enter Number To Decode")},
    {0, 0, kMainButtonStyle, 6, 36, 136, 15, IDC_ADD_WORD, Ordinal(kButtonClass),
     Name("&Add Word To Dictionary")},
    {0, 0, kMainButtonStyle, 6, 65, 136, 15, IDC_EXIT, Ordinal(kButtonClass),
     Name("E&xit Lurovan")},
    {0, 0, kMainButtonStyle, 6, 51, 136, 14, IDC_ABOUT, Ordinal(kButtonClass),
     Name("A&bout Lurovan")},
    {0, 0,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE |
         ES_AUTOVSCROLL | ES_READONLY,
     6, 107, 136, 85, IDC_STATUS_OUTPUT, Ordinal(kEditClass), Name("")},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, 6, 94, 136, 8, IDC_STATIC,
     Ordinal(kStaticClass), Name("Current Status Output")},
    // Last in the template, so last in the tab order, though second on screen.
    {0, 0, kMainButtonStyle, 6, 22, 136, 14, IDC_ENCODE, Ordinal(kButtonClass),
     Name("E&nter Word To Encode")},
};

// The extended form is the one that carries weight, italic and charset; charset 1 is the system's
// default character set. WS_VISIBLE is set here but not in kPromptStyle. The size leaves 7 units
// beyond the status box: 6 + 136 + 7 = 149 and 107 + 85 + 7 = 199.
inline constexpr DialogTemplate kMainDialog = {
    .resourceId = IDD_MAIN_DIALOG,
    .language = kLanguageUsEnglish,
    .extended = true,
    .helpId = 0,
    .exStyle = WS_EX_APPWINDOW,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
             DS_3DLOOK | DS_SETFONT,
    .x = 0,
    .y = 0,
    .cx = 149,
    .cy = 199,
    .menu = {},
    .windowClass = {},
    .caption = "Lurovan v1.0",
    .pointSize = kDialogPointSize,
    .weight = 0,
    .italic = 0,
    .charset = 1,
    .typeface = kDialogTypeface,
    .items = kMainDialogItems,
};
// Pins the combined bits: pop-up and visible give 0x90000000, the caption 0x00C00000, system menu
// and minimize box 0x000A0000, and the three DS_ flags 0xC4. A changed flag stops the build.
static_assert(kMainDialog.style == 0x90CA00C4);

// ---- The prompts and the About box ----

// Pop-ups with a caption and no system menu, so no close box.
inline constexpr DWORD kPromptStyle =
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;
// The default button is the one Enter presses, so a dialog should give this style to a single
// button.
inline constexpr DWORD kDefaultButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
inline constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// ES_NUMBER keeps typed input to digits. A template cannot carry a length limit, so none is set
// here.
inline constexpr DWORD kNumberEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_LEFT;
// ES_LOWERCASE turns letters to lower case as they are typed, which is the case the dictionary
// words are in.
inline constexpr DWORD kWordEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LOWERCASE | ES_LEFT;

// Takes what differs between the four smaller dialogs and fixes the rest. The caption and items
// are views, not copies, so whatever is passed must outlive the template; the callers here pass
// literals and namespace-scope arrays.
constexpr DialogTemplate PromptTemplate(WORD id, std::string_view caption, short cx, short cy,
                                        std::span<const DialogItemTemplate> items) {
    // DS_SETFONT in kPromptStyle says that the template holds a font, so the point size and
    // typeface must be filled in. Weight, italic and charset stay 0 because the plain form has no
    // place for them.
    return {.resourceId = id,
            .language = kLanguageUsEnglish,
            .extended = false,
            .helpId = 0,
            .exStyle = 0,
            .style = kPromptStyle,
            .x = 0,
            .y = 0,
            .cx = cx,
            .cy = cy,
            .menu = {},
            .windowClass = {},
            .caption = caption,
            .pointSize = kDialogPointSize,
            .weight = 0,
            .italic = 0,
            .charset = 0,
            .typeface = kDialogTypeface,
            .items = items};
}

// Tab order is Decode It!, Cancel, then the edit field, although the field is drawn above both
// buttons.
inline constexpr DialogItemTemplate kDecodeNumberItems[] = {
    {0, 0, kDefaultButtonStyle, 7, 29, 50, 14, IDOK, Ordinal(kButtonClass), Name("Decode It!")},
    {0, 0, kButtonStyle, 73, 29, 50, 14, IDCANCEL, Ordinal(kButtonClass), Name("Cancel")},
    {0, 0, kNumberEditStyle, 17, 7, 96, 12, IDC_NUMBER, Ordinal(kEditClass), Name("")},
};
// The width follows from the right-hand button: 73 + 50 + 7 = 130. The height follows in the same
// way: 29 + 14 + 7 = 50.
inline constexpr DialogTemplate kDecodeNumberDialog =
    PromptTemplate(IDD_DECODE_NUMBER, "Enter Number To Decode :", 130, 50, kDecodeNumberItems);

// Cancel comes first, so the prompt opens with the focus on it.
inline constexpr DialogItemTemplate kAddWordItems[] = {
    {0, 0, kButtonStyle, 67, 27, 50, 14, IDCANCEL, Ordinal(kButtonClass), Name("Cancel")},
    {0, 0, kWordEditStyle, 19, 7, 87, 12, IDC_WORD_TO_ADD, Ordinal(kEditClass), Name("")},
    {0, 0, kDefaultButtonStyle, 7, 27, 48, 14, IDOK, Ordinal(kButtonClass), Name("Add Word!")},
};
inline constexpr DialogTemplate kAddWordDialog =
    PromptTemplate(IDD_ADD_WORD, "Enter Word To Add :", 124, 47, kAddWordItems);

// Same order as the decode prompt, with the default button first. The field has the lower-case
// style because it takes a word, not a number.
inline constexpr DialogItemTemplate kEncodeWordItems[] = {
    {0, 0, kDefaultButtonStyle, 7, 29, 50, 14, IDOK, Ordinal(kButtonClass), Name("Encode It!")},
    {0, 0, kButtonStyle, 75, 29, 50, 14, IDCANCEL, Ordinal(kButtonClass), Name("Cancel")},
    {0, 0, kWordEditStyle, 24, 7, 85, 13, IDC_WORD_TO_ENCODE, Ordinal(kEditClass), Name("")},
};
inline constexpr DialogTemplate kEncodeWordDialog =
    PromptTemplate(IDD_ENCODE_WORD, "Enter Word To Encode :", 132, 50, kEncodeWordItems);

inline constexpr std::string_view kTildeLine = "~~~~~~~~~~~~~~~~~~~~~~~";
// A run of tildes is hard to count by eye, so the build checks its length.
static_assert(kTildeLine.size() == 23);

// The icon item's title is a resource number, not text: IDR_MAINFRAME is the key of the icon in
// the resource module. SS_NOPREFIX makes an ampersand in the version line show as itself instead
// of marking an access key. The items numbered IDC_STATIC share one id and so cannot be told apart
// by it.
inline constexpr DialogItemTemplate kAboutItems[] = {
    {0, 0, WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE | SS_REALSIZEIMAGE, 7, 68, 21, 20,
     IDC_STATIC, Ordinal(kStaticClass), Ordinal(IDR_MAINFRAME)},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER | SS_NOPREFIX, 7, 7, 105, 8,
     kAboutVersionLineId, Ordinal(kStaticClass), Name("Lurovan Version 1.0")},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 35, 72, 50, 16, IDOK,
     Ordinal(kButtonClass), Name("OK")},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 7, 31, 105, 8, IDC_STATIC,
     Ordinal(kStaticClass), Name(kTildeLine)},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 7, 59, 105, 8, IDC_STATIC,
     Ordinal(kStaticClass), Name(kTildeLine)},
};
inline constexpr DialogTemplate kAboutDialog =
    PromptTemplate(IDD_ABOUTBOX, "About Lurovan v1.0", 119, 95, kAboutItems);

// Holds copies of the five records, in ascending order of resource id, while their item arrays
// stay shared. A new dialog must be added here to become part of the module.
inline constexpr DialogTemplate kDialogTemplates[] = {
    kAboutDialog, kMainDialog, kDecodeNumberDialog, kAddWordDialog, kEncodeWordDialog,
};

}  // namespace res
