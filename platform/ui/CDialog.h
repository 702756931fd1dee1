#pragma once

// A modal dialog made from a dialog template.
//
// DoModal makes the window from the template anew at each showing and
// destroys it when the dialog ends, so only the C++ object and its members
// carry over from one showing to the next. While it is shown the dialog
// blocks every other window of the program; its owner is the parent given
// at construction, else the application's main window, else the modal
// window that is up.
//
// The dialog's keyboard: Tab and Shift+Tab move through the controls that
// are tab stops in template order, wrapping; Enter presses the focused push
// button, elsewhere the default push button; Esc is the command IDCANCEL;
// Alt and a button's underlined letter press it. A click on a button is the
// command BN_CLICKED with its ID; closing from the window system is the
// system command SC_CLOSE, which ends in IDCANCEL.

#include "platform/ui/CWnd.h"

namespace platform::ui {

class CDialog : public CWnd {
  public:
    // `nIDTemplate`: the dialog template in the resource module.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the dialog and returns when it ends: the value given to
    // EndDialog (IDOK after OnOK, IDCANCEL after OnCancel), or -1 when the
    // window could not be made (no template, or the dialog is already up).
    virtual INT_PTR DoModal();

    // Runs after the window and its controls are made and before it shows.
    // The base runs UpdateData(FALSE) and returns TRUE. TRUE puts the focus
    // on the first tab stop; FALSE leaves the focus where the override put
    // it.
    virtual BOOL OnInitDialog();

    // Ends the dialog: DoModal returns `nResult` once the handler that
    // called this returns.
    void EndDialog(int nResult);

  protected:
    // IDOK: ends with IDOK if UpdateData(TRUE) succeeds; otherwise the
    // dialog stays open.
    virtual void OnOK();
    // IDCANCEL: ends with IDCANCEL, exchanging nothing.
    virtual void OnCancel();

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // WM_CLOSE: the command IDCANCEL; the rest as CWnd.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp;  // the template ID
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

  private:
    HWND FindOwner() const;

    int m_nModalResult = -1;
    bool m_bEnded = false;
};

}  // namespace platform::ui
