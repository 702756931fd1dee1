#pragma once

// Painting inside a window's WM_PAINT handler.

#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CWnd;

// Opens painting on `pWnd` for the handler's scope. Valid only while the
// window is being painted (inside its WM_PAINT); elsewhere m_hDC is null
// and drawing does nothing.
class CPaintDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    // Draws `hIcon` at its standard size with its top left corner at x, y.
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC = nullptr;
};

}  // namespace platform::ui
