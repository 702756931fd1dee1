#pragma once

// The main window: five buttons and the status output. It owns the three
// prompts for its whole life, so each reopens with its last accepted entry.

#include "dialogs/AddWordDlg.h"
#include "dialogs/EncodeWordDlg.h"
#include "dialogs/EntryPromptDlg.h"
#include "dialogs/NumberPromptDlg.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "res/Resource.h"
#include "util/Status.h"

namespace app {

class CKeypadDlg : public platform::ui::CDialog {
  public:
    explicit CKeypadDlg(platform::ui::CWnd* pParent = nullptr);
    ~CKeypadDlg() override;

    enum { IDD = res::IDD_MAIN_DIALOG };

    // The status output's text; each command replaces it.
    platform::CString m_strOutput;

  protected:
    platform::ui::HICON m_hIcon;
    dialogs::CEncodeWordDlg m_dlgEncodeWord;
    dialogs::CAddWordDlg m_dlgAddWord;
    dialogs::CNumberPromptDlg m_dlgNumberPrompt;

    DECLARE_MESSAGE_MAP()

    void DoDataExchange(platform::ui::CDataExchange* pDX) override;
    platform::ui::BOOL OnInitDialog() override;

    void OnSysCommand(platform::ui::UINT nID, platform::ui::LPARAM lParam);
    void OnPaint();
    platform::ui::HCURSOR OnQueryDragIcon();
    void OnAbout();
    void OnDecode();
    void OnExit();
    void OnAddWord();
    void OnEncode();

  private:
    // True while a prompt or the About box is open: one at a time.
    bool m_bPromptOpen = false;

    // What each command button does: opens the command's prompt (unless a
    // window is open already); on OK clears the status output, runs `command`
    // on the entry and shows its status text, or its failure.
    template <typename Result>
    void RunCommand(dialogs::CEntryPromptDlg& prompt, Result (*command)(const platform::CString&),
                    void (*cleanUp)(const util::Status&) = nullptr);

    // Shows a command's failure in a message box and, once it is dismissed,
    // runs `cleanUp` (if any) and ends the process with status 1.
    [[noreturn]] void FailCommand(const util::Status& failure,
                                  void (*cleanUp)(const util::Status&) = nullptr);
};

}  // namespace app
