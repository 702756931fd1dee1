#pragma once

// The handful of platform types, messages and constants the window layer
// and the program pass around. Handles are plain pointers to the toolkit's
// objects; code above the layer treats them as opaque.

#include <cstdint>

class QWidget;
class QPainter;
class QIcon;

namespace platform::ui {

struct ResourceModule;

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCSTR = const char*;
using LPCTSTR = const char*;
using LPSTR = char*;

using HWND = QWidget*;                    // a window or a control
using HDC = QPainter*;                    // a painter bound to a window being painted
using HICON = QIcon*;                     // an icon loaded from the resource module
using HCURSOR = HICON;                    // a drag image; the same kind of handle
using HINSTANCE = const ResourceModule*;  // the module the resources come from

inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;

// A rectangle with the two extents the program reads.
class CRect : public RECT {
  public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    operator LPRECT() { return this; }  // NOLINT: passes as a RECT* like the classic class
};

// Messages.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

// Notification codes carried in the high word of a WM_COMMAND's wParam.
inline constexpr UINT CN_COMMAND = 0;
inline constexpr UINT BN_CLICKED = 0;

// System commands (WM_SYSCOMMAND's wParam; the low four bits are the
// system's own and are masked off before comparing).
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// Dialog results and the standard button IDs.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The help command the application's message map may route.
inline constexpr UINT ID_HELP = 0xE146;

// Message box types.
inline constexpr UINT MB_OK = 0x0000;

// System metrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// Returns the metric `index`: SM_CXICON and SM_CYICON give the standard
// icon size, 32; any other index gives 0.
int GetSystemMetrics(int index);

}  // namespace platform::ui
