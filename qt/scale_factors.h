// The scale factors the environment sets for Qt, checked before Qt starts.
#pragma once

#include <QString>

namespace qt {

// Why Qt could not draw the window at a scale factor that QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS sets,
// or nothing when it can. Qt takes any number there, and with one that is not positive and finite, or
// that makes the window larger than a screen or smaller than a pixel, it either crashes in its first
// paint or runs without a window.
QString unusableScaleFactor();

} // namespace qt
