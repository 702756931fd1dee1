#pragma once

// The word prompt of the encode command: letters turn to lower case as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

class CEncodeWordDlg : public CEntryPromptDlg {
  public:
    explicit CEncodeWordDlg(CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, IDC_WORD_TO_ENCODE, pParent) {}

    enum { IDD = IDD_ENCODE_WORD };
};
