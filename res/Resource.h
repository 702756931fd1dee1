#pragma once

// Identifiers of the program's resources and of the controls in its dialog
// templates.

#include "platform/ui/WinTypes.h"

namespace res {

inline constexpr platform::ui::UINT IDD_ABOUTBOX = 100;
inline constexpr platform::ui::UINT IDS_ABOUTBOX = 101;
inline constexpr platform::ui::UINT IDD_MAIN_DIALOG = 102;
inline constexpr platform::ui::UINT IDR_MAINFRAME = 128;
inline constexpr platform::ui::UINT IDD_DECODE_NUMBER = 129;
inline constexpr platform::ui::UINT IDD_ADD_WORD = 130;
inline constexpr platform::ui::UINT IDD_ENCODE_WORD = 132;

inline constexpr int IDC_EXIT = 1000;
inline constexpr int IDC_ABOUT = 1001;
inline constexpr int IDC_STATUS_OUTPUT = 1002;
inline constexpr int IDC_DECODE = 1003;
inline constexpr int IDC_ADD_WORD = 1004;
inline constexpr int IDC_NUMBER = 1005;
inline constexpr int IDC_WORD_TO_ADD = 1006;
inline constexpr int IDC_ENCODE = 1014;
inline constexpr int IDC_WORD_TO_ENCODE = 1017;
inline constexpr int IDC_STATIC = -1;  // controls no code addresses

// The About command of the main window's system menu. The low four bits of
// a system command are the system's, so 0x0010 to 0x001F all mean About.
inline constexpr platform::ui::UINT IDM_ABOUTBOX = 0x0010;

}  // namespace res
