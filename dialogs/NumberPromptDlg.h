#pragma once

// The number prompt of the decode command: digits only as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

class CNumberPromptDlg : public CEntryPromptDlg {
  public:
    explicit CNumberPromptDlg(CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, IDC_NUMBER, pParent) {}

    enum { IDD = IDD_DECODE_NUMBER };
};
