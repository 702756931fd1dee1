#pragma once

// The application: exactly one object of a class derived from CWinApp,
// built before main runs. AfxWinMain creates the toolkit's application and
// calls its InitInstance; a dialog program shows its main window modally
// there and returns FALSE, and the program then ends.

#include <string>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CWnd;

class CWinApp : public CCmdTarget {
  public:
    // Registers the one application object; a second one ends the process.
    // A null name stands for the program's file name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Sets the application up. TRUE runs the message loop (Run); FALSE
    // ends the application at once. The base returns FALSE.
    virtual BOOL InitInstance();
    // Runs the toolkit's event loop until the application quits, then
    // returns ExitInstance().
    virtual int Run();
    // Returns the process status AfxWinMain gives back; the base 0.
    virtual int ExitInstance();

    // Kept for the classic start-up code: there is no 3D look to switch on
    // here. Does nothing and returns TRUE.
    BOOL Enable3dControls();

    // The help command (ID_HELP): this layer has no help system, so it does
    // nothing.
    void OnHelp();

    // The main window: the window a dialog program runs; owner of windows
    // shown without a parent, and offered the commands its window does not
    // take to the application's message map.
    CWnd* m_pMainWnd = nullptr;
    // The application's name: the constructor's, or the program's file name.
    LPCTSTR m_pszAppName = nullptr;

    DECLARE_MESSAGE_MAP()

  private:
    friend int AfxWinMain(int& argc, char** argv, HINSTANCE hInstance);
    std::string m_appName;
};

// The one application object, or null before it is built.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The application's name; the program's file name while there is no
// application object.
LPCTSTR AfxGetAppName();

// The start of a program: creates the toolkit's application from the
// process arguments (the program reads none itself), makes `hInstance` the
// resource module, calls InitInstance, and returns the status to end the
// process with. Returns -1 when no CWinApp object exists.
int AfxWinMain(int& argc, char** argv, HINSTANCE hInstance);

}  // namespace platform::ui
