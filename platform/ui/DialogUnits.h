#pragma once

// Dialog units: a template's positions and sizes scale with its font. One
// horizontal unit is a quarter of the font's average character width, one
// vertical unit an eighth of its height; pixels are rounded, not truncated.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinTypes.h"

class QFont;
class QRect;

namespace platform::ui {

// Returns number * numerator / denominator computed in 64 bits and rounded
// half away from zero; -1 when the denominator is 0 or the result does not
// fit in an int.
int MulDiv(int number, int numerator, int denominator);

struct DialogBaseUnits {
    int cx = 0;  // average character width, pixels
    int cy = 0;  // character height, pixels
};

// The base units of `font`: its height, and the width of the 52 letters
// A-Z a-z as the platform averages it, (width / 26 + 1) / 2.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The font a template asks for with DS_SETFONT (typeface, points, weight,
// italic). A typeface the system lacks gives way to its sans-serif font.
// Without DS_SETFONT: the toolkit's default font.
QFont DialogFontOf(const DialogTemplate& dialogTemplate);

// Converts a rectangle from dialog units to pixels with `units`.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);

}  // namespace platform::ui
