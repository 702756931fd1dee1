/*
 * Filters native X events to hold back key events addressed to other windows until the modal
 * window gets a focus-in event, then replays them to it. The constructor installs the filter only
 * with a usable X connection, and the destructor removes it under the same condition.
 */
#include "platform/ui/BlockedKeys.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstring>

namespace platform::ui {

BlockedKeys::BlockedKeys(HWND window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr || QGuiApplication::platformName() != "xcb") return;
    connection_ = x11->connection();
    window_ = static_cast<std::uint32_t>(window->winId());
    if (connection_ != nullptr) qApp->installNativeEventFilter(this);
}

BlockedKeys::~BlockedKeys() {
    if (connection_ != nullptr) qApp->removeNativeEventFilter(this);
}

bool BlockedKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Once the focus has come, filtering stops for good, even if the window loses it later.
    if (focused_ || eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events made by a send request; masking it treats them like the server's
    // own.
    switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (key->event == window_) return false;
            // Addressed to a window the modal one blocks: kept for it.
            std::array<char, 32> bytes;
            // Copied because the event is only lent for this call; 32 bytes is the size of a core
            // X event.
            std::memcpy(bytes.data(), key, bytes.size());
            kept_.push_back(bytes);
            return true;
        }
        case XCB_FOCUS_IN:
            if (reinterpret_cast<xcb_focus_in_event_t*>(event)->event != window_) return false;
            focused_ = true;
            SendKept();
            // The focus event itself still goes on to the toolkit.
            return false;
        default:
            return false;
    }
}

void BlockedKeys::SendKept() {
    // Sent through the server to the window itself, so that they come after
    // the focus it has just been given, as typed.
    auto* connection = static_cast<xcb_connection_t*>(connection_);
    for (std::array<char, 32>& bytes : kept_) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(bytes.data());
        key->event = window_;
        key->child = XCB_NONE;
        key->response_type &= 0x7F;
        xcb_send_event(connection, false, window_, XCB_EVENT_MASK_NO_EVENT, bytes.data());
    }
    kept_.clear();
    // Requests are buffered, so without the flush the keys could wait there.
    xcb_flush(connection);
}

}  // namespace platform::ui
