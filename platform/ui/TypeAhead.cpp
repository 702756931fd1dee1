#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

void TypeAhead::Collect() {
    qApp->installEventFilter(this);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

void TypeAhead::Replay(HWND window) {
    QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
    if (handle == nullptr || keys_.empty()) return;
    // The window system may activate the new window only later; until then
    // a Tab would move the focus without the focus events that tell a push
    // button it is no longer the default one.
    QApplication::setActiveWindow(window);
    // Posted to the window, each key goes to whatever control has the focus
    // when it is handled, so a Tab moves where the next letters land.
    for (const Key& k : keys_) {
        QCoreApplication::postEvent(
            handle, new QKeyEvent(static_cast<QEvent::Type>(k.type), k.key,
                                  Qt::KeyboardModifiers(k.modifiers), k.text, k.autoRepeat,
                                  static_cast<quint16>(k.count)));
    }
    keys_.clear();
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Kept at the first object that sees it (the window, or the
            // control a synthetic key is sent to), and delivered nowhere.
            auto* key = static_cast<QKeyEvent*>(event);
            keys_.push_back({key->type(), key->key(), static_cast<int>(key->modifiers()),
                             key->text(), key->isAutoRepeat(), key->count()});
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace platform::ui
