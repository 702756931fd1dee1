#pragma once

// The word prompt of the add-word command: letters turn to lower case as typed.

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "res/Resource.h"

class CAddWordDlg : public CDialog {
  public:
    explicit CAddWordDlg(CWnd* pParent = nullptr);
    ~CAddWordDlg() override;

    enum { IDD = IDD_ADD_WORD };

    // The entry, at most 10 characters; kept from one showing to the next.
    CString m_strEntry;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
