#pragma once

// The application: runs the main window modally and ends when it closes.

#include "platform/ui/CWinApp.h"

class CKeypadApp : public CWinApp {
  public:
    CKeypadApp();
    ~CKeypadApp() override;

  protected:
    DECLARE_MESSAGE_MAP()

  public:
    // Shows the main window until it closes, then returns FALSE so that the
    // application ends.
    BOOL InitInstance() override;
};

// The one application object.
extern CKeypadApp theApp;
