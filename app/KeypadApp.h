#pragma once

// The application: runs the main window modally and ends when it closes.

#include "platform/ui/CWinApp.h"

namespace app {

class CKeypadApp : public platform::ui::CWinApp {
  public:
    CKeypadApp();
    ~CKeypadApp() override;

  protected:
    DECLARE_MESSAGE_MAP()

  public:
    // Shows the main window until it closes, then returns FALSE so that the
    // application ends.
    platform::ui::BOOL InitInstance() override;
};

// The one application object.
extern CKeypadApp theApp;

}  // namespace app
