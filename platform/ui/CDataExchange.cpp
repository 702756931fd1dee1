/*
 * Moves text between a dialog's controls and its members, in the direction set by one flag.
 * UpdateData makes the exchange object for a single pass, and DoDataExchange hands it to the
 * helpers. DDX_Text records the control it used, and DDV_MaxChars relies on that record, so a
 * check must directly follow the exchange it belongs to.
 */
#include "platform/ui/CDataExchange.h"

#include <QWidget>
#include <string>

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/EditControl.h"

using platform::CString;

namespace platform::ui {

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    m_hWndLastControl = m_pDlgWnd->GetDlgItem(nIDC);
    // Cleared so that a plain control after an edit is not treated as one by Fail.
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = platform::ui::IsEditControl(control) ? TRUE : FALSE;
    return control;
}

void CDataExchange::Fail() {
    m_bFailed = true;
    if (m_hWndLastControl == nullptr) return;
    if (m_bEditLastControl) {
        platform::ui::FocusAndSelectAll(m_hWndLastControl);
    } else {
        m_hWndLastControl->setFocus(Qt::OtherFocusReason);
    }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    if (m_hWnd == nullptr) return FALSE;
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->Failed()) return;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        std::string bytes = platform::ui::GetEditText(control);
        // When saving, the member is overwritten before its length is checked, so a refused text
        // is already stored in it.
        value = CString(bytes.data(), bytes.size());
    } else {
        platform::ui::SetEditText(control, value.view());
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->Failed()) return;
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_bEditLastControl) platform::ui::LimitEditText(pDX->m_hWndLastControl, nChars);
        return;
    }
    // The limit itself is allowed: with nChars 5, five characters pass and six are refused.
    if (value.GetLength() <= nChars) return;
    std::string message = "Please enter no more than " + std::to_string(nChars) +
                          (nChars == 1 ? " character." : " characters.");
    pDX->m_pDlgWnd->MessageBox(message.c_str(), AfxGetAppName());
    // Called after the message box, so the focus is set once the box is done.
    pDX->Fail();
}

}  // namespace platform::ui
