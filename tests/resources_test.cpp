// The generated resources kept beside their sources (resources/regenerate) are current in what the program
// needs of them: made from the sources as they stand, the built-in font holding every character of
// window_font.txt, that list every character the program's own texts use, each icon image its size, and
// the Windows icon every size Windows draws, each made from its source.
#include "conversion/conversion.h"
#include "main_window/error_description.h"
#include "main_window/layout.h"
#include "main_window/tooltips.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

const QString resources = QStringLiteral(HEXCONV_RESOURCES_DIR "/");
// The icon's sizes as the top CMakeLists.txt lists them: drawn by hand (the XPM images), rendered from the
// SVG and kept, and the Windows icon's entries.
constexpr std::array drawnIconSizes{HEXCONV_DRAWN_ICON_SIZES};
constexpr std::array renderedIconSizes{HEXCONV_RENDERED_ICON_SIZES};
constexpr std::array windowsIconSizes{HEXCONV_WINDOWS_ICON_SIZES};
constexpr int pngEntrySize = 256; // the one size an .ico holds as a PNG

bool drawn(int size) {
    return std::ranges::find(drawnIconSizes, size) != drawnIconSizes.end();
}
bool rendered(int size) {
    return std::ranges::find(renderedIconSizes, size) != renderedIconSizes.end();
}
QString xpm(int size) {
    return QStringLiteral("hexconv-%1.xpm").arg(size);
}
QString png(int size) {
    return QStringLiteral("hexconv-%1.png").arg(size);
}
const char* const regenerate = "run `cmake --build --preset dev --target regenerate_resources`";

QByteArray contents(const QString& name) {
    QFile file(resources + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// window_font.txt's characters as window_font.py reads them: each line's characters, or a range of code
// points "U+0020..U+007E"; a tab parts a menu entry from its shortcut and is never drawn.
QSet<char32_t> listedCharacters() {
    QSet<char32_t> listed;
    for (const QString& line : QString::fromUtf8(contents(QStringLiteral("window_font.txt"))).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("U+"))) {
            const QStringList ends = line.split(QLatin1String(".."));
            const char32_t first = ends.first().mid(2).toUInt(nullptr, 16);
            const char32_t last = ends.last().mid(2).toUInt(nullptr, 16);
            for (char32_t c = first; c <= last; ++c)
                listed.insert(c);
        } else {
            for (const char32_t c : line.toUcs4())
                if (c != U'\t')
                    listed.insert(c);
        }
    }
    return listed;
}

std::u16string decodeUtf8(const char* text, main_window::TextEncoding /*encoding*/) {
    return QString::fromUtf8(text).toStdU16String();
}

// Every text the program writes of its own: the title, captions and buttons, the error reports and the
// tooltips. Qt's Korean texts (the report's button, the boxes' menu) are the startup test's, which reads
// them from Qt's translation.
QStringList programTexts() {
    using namespace main_window;
    QStringList texts{QString::fromStdU16String(std::u16string(layout::title))};
    for (const layout::Panel& panel : layout::panels) {
        texts << QString::fromStdU16String(std::u16string(panel.caption));
        for (const layout::Control& control : panel.controls)
            texts << QString::fromStdU16String(std::u16string(control.caption));
    }
    for (const auto kind :
         {conversion::ConversionError::Kind::Overflow, conversion::ConversionError::Kind::TypeMismatch})
        texts << QString::fromStdU16String(
            describeError(std::make_exception_ptr(conversion::ConversionError(kind)), decodeUtf8).text);
    texts << QString::fromStdU16String(
        describeError(std::make_exception_ptr(std::runtime_error("x")), decodeUtf8).text);
    texts << QString::fromStdU16String(describeError(std::make_exception_ptr(13), decodeUtf8).text);
    texts << QString::fromStdU16String(charactersTip(949, u"A\uFFFD"))
          << QString::fromStdU16String(bitsTip(u"10000000000000000"));
    return texts;
}

QString asCodePoints(const QList<char32_t>& characters) {
    QStringList names;
    for (const char32_t c : characters)
        names << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    return names.join(u' ');
}

// An .ico's directory entry: its size in pixels (0 stands for 256), its bits a pixel, where its image is
// and whether that is a PNG rather than a bitmap.
struct IconEntry {
    int size = 0;
    int bitsPerPixel = 0;
    qsizetype offset = 0;
    qsizetype bytes = 0;
    bool png = false;
};

template <typename Number> Number littleEndian(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<Number>(data.constData() + at);
}

QList<IconEntry> iconEntries(const QByteArray& ico) {
    QList<IconEntry> entries;
    if (ico.size() < 6 || littleEndian<quint16>(ico, 0) != 0 || littleEndian<quint16>(ico, 2) != 1)
        return entries;
    const int count = littleEndian<quint16>(ico, 4);
    for (int k = 0; k < count && 6 + 16 * (k + 1) <= ico.size(); ++k) {
        const qsizetype at = 6 + 16 * k;
        IconEntry entry;
        entry.size = static_cast<unsigned char>(ico[at]) == 0 ? 256 : static_cast<unsigned char>(ico[at]);
        entry.bitsPerPixel = littleEndian<quint16>(ico, at + 6);
        entry.bytes = littleEndian<quint32>(ico, at + 8);
        entry.offset = littleEndian<quint32>(ico, at + 12);
        entry.png = ico.mid(entry.offset, 8) == QByteArray("\x89PNG\r\n\x1a\n");
        entries << entry;
    }
    return entries;
}

QString describe(const IconEntry& entry) {
    return QStringLiteral("%1 px %2 bpp %3")
        .arg(entry.size)
        .arg(entry.bitsPerPixel)
        .arg(entry.png ? QStringLiteral("PNG") : QStringLiteral("bitmap"));
}

// A bitmap entry's bytes: its header, its palette, then its pixels and its AND mask, each row of them
// padded to four bytes.
qsizetype bitmapBytes(int size, int bitsPerPixel) {
    const auto rowBytes = [size](int bits) { return (size * bits + 31) / 32 * 4; };
    const int paletteBytes = bitsPerPixel <= 8 ? 4 << bitsPerPixel : 0;
    return 40 + paletteBytes + size * (rowBytes(bitsPerPixel) + rowBytes(1));
}

// The same pixels compare equal whatever colour a fully transparent pixel holds.
QImage pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage iconImage(const QByteArray& ico, int index) {
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    return reader.jumpToImage(index) ? pixels(reader.read()) : QImage();
}

// The mean difference of two images of one size, over every channel of every pixel, from 0 to 1.
double meanDifference(const QImage& image, const QImage& other) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    return sum / (4.0 * 255 * image.width() * image.height());
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // generated-from.sha256 holds the sources' digests as regenerate last read them.
    void madeFromTheSourcesAsTheyStand() {
        const QList<QByteArray> lines =
            contents(QStringLiteral("generated-from.sha256")).trimmed().split('\n');
        QStringList recorded;
        for (const QByteArray& line : lines) {
            const QString name = QString::fromUtf8(line.mid(line.indexOf("  ") + 2));
            recorded << name;
            const QByteArray digest =
                QCryptographicHash::hash(contents(name), QCryptographicHash::Sha256).toHex();
            QVERIFY2(digest == line.left(line.indexOf(' ')),
                     qPrintable(QStringLiteral("resources/%1 changed since the files made from it: %2")
                                    .arg(name, QLatin1String(regenerate))));
        }
        QStringList sources{QStringLiteral("hexconv.svg"), QStringLiteral("window_font.py"),
                            QStringLiteral("window_font.txt")};
        for (const int size : drawnIconSizes)
            sources << xpm(size);
        for (const QString& source : sources)
            QVERIFY2(recorded.contains(source), qPrintable(source));
    }

    void builtInFontHoldsEveryListedCharacter() {
        const QRawFont font(contents(QStringLiteral("HexConvMono-Regular.otf")), 12);
        QVERIFY(font.isValid());
        QCOMPARE(font.familyName(), QStringLiteral("HexConv Mono"));
        QList<char32_t> missing;
        for (const char32_t c : listedCharacters())
            if (!font.supportsCharacter(c))
                missing << c;
        std::sort(missing.begin(), missing.end());
        QVERIFY2(missing.isEmpty(), qPrintable(asCodePoints(missing) + u' ' + QLatin1String(regenerate)));
    }

    void listHoldsEveryCharacterOfTheProgramsTexts() {
        const QSet<char32_t> listed = listedCharacters();
        QVERIFY(listed.contains(U'A'));
        QList<char32_t> missing;
        for (const QString& text : programTexts())
            for (const char32_t c : text.toUcs4())
                if (c != U'\n' && !listed.contains(c) && !missing.contains(c))
                    missing << c;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(asCodePoints(missing) + QStringLiteral(": add to window_font.txt")));
    }

    void iconImagesHaveTheirSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        for (const int size : drawnIconSizes)
            QTest::addRow("XPM %d", size) << xpm(size) << size;
        for (const int size : renderedIconSizes)
            QTest::addRow("PNG %d", size) << png(size) << size;
    }
    void iconImagesHaveTheirSizes() {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QImage image(resources + name);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }

    // The Windows icon's entries by size: the window's own drawn images in 16 colours; for the sizes
    // Windows draws at higher DPIs, 32-bit bitmaps, and at 256 px a PNG. Each entry whole: a bitmap holds
    // its header, palette, pixels and AND mask, as Windows reads them.
    void windowsIconHoldsEverySizeWindowsDraws() {
        const QByteArray ico = contents(QStringLiteral("hexconv.ico"));
        const QList<IconEntry> entries = iconEntries(ico);
        QStringList found;
        for (const IconEntry& entry : entries) {
            found << describe(entry);
            QVERIFY2(entry.offset + entry.bytes <= ico.size(), qPrintable(describe(entry)));
            if (!entry.png) {
                const QByteArray header = ico.mid(entry.offset, 16);
                QCOMPARE(header.size(), 16);
                QCOMPARE(littleEndian<quint32>(header, 0), quint32(40));
                QCOMPARE(littleEndian<qint32>(header, 4), entry.size);
                QCOMPARE(littleEndian<qint32>(header, 8), 2 * entry.size); // the pixels and the AND mask
                QCOMPARE(littleEndian<quint16>(header, 14), quint16(entry.bitsPerPixel));
                QCOMPARE(entry.bytes, bitmapBytes(entry.size, entry.bitsPerPixel));
            }
        }
        QStringList expected;
        for (const int size : windowsIconSizes)
            expected << QStringLiteral("%1 px %2 bpp %3")
                            .arg(size)
                            .arg(drawn(size) ? 4 : 32)
                            .arg(size == pngEntrySize ? QStringLiteral("PNG") : QStringLiteral("bitmap"));
        QCOMPARE(found, expected);
    }

    // Each entry's image is its source's: the XPM's pixels, the kept PNG's, or at the sizes rendered for
    // the .ico alone, the SVG's design (the largest kept PNG scaled down, within the blur of a rendering).
    void windowsIconIsWhatItsSourcesMake_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("exact");
        const int largest = *std::ranges::max_element(renderedIconSizes);
        int index = 0;
        for (const int size : windowsIconSizes) {
            const bool kept = drawn(size) || rendered(size);
            const QString source = drawn(size) ? xpm(size) : png(kept ? size : largest);
            QTest::addRow("%d px", size) << index++ << source << kept;
        }
    }
    void windowsIconIsWhatItsSourcesMake() {
        QFETCH(int, index);
        QFETCH(QString, source);
        QFETCH(bool, exact);
        const QByteArray ico = contents(QStringLiteral("hexconv.ico"));
        const QList<IconEntry> entries = iconEntries(ico);
        QVERIFY(index < entries.size());
        const IconEntry& entry = entries[index];
        if (entry.png) {
            QVERIFY2(
                ico.mid(entry.offset, entry.bytes) == contents(source),
                qPrintable(source + QLatin1String(" differs from its entry: ") + QLatin1String(regenerate)));
            return;
        }
        const QImage image = iconImage(ico, index);
        QCOMPARE(image.size(), QSize(entry.size, entry.size));
        const QImage made = pixels(QImage(resources + source));
        if (exact)
            QVERIFY2(image == made,
                     qPrintable(source + QLatin1String(" differs: ") + QLatin1String(regenerate)));
        else {
            const double difference = meanDifference(
                image, made.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            QVERIFY2(difference < 0.01, qPrintable(source + QStringLiteral(" scaled down differs by %1: %2")
                                                                .arg(difference)
                                                                .arg(QLatin1String(regenerate))));
        }
    }
};

int main(int argc, char* argv[]) {
    // Qt's offscreen platform unless the caller picked one, so the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ResourcesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "resources_test.moc"
