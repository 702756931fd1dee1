#pragma once

// The About box: the program's name, version and icon, and an OK button.

#include "platform/ui/CDialog.h"
#include "res/Resource.h"

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

    enum { IDD = IDD_ABOUTBOX };

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
