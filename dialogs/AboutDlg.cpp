/*
 * Implements the About box on top of CDialog, adding no fields and no message handlers of its own.
 */
#include "dialogs/AboutDlg.h"

using platform::ui::CDataExchange;
using platform::ui::CDialog;

namespace dialogs {

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// clang-format off
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on

}  // namespace dialogs
