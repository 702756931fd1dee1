#pragma once

// The About box: the program's name, version and icon, and an OK button.

#include "platform/ui/CDialog.h"
#include "res/Resource.h"

namespace dialogs {

class CAboutDlg : public platform::ui::CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

    enum { IDD = res::IDD_ABOUTBOX };

  protected:
    void DoDataExchange(platform::ui::CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

}  // namespace dialogs
