#pragma once

// The word prompt of the encode command: letters turn to lower case as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

namespace dialogs {

class CEncodeWordDlg : public CEntryPromptDlg {
  public:
    explicit CEncodeWordDlg(platform::ui::CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, res::IDC_WORD_TO_ENCODE, pParent) {}

    enum { IDD = res::IDD_ENCODE_WORD };
};

}  // namespace dialogs
