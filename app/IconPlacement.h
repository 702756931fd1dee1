#pragma once

namespace app {

// Where a minimised window draws its icon: centred in the client area,
// (extent - icon + 1) / 2 with the division truncating toward zero, so a
// client area one pixel too small still starts the icon at 0.
constexpr int CenteredIconOffset(int clientExtent, int iconExtent) {
    return (clientExtent - iconExtent + 1) / 2;
}

}  // namespace app
