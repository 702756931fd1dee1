#pragma once

// The word prompt of the encode command: letters turn to lower case as typed.

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "res/Resource.h"

class CEncodeWordDlg : public CDialog {
  public:
    explicit CEncodeWordDlg(CWnd* pParent = nullptr);
    ~CEncodeWordDlg() override;

    enum { IDD = IDD_ENCODE_WORD };

    // The entry, at most 10 characters; kept from one showing to the next.
    CString m_strEntry;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
