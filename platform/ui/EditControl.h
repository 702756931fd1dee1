#pragma once

// Edit controls made from template items: a single-line edit, or with
// ES_MULTILINE a multi-line one. What they keep of their styles:
//   ES_NUMBER     typed characters other than 0-9 are refused (pasted text
//                 is not checked);
//   ES_LOWERCASE  letters become lower case as they are typed or pasted
//                 (single-line);
//   ES_READONLY   the text can be selected, scrolled and copied, not edited;
//   ES_MULTILINE  lines wrap at the control's width unless ES_AUTOHSCROLL;
//                 Tab leaves the control; WS_VSCROLL and WS_HSCROLL show
//                 their scroll bars at all times.
// A typed or pasted character with no Latin-1 form is refused. A
// single-line edit without ES_NUMBER holds no control character (below
// 0x20, or 0x7F): typed ones are dropped, and of a paste it keeps the first
// line without them.

#include <string>
#include <string_view>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

HWND CreateEditControl(const DialogItemTemplate& item, HWND parent);

// Returns true iff `control` is an edit made by CreateEditControl.
bool IsEditControl(HWND control);

// The edit's text as bytes, and its replacement (see EditText.h).
std::string GetEditText(HWND control);
void SetEditText(HWND control, std::string_view bytes);

// Typing and pasting stop once the text has `limit` characters; a longer
// text already in the control stays until it is edited down.
void LimitEditText(HWND control, int limit);

// Puts the focus on the edit and selects all its text.
void FocusAndSelectAll(HWND control);

}  // namespace platform::ui
