/*
 * Prompts for the word to add, exchanged between its field and m_strEntry.
 */
#include "dialogs/AddWordDlg.h"

#include "dialogs/PromptLimits.h"
#include "platform/ui/CDataExchange.h"

CAddWordDlg::CAddWordDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_strEntry = ""; }

CAddWordDlg::~CAddWordDlg() = default;

void CAddWordDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WORD_TO_ADD, m_strEntry);
    // Follows DDX_Text, so the length checked is that of the text just exchanged.
    DDV_MaxChars(pDX, m_strEntry, kMaxEntryLength);
}

// clang-format off
BEGIN_MESSAGE_MAP(CAddWordDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on
