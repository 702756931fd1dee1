/*
 * Ties one edit box, chosen by the derived prompt through its control ID, to m_strEntry whenever
 * the dialog exchanges data.
 */
#include "dialogs/EntryPromptDlg.h"

#include "platform/ui/CDataExchange.h"
#include "util/EntryLength.h"

using util::kMaxEntryLength;

using platform::ui::CDataExchange;
using platform::ui::CDialog;
using platform::ui::CWnd;
using platform::ui::DDV_MaxChars;
using platform::ui::DDX_Text;
using platform::ui::UINT;

namespace dialogs {

CEntryPromptDlg::CEntryPromptDlg(UINT nIDTemplate, int nIDEntry, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nIDEntry(nIDEntry) {}

CEntryPromptDlg::~CEntryPromptDlg() = default;

void CEntryPromptDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_nIDEntry, m_strEntry);
    // Comes after DDX_Text so that it checks the text just taken from the box.
    DDV_MaxChars(pDX, m_strEntry, kMaxEntryLength);
}

}  // namespace dialogs
