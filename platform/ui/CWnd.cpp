/*
 * Carries messages from a window to the handlers of its C++ object. SendMessage calls WindowProc
 * directly, which tries OnWndMsg and falls back on DefWindowProc; commands take a side path
 * through OnCommand, which can pass them on to the application. m_currentMsg holds the message in
 * progress so that Default can repeat it with its own parameters. The remaining methods work on
 * m_hWnd and allow for its being null.
 */
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QSpacerItem>

#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogWindow.h"

namespace platform::ui {

CWnd::~CWnd() = default;

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWnd* CWnd::FromHandle(HWND hWnd) {
    // Only a DialogWindow knows its CWnd, so the handle of a control gives null, as does a null
    // handle.
    platform::ui::DialogWindow* window = platform::ui::AsDialogWindow(hWnd);
    return window ? window->Wnd() : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers may send further messages, so the outer message is put back afterwards. If a
    // WM_PAINT handler sends WM_COMMAND and then calls Default(), Default() still sees WM_PAINT.
    Message previous = m_currentMsg;
    m_currentMsg = {message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_currentMsg = previous;
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
    if (entry == nullptr) return FALSE;
    // nSig names the signature the handler was declared with, and so which of the entry's pointers
    // may be called. An entry of kind kEnd counts as not handled, and the message goes on to
    // DefWindowProc.
    switch (entry->nSig) {
        case AfxSig::kVoid:
            (this->*entry->pfn)();
            *pResult = 0;
            return TRUE;
        case AfxSig::kVoidUintLparam:
            (this->*entry->pfnUintLparam)(static_cast<UINT>(wParam), lParam);
            *pResult = 0;
            return TRUE;
        case AfxSig::kHcursorVoid:
            *pResult = reinterpret_cast<LRESULT>((this->*entry->pfnHcursor)());
            return TRUE;
        case AfxSig::kEnd:
            break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    // The low 16 bits are the command ID and the high 16 bits the notification code: 0x00010005 is
    // ID 5 with code 1. The sender's handle in lParam is not passed on to the handlers.
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (OnCmdMsg(id, code)) return TRUE;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) return app->OnCmdMsg(id, code);
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits do not take part in the comparison, so 0xF063 is treated as
            // 0xF060.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    // Sent as a message rather than closing the window here, so that a derived
                    // class decides what closing means; CDialog turns it into IDCANCEL.
                    SendMessage(WM_CLOSE);
                    break;
                case SC_MINIMIZE:
                    if (m_hWnd) m_hWnd->showMinimized();
                    break;
                case SC_RESTORE:
                    if (m_hWnd) m_hWnd->showNormal();
                    break;
                default:
                    break;
            }
            return 0;
        case WM_ICONERASEBKGND:
            // wParam must be the address of a live QPainter, or 0 to paint nothing.
            if (auto* painter = reinterpret_cast<QPainter*>(wParam); painter && m_hWnd) {
                painter->fillRect(m_hWnd->rect(), m_hWnd->palette().window());
            }
            return 0;
        default:
            return 0;
    }
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

namespace {

// A window manager cuts a caption that does not fit between the frame's
// buttons. The box is made wide enough for its caption in the bold title
// font and six squares a line and a half high: the icon, minimise, maximise
// and close of the usual frame layouts, and the frame's padding.
void WidenForCaption(QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With a caption 100 pixels wide and a font 16 high, each square is 16 * 3 / 2 = 24 and the
    // width 100 + 6 * 24 = 244.
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * (metrics.height() * 3 / 2);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The spacer has no height and spans all columns of a new last row, so it sets a least
        // width without moving the other items. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT /*nType*/) {
    // MB_OK is the only type this layer offers: one OK button, no icon.
    QMessageBox box(m_hWnd);
    box.setObjectName(QStringLiteral("message-box"));
    box.setWindowTitle(QString::fromLatin1(lpszCaption ? lpszCaption : "Error"));
    // Qt would otherwise guess the format, and text that looks like markup would be shown
    // formatted.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromLatin1(lpszText ? lpszText : ""));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    // A close box and no minimise or maximise box, at a fixed size.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    // Must follow setWindowTitle, since it measures the title.
    WidenForCaption(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (m_hWnd) m_hWnd->activateWindow();
    // Closing the box without pressing the button gives IDOK as well.
    return IDOK;
}

BOOL CWnd::IsIconic() const { return m_hWnd != nullptr && m_hWnd->isMinimized(); }

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = RECT{};
    if (m_hWnd == nullptr) return;
    lpRect->right = m_hWnd->width();
    lpRect->bottom = m_hWnd->height();
}

// The qualification is needed: inside the class the member's name hides the free function.
HWND CWnd::GetDlgItem(int nID) const { return ui::GetDlgItem(m_hWnd, nID); }

HWND GetDlgItem(HWND hDlg, int nID) {
    if (hDlg == nullptr) return nullptr;
    // Looks at direct children only, and the first match wins when several controls share an ID,
    // as those with -1 may.
    for (QObject* child : hDlg->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr) continue;
        bool ok = false;
        int id = widget->property(platform::ui::kControlIdProperty).toInt(&ok);
        // A widget without the ID property converts to 0 with `ok` false; without this test it
        // would be found as control 0.
        if (ok && id == nID) return widget;
    }
    return nullptr;
}

}  // namespace platform::ui
