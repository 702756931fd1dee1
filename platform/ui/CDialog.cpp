/*
 * Runs a template-based dialog modally. DoModal makes the window, keeps it in m_hWnd, sends
 * WM_INITDIALOG and then waits in the window's event loop. Handlers finish it through EndDialog,
 * which records the result and sets m_bEnded; DoModal then destroys the window and returns that
 * result. A close request travels as WM_CLOSE and then as the command IDCANCEL, so it ends in the
 * same handler as the Cancel button.
 */
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QPointer>

#include "platform/ui/BlockedKeys.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/TypeAhead.h"

namespace platform::ui {

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    delete m_hWnd;
    m_hWnd = nullptr;
}

// A parent or main window that has no window at the moment is passed over for the next candidate.
// The result may be null, and the dialog then has no owner.
HWND CDialog::FindOwner() const {
    if (m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr) return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this && main->m_hWnd != nullptr) return main->m_hWnd;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) return -1;
    HINSTANCE module =
        AfxFindResourceHandle(MAKEINTRESOURCE(static_cast<WORD>(m_nIDHelp)), RT_DIALOG);
    const DialogTemplate* dialogTemplate = FindDialogTemplate(module, m_nIDHelp);
    if (dialogTemplate == nullptr) return -1;

    // Keys typed before the window is up are its own, not the owner's.
    platform::ui::TypeAhead typeAhead;
    typeAhead.Collect();
    // Checked again because a window made since the first check would be overwritten, and lost, by
    // the assignment below.
    if (m_hWnd != nullptr) return -1;

    // The QPointer turns null if the owner is destroyed while the dialog runs, so the activation
    // at the end is then skipped.
    QPointer<QWidget> owner = FindOwner();
    auto* window = new platform::ui::DialogWindow(this, *dialogTemplate, module, owner);
    m_hWnd = window;
    m_nModalResult = -1;
    m_bEnded = false;

    if (SendMessage(WM_INITDIALOG)) window->FocusFirstTabStop();
    // OnInitDialog may already have called EndDialog; exec would show the window again and wait
    // for a second ending.
    if (!m_bEnded) {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->activateWindow();
        typeAhead.Replay(window);
        platform::ui::BlockedKeys blockedKeys(window);
        window->exec();
    }

    // Cleared before the deletion so that nothing run by it reaches the dying window through
    // m_hWnd.
    m_hWnd = nullptr;
    delete window;
    // Nothing else gives the owner back its activation once a modal closes.
    if (owner) owner->activateWindow();
    return m_nModalResult;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* window = platform::ui::AsDialogWindow(m_hWnd)) window->End(nResult);
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

}  // namespace platform::ui
