#pragma once

// The resources a program is built with, gathered in one module: dialog
// templates, icons and strings. A module's address is its instance handle
// (HINSTANCE); AfxWinMain makes it the resource handle the windows are made
// from.

#include <span>
#include <string_view>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

struct IconResource {
    WORD id = 0;
    // Path of the .ico file in the toolkit's compiled-in resources.
    std::string_view qtResourcePath;
    // What a screen reader calls the picture where a dialog shows it.
    std::string_view name;
};

struct StringResource {
    WORD id = 0;
    std::string_view text;
};

struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const IconResource> icons;  // the first is the program's icon
    std::span<const StringResource> strings;
    // Run once before the module's files are first read (registers
    // compiled-in toolkit resources); may be null.
    void (*initialize)() = nullptr;
};

// Resource names and types: an integer resource ID travels as a pointer
// value below 0x10000, as the platform's MAKEINTRESOURCE does.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);

// The module resources are taken from; null until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The module that holds resource `name` of `type`: the resource handle
// (there is one module).
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);

// Returns the template of dialog `id` in `module`, or null.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id);

// Loads icon `name` (an integer resource ID) from `module` at the standard
// icon size. Returns null when the module has no such icon. Loading the same
// icon again returns the same handle; handles live until the process ends.
HICON LoadIconA(HINSTANCE module, LPCSTR name);

// Returns the program's icon (the module's first), or null.
HICON LoadProgramIcon(HINSTANCE module);

// Returns string `id` of `module`; empty when there is none.
std::string_view LoadResourceString(HINSTANCE module, UINT id);

}  // namespace platform::ui
