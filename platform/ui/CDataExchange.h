#pragma once

// Dialog data exchange: one pass of DoDataExchange moves each member to its
// control (m_bSaveAndValidate FALSE) or each control's contents, checked,
// into its member (TRUE). Text passes one byte per character (Latin-1); in
// a multi-line edit each CR LF is one line break.

#include "platform/CString.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CWnd;

class CDataExchange {
  public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // Returns control `nIDC` of the dialog and remembers it as the one the
    // next check is about; null when there is none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);

    // A check failed: the focus goes back to the last control (an edit has
    // its text selected) and every later exchange of this pass is skipped.
    void Fail();
    bool Failed() const { return m_bFailed; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

  private:
    bool m_bFailed = false;
};

// Text of control `nIDC` (an edit) to or from `value`.
void DDX_Text(CDataExchange* pDX, int nIDC, platform::CString& value);

// Limits the edit last exchanged to `nChars` characters. Loading: typing
// and pasting stop at the limit (a longer text already there stays).
// Saving: a longer `value` is refused with a message box owned by the
// dialog, and the pass fails.
void DDV_MaxChars(CDataExchange* pDX, const platform::CString& value, int nChars);

}  // namespace platform::ui
