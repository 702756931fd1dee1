#include "platform/ui/DialogWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>
#include <vector>

#include "platform/ui/AccessibleNames.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/EditText.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WindowStyles.h"

namespace platform::ui {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::WindowFlags FlagsOf(const DialogTemplate& t) {
    // An application window gets a taskbar entry of its own; any other
    // dialog stays with its owner.
    Qt::WindowFlags flags = (t.exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if ((t.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (t.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (t.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (!(t.style & WS_THICKFRAME)) flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

// Keyboard focus from the tab-stop style: tab stops take Tab and clicks,
// other buttons and edits clicks only, statics none.
Qt::FocusPolicy FocusPolicyOf(const DialogItemTemplate& item, bool focusable) {
    if (!focusable) return Qt::NoFocus;
    return (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A button's mnemonic (Alt and its underlined letter) clicks it at once.
// The toolkit's own handling animates the press and clicks a moment later,
// so that a key typed right after it reached this window before the command
// had opened its prompt.
class MnemonicClick : public QObject {
  public:
    explicit MnemonicClick(QPushButton* button) : QObject(button), button_(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::Shortcut) {
            return QObject::eventFilter(watched, event);
        }
        if (button_->focusPolicy() != Qt::NoFocus) button_->setFocus(Qt::ShortcutFocusReason);
        // Two buttons with one letter: each press moves the focus, none clicks.
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous() && button_->isEnabled()) {
            button_->click();
        }
        return true;
    }

  private:
    QPushButton* button_;
};

}  // namespace

DialogWindow::DialogWindow(CWnd* wnd, const DialogTemplate& t, HINSTANCE module, HWND owner)
    : QDialog(owner, FlagsOf(t)), wnd_(wnd) {
    setObjectName(QStringLiteral("dialog-%1").arg(t.resourceId));
    setWindowTitle(Latin1(t.caption));
    setFont(DialogFontOf(t));
    units_ = BaseUnitsOf(font());
    QRect client = MapDialogRect(units_, t.x, t.y, t.cx, t.cy);
    if (t.style & WS_THICKFRAME) {
        resize(client.size());
    } else {
        setFixedSize(client.size());
    }
    // A window with a system menu shows the program's icon.
    if (t.style & WS_SYSMENU) {
        if (HICON icon = LoadProgramIcon(module)) setWindowIcon(*icon);
    }
    std::vector<QWidget*> controls;
    controls.reserve(t.items.size());
    for (const DialogItemTemplate& item : t.items) controls.push_back(CreateControl(item, module));
    NameControls(controls, t, module);
}

QWidget* DialogWindow::CreateControl(const DialogItemTemplate& item, HINSTANCE module) {
    QWidget* control = nullptr;
    const WORD kind = item.windowClass.IsOrdinal() ? item.windowClass.ordinal : 0;
    if (kind == kButtonClass) {
        auto* button = new QPushButton(Latin1(item.text.name), this);
        button->setAutoDefault(true);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button->setFocusPolicy(FocusPolicyOf(item, true));
        button->installEventFilter(new MnemonicClick(button));
        const WORD id = static_cast<WORD>(item.id);
        connect(button, &QPushButton::clicked, this, [this, button, id] {
            wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button));
        });
        control = button;
    } else if (kind == kEditClass) {
        control = CreateEditControl(item, this);
        control->setFocusPolicy(FocusPolicyOf(item, true));
    } else {
        // Statics, and any class this layer does not know, show as a label.
        auto* label = new QLabel(this);
        label->setFocusPolicy(Qt::NoFocus);
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            HICON icon = item.text.IsOrdinal()
                             ? LoadIconA(module, MAKEINTRESOURCE(item.text.ordinal))
                             : nullptr;
            if (icon != nullptr)
                label->setPixmap(
                    icon->pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
            label->setAlignment(Qt::AlignCenter);
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText(StaticDisplayText(item.text.name, (item.style & SS_NOPREFIX) != 0));
            label->setWordWrap(true);
            label->setAlignment(
                ((item.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                Qt::AlignTop);
        }
        control = label;
    }
    control->setObjectName(QStringLiteral("control-%1").arg(item.id));
    control->setProperty(kControlIdProperty, item.id);
    control->setGeometry(MapDialogRect(units_, item.x, item.y, item.cx, item.cy));
    control->setEnabled(!(item.style & WS_DISABLED));
    control->setVisible((item.style & WS_VISIBLE) != 0);
    return control;
}

void DialogWindow::End(int result) {
    ending_ = true;
    done(result);
}

void DialogWindow::FocusFirstTabStop() {
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled() &&
            !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogWindow::accept() { wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

void DialogWindow::reject() { wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void DialogWindow::paintEvent(QPaintEvent* /*event*/) {
    painting_ = true;
    wnd_->SendMessage(WM_PAINT);
    painting_ = false;
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // The close box, Alt+F4 and the like: the dialog decides.
    event->ignore();
    wnd_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

DialogWindow* AsDialogWindow(HWND hWnd) { return dynamic_cast<DialogWindow*>(hWnd); }

}  // namespace platform::ui
