#pragma once

// The word prompt of the add-word command: letters turn to lower case as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

class CAddWordDlg : public CEntryPromptDlg {
  public:
    explicit CAddWordDlg(CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, IDC_WORD_TO_ADD, pParent) {}

    enum { IDD = IDD_ADD_WORD };
};
