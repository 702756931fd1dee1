#include "dialogs/EntryPromptDlg.h"

#include "platform/ui/CDataExchange.h"
#include "util/EntryLength.h"

using util::kMaxEntryLength;

CEntryPromptDlg::CEntryPromptDlg(UINT nIDTemplate, int nIDEntry, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nIDEntry(nIDEntry) {}

CEntryPromptDlg::~CEntryPromptDlg() = default;

void CEntryPromptDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_nIDEntry, m_strEntry);
    DDV_MaxChars(pDX, m_strEntry, kMaxEntryLength);
}
