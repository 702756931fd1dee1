#pragma once

// A window of the program, seen through its message map. The C++ object
// outlives its window: m_hWnd is set while the window exists (for a dialog,
// while it is shown) and null otherwise.
//
// Messages reach the object through SendMessage, which runs WindowProc: a
// WM_COMMAND goes to OnCommand and from there to the message map's command
// entries; any other message to the entry for that message; a message
// without an entry to DefWindowProc. While a handler runs, Default() gives
// the message it is handling the default processing, with its own
// parameters.

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CDataExchange;

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;

    // The window, or null while there is none.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Returns the object that owns window `hWnd`, or null.
    static CWnd* FromHandle(HWND hWnd);

    // Runs WindowProc at once and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Runs DoDataExchange in one direction: FALSE copies members into the
    // controls, TRUE copies and checks the controls' contents into the
    // members. Returns FALSE when a check failed (the check has then told
    // the user and put the focus on the offending control) or when there is
    // no window; TRUE otherwise.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Shows a modal message box owned by this window, with `lpszText`, the
    // caption `lpszCaption` ("Error" when null) and the buttons of `nType`
    // (MB_OK: one OK button). Returns the button pressed (IDOK).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // TRUE iff the window exists and is minimised.
    BOOL IsIconic() const;
    // The client area: (0, 0) to its width and height; empty with no window.
    void GetClientRect(LPRECT lpRect) const;
    // The control with ID `nID` in this window, or null.
    HWND GetDlgItem(int nID) const;

  protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Looks `message` up in the message map and runs its handler. Returns
    // TRUE, with the handler's result in *pResult, iff an entry took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A WM_COMMAND: offers the command to the message map, and when this is
    // the application's main window and its map has no entry, to the
    // application's. Returns TRUE iff one handled it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The default processing of a message:
    //   WM_SYSCOMMAND: SC_CLOSE sends WM_CLOSE, SC_MINIMIZE minimises,
    //     SC_RESTORE restores; other commands do nothing.
    //   WM_ICONERASEBKGND: fills the client area of the paint DC in wParam
    //     with the window's background.
    //   everything else (WM_PAINT included: the toolkit has drawn the
    //   window's background and its controls draw themselves): nothing.
    // Returns 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Exchanges the members with the controls; the base exchanges nothing.
    virtual void DoDataExchange(CDataExchange* pDX);

    // Default processing of the message now being handled.
    LRESULT Default();

    DECLARE_MESSAGE_MAP()

  private:
    struct Message {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    Message m_currentMsg;
};

// Returns the control with ID `nID` in window `hDlg`, or null.
HWND GetDlgItem(HWND hDlg, int nID);

}  // namespace platform::ui
