#include "qt/scale_factors.h"

#include "main_window/layout.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qt {

namespace {

// X11's coordinates are 16-bit and signed: no screen shows a window beyond this many pixels.
constexpr double largestScreen = 32767;

// The factors a variable sets: QT_SCALE_FACTOR's value, or each entry of QT_SCREEN_SCALE_FACTORS, a
// factor a screen ("2;1") or "name=factor" ("HDMI-1=2;eDP-1=1"), as Qt reads them.
QStringList factorsIn(const QString& value, bool perScreen) {
    if (!perScreen)
        return {value};
    QStringList factors;
    for (const QString& entry : value.split(u';', Qt::SkipEmptyParts))
        factors << entry.mid(entry.lastIndexOf(u'=') + 1);
    return factors;
}

// What is wrong with a factor for the window, or nothing.
QString faultOf(const QString& text) {
    const double window[] = {main_window::layout::pixels(main_window::layout::clientWidth),
                             main_window::layout::pixels(main_window::layout::clientHeight)};
    bool number = false;
    const double factor = text.toDouble(&number);
    if (!number || !std::isfinite(factor) || factor <= 0)
        return QStringLiteral("is not a positive number");
    if (factor * std::max(window[0], window[1]) > largestScreen)
        return QStringLiteral("would make the window larger than any screen can show");
    if (factor * std::min(window[0], window[1]) < 1)
        return QStringLiteral("would make the window smaller than a pixel");
    return {};
}

} // namespace

QString unusableScaleFactor() {
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        // Set but empty, as a launcher may leave it, Qt passes it over.
        const QString value = qEnvironmentVariable(variable);
        if (value.trimmed().isEmpty())
            continue;
        const bool perScreen = std::strcmp(variable, "QT_SCREEN_SCALE_FACTORS") == 0;
        for (const QString& factor : factorsIn(value, perScreen)) {
            const QString fault = faultOf(factor);
            if (fault.isEmpty())
                continue;
            const QString which = perScreen ? ", whose factor \"" + factor.trimmed() + "\" " : ", which ";
            return QString::fromLatin1(variable) + " is \"" + value + '"' + which + fault +
                   "; set a factor such as 1.5 or 2, or unset " + variable + '.';
        }
    }
    return {};
}

} // namespace qt
