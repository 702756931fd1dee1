#pragma once

// A prompt for one entry of a command: one edit box, at most the longest
// entry, and OK and Cancel. The prompts differ only in their template and
// edit box; how the box treats what is typed is part of the template.

#include "platform/CString.h"
#include "platform/ui/CDialog.h"

namespace dialogs {

class CEntryPromptDlg : public platform::ui::CDialog {
  public:
    ~CEntryPromptDlg() override;

    // The entry, at most 10 characters; kept from one showing to the next.
    platform::CString m_strEntry;

  protected:
    CEntryPromptDlg(platform::ui::UINT nIDTemplate, int nIDEntry, platform::ui::CWnd* pParent);

    void DoDataExchange(platform::ui::CDataExchange* pDX) override;

  private:
    int m_nIDEntry;
};

}  // namespace dialogs
