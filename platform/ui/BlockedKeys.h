#pragma once

// Keys typed for a modal window before it has the keyboard focus belong to
// it. On an X server the focus moves to a new window only when the window
// manager gives it, a moment after the window shows; keys the server hands
// over until then are addressed to the window underneath, which the modal
// window blocks, and the toolkit drops them. While a BlockedKeys lives it
// keeps such keys and, once its window has the focus, sends them to it in
// the order they came. Elsewhere (Wayland, offscreen) it does nothing.

#include <QAbstractNativeEventFilter>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/WinTypes.h"

namespace platform::ui {

class BlockedKeys : public QAbstractNativeEventFilter {
  public:
    // `window` must be shown.
    explicit BlockedKeys(HWND window);
    ~BlockedKeys() override;
    BlockedKeys(const BlockedKeys&) = delete;
    BlockedKeys& operator=(const BlockedKeys&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void SendKept();

    void* connection_ = nullptr;  // the X connection; null when not on X
    std::uint32_t window_ = 0;    // the X window of the modal window
    bool focused_ = false;
    std::vector<std::array<char, 32>> kept_;  // key events, as the server sent them
};

}  // namespace platform::ui
