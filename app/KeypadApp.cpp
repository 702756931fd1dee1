#include "app/KeypadApp.h"

#include "app/KeypadDlg.h"

using platform::ui::BOOL;
using platform::ui::CWinApp;
using platform::ui::FALSE;
using platform::ui::ID_HELP;

namespace app {

// clang-format off
BEGIN_MESSAGE_MAP(CKeypadApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()
// clang-format on

CKeypadApp::CKeypadApp() : CWinApp(nullptr) {}

CKeypadApp::~CKeypadApp() = default;

CKeypadApp theApp;

BOOL CKeypadApp::InitInstance() {
    Enable3dControls();

    CKeypadDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The window has closed: let the application end rather than run a
    // message loop of its own.
    return FALSE;
}

}  // namespace app
