#pragma once

// A dialog template as data: the window and its controls in the order that
// is also their tab order. CDialog::DoModal makes the window from it at each
// showing. Positions and sizes are in dialog units (see DialogUnits.h).

#include <span>
#include <string_view>

#include "platform/ui/WinTypes.h"

namespace platform::ui {

// A template field that holds either a name or a 16-bit ordinal, as a
// control's class (an atom), a static icon's image (a resource ID) or a
// menu does. An empty name with ordinal 0 means "none".
struct NameOrOrdinal {
    std::string_view name;
    WORD ordinal = 0;

    constexpr bool IsOrdinal() const { return name.empty() && ordinal != 0; }
    constexpr bool IsNone() const { return name.empty() && ordinal == 0; }
};
constexpr NameOrOrdinal Ordinal(WORD value) { return {{}, value}; }
constexpr NameOrOrdinal Name(std::string_view text) { return {text, 0}; }

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;                 // -1 for controls no code addresses
    NameOrOrdinal windowClass;  // kButtonClass, kEditClass, kStaticClass
    NameOrOrdinal text;         // the text, or an icon's resource ID
    WORD creationDataSize = 0;
};

struct DialogTemplate {
    WORD resourceId = 0;
    WORD language = 0;
    bool extended = false;  // DIALOGEX (version 1, signature 0xFFFF)
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;  // none: the standard dialog class
    std::string_view caption;
    WORD pointSize = 0;  // with DS_SETFONT: the dialog font
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string_view typeface;
    std::span<const DialogItemTemplate> items;
};

}  // namespace platform::ui
