#pragma once

// The number prompt of the decode command: digits only as typed.

#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "res/Resource.h"

class CNumberPromptDlg : public CDialog {
  public:
    explicit CNumberPromptDlg(CWnd* pParent = nullptr);
    ~CNumberPromptDlg() override;

    enum { IDD = IDD_DECODE_NUMBER };

    // The entry, at most 10 characters; kept from one showing to the next.
    CString m_strEntry;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
