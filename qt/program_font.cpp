#include "qt/program_font.h"

#include "main_window/layout.h"

#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QStringList>

namespace qt {

namespace layout = main_window::layout;

namespace {

// Noto Sans Mono CJK KR cut down to the characters of resources/window_font.txt (by resources/regenerate):
// the same glyphs on every desktop, whatever fonts are installed.
QString builtInFontFamily() {
    static const QString family = [] {
        const QResource file(QStringLiteral(":/hexconv/HexConvMono-Regular.otf"));
        // Stored uncompressed, so this is the program's own copy, read in place.
        const int id = QFontDatabase::addApplicationFontFromData(file.uncompressedData());
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

// Under a Korean locale fontconfig names the font by its Korean name only, elsewhere by its Latin one.
bool gulimCheInstalled() {
    const QStringList installed = QFontDatabase::families();
    return installed.contains(QStringView(layout::fontFamily).toString()) ||
           installed.contains(QStringView(layout::fontFamilyLatinName).toString());
}

} // namespace

QFont programFont() {
    QFont font(gulimCheInstalled() ? QStringView(layout::fontFamily).toString() : builtInFontFamily());
    // What the font lacks (a typed letter of another script) comes from fontconfig's fallbacks for monospace.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(layout::fontPoints);
    font.setWeight(static_cast<QFont::Weight>(layout::fontWeight));
    return font;
}

QFont withBuiltInFontBehind(QFont font) {
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    families << builtInFontFamily();
    font.setFamilies(families);
    return font;
}

} // namespace qt
