#include "frm_main.h"
#include "layout.h"

#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QStringList>

namespace main_window {

namespace {

QString qString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Noto Sans Mono CJK KR cut down at build time to the characters of resources/window_font.txt: the same
// glyphs on every desktop, whatever fonts are installed.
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
    return installed.contains(qString(layout::fontFamily)) ||
           installed.contains(qString(layout::fontFamilyLatinName));
}

} // namespace

QFont programFont() {
    QFont font(gulimCheInstalled() ? qString(layout::fontFamily) : builtInFontFamily());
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

} // namespace main_window
