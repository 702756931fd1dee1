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

class CKeypadDlg : public CDialog {
  public:
    explicit CKeypadDlg(CWnd* pParent = nullptr);
    ~CKeypadDlg() override;

    enum { IDD = IDD_MAIN_DIALOG };

    // The status output's text; each command replaces it.
    platform::CString m_strOutput;

  protected:
    HICON m_hIcon;
    CEncodeWordDlg m_dlgEncodeWord;
    CAddWordDlg m_dlgAddWord;
    CNumberPromptDlg m_dlgNumberPrompt;

    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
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
    void RunCommand(CEntryPromptDlg& prompt, Result (*command)(const platform::CString&),
                    void (*cleanUp)(const util::Status&) = nullptr);

    // Shows a command's failure in a message box and, once it is dismissed,
    // runs `cleanUp` (if any) and ends the process with status 1.
    [[noreturn]] void FailCommand(const util::Status& failure,
                                  void (*cleanUp)(const util::Status&) = nullptr);
};
