#pragma once

// Names for the controls of a dialog made from a template, as a screen
// reader speaks them. Buttons and static texts are named by their own text
// (the toolkit does that, dropping the mnemonic's ampersand). This adds what
// the text of a control does not give:
// - an edit control is named by the static text right above it, which is
//   made its label; an edit that no static text labels is named by the
//   dialog's caption, without a closing colon;
// - a static icon is named by its icon resource's name.

#include <QWidget>
#include <span>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinTypes.h"

namespace platform::ui {

// Names `controls`, made from the items of `dialogTemplate` in order (one
// for each item, null where none was made), with icons from `module`.
void NameControls(std::span<QWidget* const> controls, const DialogTemplate& dialogTemplate,
                  HINSTANCE module);

}  // namespace platform::ui
