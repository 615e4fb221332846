// The program's one font, for the window and all its controls, and the built-in font behind the desktop's
// for the texts outside the window.
#pragma once

#include <QFont>

namespace qt {

// 굴림체 where it is installed, otherwise the font built into the program, 9 point, normal weight.
QFont programFont();

// The given font with the built-in one behind it, for the texts outside the window (the error report, the
// tooltips) that keep the desktop's font: their Hangul then never shows as boxes, Korean fonts or none.
QFont withBuiltInFontBehind(QFont font);

} // namespace qt
