#pragma once

// The toolkit window behind a CDialog while it is shown, made from its
// template. It turns the toolkit's events into the dialog's messages:
// a button's click into WM_COMMAND with BN_CLICKED and the button's ID,
// Esc into the command IDCANCEL, a close from the window system into
// WM_SYSCOMMAND with SC_CLOSE, and painting into WM_PAINT.

#include <QDialog>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

class CWnd;

// The property each control carries its template ID in.
inline constexpr char kControlIdProperty[] = "lurovanControlId";

class DialogWindow : public QDialog {
  public:
    // Makes the window and every control of `dialogTemplate`, in order,
    // sized from the template's font; `owner` may be null.
    DialogWindow(CWnd* wnd, const DialogTemplate& dialogTemplate, HINSTANCE module, HWND owner);

    CWnd* Wnd() const { return wnd_; }
    const DialogBaseUnits& BaseUnits() const { return units_; }
    // True while the window runs its WM_PAINT.
    bool IsPainting() const { return painting_; }
    // Ends the dialog with `result` without the window system's close path.
    void End(int result);
    // Gives the focus to the first control that is a tab stop.
    void FocusFirstTabStop();

    void accept() override;
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* CreateControl(const DialogItemTemplate& item, HINSTANCE module);

    CWnd* wnd_;
    DialogBaseUnits units_;
    bool painting_ = false;
    bool ending_ = false;
};

// Returns the DialogWindow `hWnd` is, or null.
DialogWindow* AsDialogWindow(HWND hWnd);

}  // namespace platform::ui
