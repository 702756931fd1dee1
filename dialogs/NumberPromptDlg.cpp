/*
 * Exchanges the text of the IDC_NUMBER box with m_strEntry as a string, so leading zeros survive:
 * 007 stays three characters, not the number 7.
 */
#include "dialogs/NumberPromptDlg.h"

#include "dialogs/PromptLimits.h"
#include "platform/ui/CDataExchange.h"

CNumberPromptDlg::CNumberPromptDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_strEntry = ""; }

CNumberPromptDlg::~CNumberPromptDlg() = default;

void CNumberPromptDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER, m_strEntry);
    DDV_MaxChars(pDX, m_strEntry, kMaxEntryLength);
}

// clang-format off
BEGIN_MESSAGE_MAP(CNumberPromptDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on
