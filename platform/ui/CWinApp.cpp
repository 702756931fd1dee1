#include "platform/ui/CWinApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/ResourceModule.h"

namespace {
CWinApp* g_app = nullptr;
}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (g_app != nullptr) {
        std::fputs("a second application object was built\n", stderr);
        std::abort();
    }
    g_app = this;
    if (lpszAppName != nullptr) {
        m_appName = lpszAppName;
        m_pszAppName = m_appName.c_str();
    }
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

int CWinApp::Run() {
    QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() {
    if (g_app != nullptr && g_app->m_pszAppName != nullptr) return g_app->m_pszAppName;
    static std::string fallback;
    fallback = QCoreApplication::applicationName().toLatin1().toStdString();
    return fallback.c_str();
}

int AfxWinMain(int& argc, char** argv, HINSTANCE hInstance) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    QApplication application(argc, argv);
    AfxSetResourceHandle(hInstance);
    if (app->m_pszAppName == nullptr) {
        app->m_appName = QCoreApplication::applicationName().toLatin1().toStdString();
        app->m_pszAppName = app->m_appName.c_str();
    }
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
