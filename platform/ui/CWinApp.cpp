#include "platform/ui/CWinApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/WorkFiles.h"
#include "platform/ui/ResourceModule.h"

namespace platform::ui {

namespace {
CWinApp* g_app = nullptr;

// While the toolkit starts: its messages are held back, and a failure to
// start (no display to show windows on) ends the program with one line and
// status 1 instead of the toolkit's own abort.
std::vector<std::pair<QtMsgType, std::string>>* g_startMessages = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void WhileStarting(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtFatalMsg) {
        g_startMessages->emplace_back(type, message.toLocal8Bit().toStdString());
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string program = QCoreApplication::applicationName().toLocal8Bit().toStdString();
    if (program.empty()) program = "lurovan";
    if (platform != nullptr && *platform != '\0') {
        std::fprintf(stderr, "%s: cannot open the window: the platform '%s' does not start\n",
                     program.c_str(), platform);
    } else if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "%s: cannot open the window: no display (DISPLAY is not set)\n",
                     program.c_str());
    } else {
        std::fprintf(stderr, "%s: cannot open the window: the display '%s' cannot be reached\n",
                     program.c_str(), display);
    }
    std::exit(1);
}

// Builds the toolkit's application, ending the program as above if it
// cannot start; what the toolkit said on the way goes out once it has.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    std::vector<std::pair<QtMsgType, std::string>> messages;
    g_startMessages = &messages;
    g_previousHandler = qInstallMessageHandler(WhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    g_startMessages = nullptr;
    for (const auto& [type, text] : messages) {
        switch (type) {
            case QtDebugMsg:
                qDebug("%s", text.c_str());
                break;
            case QtInfoMsg:
                qInfo("%s", text.c_str());
                break;
            default:
                qWarning("%s", text.c_str());
                break;
        }
    }
    return application;
}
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
    // An interrupted command removes its work files before the program ends.
    platform::RemoveWorkFilesOnSignals(false);
    std::unique_ptr<QApplication> application = StartToolkit(argc, argv);
    AfxSetResourceHandle(hInstance);
    if (app->m_pszAppName == nullptr) {
        app->m_appName = QCoreApplication::applicationName().toLatin1().toStdString();
        app->m_pszAppName = app->m_appName.c_str();
    }
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

}  // namespace platform::ui
