/*
 * Prompts for the word to encode, exchanged between its field and m_strEntry.
 */
#include "dialogs/EncodeWordDlg.h"

#include "dialogs/PromptLimits.h"
#include "platform/ui/CDataExchange.h"

CEncodeWordDlg::CEncodeWordDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_strEntry = ""; }

CEncodeWordDlg::~CEncodeWordDlg() = default;

void CEncodeWordDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WORD_TO_ENCODE, m_strEntry);
    // Has to follow DDX_Text, which brings m_strEntry up to date before its length is checked.
    DDV_MaxChars(pDX, m_strEntry, kMaxEntryLength);
}

// clang-format off
BEGIN_MESSAGE_MAP(CEncodeWordDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on
