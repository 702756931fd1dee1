#pragma once

// The program's resource module: its dialog templates, icon and string
// table. Its address is the instance handle the windows are made from.

#include "platform/ui/ResourceModule.h"

namespace res {

// The icon IDR_MAINFRAME: one 32 x 32, 16-colour image with its mask.
inline constexpr std::string_view kMainIconPath = ":/res/lurovan.ico";

platform::ui::HINSTANCE Module();

}  // namespace res
