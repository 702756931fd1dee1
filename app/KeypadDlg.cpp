/*
 * Runs the main window: each command button hands RunCommand its prompt, its command function and,
 * for decoding, a clean-up. RunCommand shows the prompt, takes the folder lock, runs the command
 * on the entry and stores the result's text in m_strOutput, which UpdateData sends to the control.
 * A failure goes to FailCommand, which ends the process. The command buttons and the About box
 * share m_bPromptOpen, so a second window is refused while one is open.
 */
#include "app/KeypadDlg.h"

#include <cstdlib>

#include "app/IconPlacement.h"
#include "commands/AddWordCommand.h"
#include "commands/DecodeCommand.h"
#include "commands/EncodeCommand.h"
#include "dialogs/AboutDlg.h"
#include "platform/FolderLock.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/ResourceModule.h"

using util::Status;
using util::StatusCode;

using platform::CString;

using platform::ui::AfxFindResourceHandle;
using platform::ui::BOOL;
using platform::ui::CDataExchange;
using platform::ui::CDialog;
using platform::ui::CPaintDC;
using platform::ui::CRect;
using platform::ui::CWnd;
using platform::ui::DDX_Text;
using platform::ui::FALSE;
using platform::ui::GetSystemMetrics;
using platform::ui::HCURSOR;
using platform::ui::IDOK;
using platform::ui::LoadIconA;
using platform::ui::LPARAM;
using platform::ui::MAKEINTRESOURCE;
using platform::ui::MB_OK;
using platform::ui::RT_GROUP_ICON;
using platform::ui::SM_CXICON;
using platform::ui::SM_CYICON;
using platform::ui::TRUE;
using platform::ui::UINT;
using platform::ui::WM_ICONERASEBKGND;
using platform::ui::WPARAM;

using commands::AddWordEntry;
using commands::DecodeCleanUp;
using commands::DecodeEntry;
using commands::EncodeEntry;

using res::IDC_ABOUT;
using res::IDC_ADD_WORD;
using res::IDC_DECODE;
using res::IDC_ENCODE;
using res::IDC_EXIT;
using res::IDC_STATUS_OUTPUT;
using res::IDM_ABOUTBOX;
using res::IDR_MAINFRAME;

using dialogs::CAboutDlg;
using dialogs::CEntryPromptDlg;

namespace app {

namespace {
constexpr char kMessageCaption[] = "Lurovan v1.0";

// Marks a command's prompt (or the About box) as open for as long as the
// handler runs; a handler reached meanwhile sees it and opens nothing.
class OpenWindowMark {
  public:
    // first_ takes the flag's old value before the body sets it. A nested mark therefore finds
    // true, answers false from First() and leaves the flag set; the outermost mark alone clears
    // it.
    explicit OpenWindowMark(bool& open) : open_(open), first_(!open) { open_ = true; }
    ~OpenWindowMark() {
        if (first_) open_ = false;
    }
    OpenWindowMark(const OpenWindowMark&) = delete;
    OpenWindowMark& operator=(const OpenWindowMark&) = delete;
    // False when another prompt was open already.
    bool First() const { return first_; }

  private:
    bool& open_;
    bool first_;
};
}  // namespace

CKeypadDlg::CKeypadDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_dlgEncodeWord(nullptr),
      m_dlgAddWord(nullptr),
      m_dlgNumberPrompt(nullptr) {
    m_strOutput = "";
    m_hIcon = LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON),
                        MAKEINTRESOURCE(IDR_MAINFRAME));
}

CKeypadDlg::~CKeypadDlg() = default;

void CKeypadDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The direction comes from pDX: UpdateData(FALSE) in RunCommand copies m_strOutput to the
    // control.
    DDX_Text(pDX, IDC_STATUS_OUTPUT, m_strOutput);
}

// clang-format off
BEGIN_MESSAGE_MAP(CKeypadDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_DECODE, OnDecode)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_BN_CLICKED(IDC_ADD_WORD, OnAddWord)
    ON_BN_CLICKED(IDC_ENCODE, OnEncode)
END_MESSAGE_MAP()
// clang-format on

BOOL CKeypadDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;  // the focus goes to the first tab stop, the decode button
}

void CKeypadDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF012 becomes 0xF010.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else {
        Default();
    }
}

void CKeypadDlg::OnPaint() {
    // Default() has to run before any CPaintDC exists, because constructing one validates the
    // update region and would leave the dialog nothing to paint.
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // A 36-pixel client width and a 32-pixel icon give (36 - 32 + 1) / 2 = 2.
    int x = CenteredIconOffset(rect.Width(), cxIcon);
    int y = CenteredIconOffset(rect.Height(), cyIcon);
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CKeypadDlg::OnQueryDragIcon() { return m_hIcon; }

void CKeypadDlg::OnAbout() {
    OpenWindowMark mark(m_bPromptOpen);
    if (!mark.First()) return;
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

// Exits from inside DoModal, so InitInstance never reaches its return and the dialog's destructor
// does not run.
void CKeypadDlg::OnExit() { std::exit(0); }

template <typename Result>
void CKeypadDlg::RunCommand(CEntryPromptDlg& prompt, Result (*command)(const CString&),
                            void (*cleanUp)(const Status&)) {
    OpenWindowMark mark(m_bPromptOpen);
    if (!mark.First()) return;
    if (prompt.DoModal() == IDOK) {
        // Held for the command's work (and a failure's message), never while
        // the prompt is open.
        platform::FolderLock lock;
        // FailCommand does not return, so the command below never runs without the lock. No
        // clean-up is passed, as the command has not started.
        if (lock.failed()) FailCommand(Status::Failure(StatusCode::kRead, lock.failure()), nullptr);
        m_strOutput = "";
        Result result = command(prompt.m_strEntry);
        if (!result.status.ok()) FailCommand(result.status, cleanUp);
        m_strOutput = result.text;
    }
    // Also reached after a cancelled prompt, when m_strOutput still holds the previous text.
    UpdateData(FALSE);
}

void CKeypadDlg::OnDecode() { RunCommand(m_dlgNumberPrompt, &DecodeEntry, &DecodeCleanUp); }

void CKeypadDlg::OnEncode() { RunCommand(m_dlgEncodeWord, &EncodeEntry); }

void CKeypadDlg::OnAddWord() { RunCommand(m_dlgAddWord, &AddWordEntry); }

// std::exit does not unwind the stack, so a lock taken in RunCommand stays held through the
// message and the clean-up; work needed before the end belongs in `cleanUp`.
void CKeypadDlg::FailCommand(const Status& failure, void (*cleanUp)(const Status&)) {
    MessageBox(failure.message().c_str(), kMessageCaption, MB_OK);
    if (cleanUp != nullptr) cleanUp(failure);
    std::exit(1);
}

}  // namespace app
