#pragma once

// The number prompt of the decode command: digits only as typed.

#include "dialogs/EntryPromptDlg.h"
#include "res/Resource.h"

namespace dialogs {

class CNumberPromptDlg : public CEntryPromptDlg {
  public:
    explicit CNumberPromptDlg(platform::ui::CWnd* pParent = nullptr)
        : CEntryPromptDlg(IDD, res::IDC_NUMBER, pParent) {}

    enum { IDD = res::IDD_DECODE_NUMBER };
};

}  // namespace dialogs
