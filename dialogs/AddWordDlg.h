#pragma once

// The word prompt of the add-word command: letters turn to lower case as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

namespace dialogs {

class CAddWordDlg : public CEntryPromptDlg {
  public:
    explicit CAddWordDlg(platform::ui::CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, res::IDC_WORD_TO_ADD, pParent) {}

    enum { IDD = res::IDD_ADD_WORD };
};

}  // namespace dialogs
