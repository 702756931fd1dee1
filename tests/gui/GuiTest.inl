#pragma once

#include "platform/ui/CWnd.h"

namespace gui_test {

template <typename T>
T* Control(QWidget* window, int id) {
    return qobject_cast<T*>(platform::ui::GetDlgItem(window, id));
}

}  // namespace gui_test
