#pragma once

// The program's string table. No code loads its one string; it is the
// system-menu text of the About command.

#include "platform/ui/ResourceModule.h"
#include "res/Resource.h"

namespace res {

inline constexpr platform::ui::StringResource kStringTable[] = {
    {IDS_ABOUTBOX, "&About Lurovan..."},
};

}  // namespace res
