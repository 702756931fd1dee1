/*
 * Gives a WM_PAINT handler a QPainter on its dialog window, open for as long as the CPaintDC
 * lives.
 */
#include "platform/ui/CPaintDC.h"

#include <QIcon>
#include <QPainter>

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogWindow.h"

namespace platform::ui {

// Qt allows a painter on a widget only during its paint event, hence the IsPainting test. `pWnd`
// must not be null.
CPaintDC::CPaintDC(CWnd* pWnd) {
    platform::ui::DialogWindow* window = platform::ui::AsDialogWindow(pWnd->m_hWnd);
    if (window == nullptr || !window->IsPainting()) return;
    m_hDC = new QPainter(window);
}

CPaintDC::~CPaintDC() { delete m_hDC; }

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_hDC == nullptr || hIcon == nullptr) return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    // QIcon may return a pixmap smaller than asked for, but never a larger one.
    m_hDC->drawPixmap(x, y, hIcon->pixmap(cx, cy));
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        default:
            return 0;
    }
}

}  // namespace platform::ui
