#pragma once

// Keys typed while a modal window is being opened belong to it. A shortcut
// that opens a prompt runs inside the handling of its key, so the keys typed
// right after it (Esc, Enter, the first letters) are still queued for the
// window underneath; delivered there, Esc would close that window instead of
// cancelling the prompt. Collect() takes every queued key event before the
// new window shows, and Replay() hands them to it, in order, once it is up.

#include <QObject>
#include <vector>

#include "platform/ui/WinTypes.h"

class QEvent;

namespace platform::ui {

class TypeAhead : public QObject {
  public:
    // Processes the events already queued and keeps their key presses and
    // releases instead of delivering them. Shortcut checks are answered as
    // taken, so no shortcut of the window underneath fires meanwhile.
    void Collect();
    // Queues the kept keys for `window`'s focused control, as typed; `window`
    // must be shown.
    void Replay(HWND window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Key {
        int type;
        int key;
        int modifiers;
        QString text;
        bool autoRepeat;
        int count;
    };
    std::vector<Key> keys_;
};

}  // namespace platform::ui
