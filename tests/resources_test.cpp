// The generated resources kept beside their sources (resources/regenerate) are current in what the program
// needs of them: made from the sources as they stand, the built-in font holding every character of
// window_font.txt, that list every character the program's own texts use, and each icon image its size.
#include "conversion/conversion.h"
#include "main_window/error_description.h"
#include "main_window/layout.h"
#include "main_window/tooltips.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <QSet>
#include <QTest>

#include <stdexcept>

namespace {

const QString resources = QStringLiteral(HEXCONV_RESOURCES_DIR "/");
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
        const QStringList sources{QStringLiteral("hexconv.svg"),    QStringLiteral("hexconv-16.xpm"),
                                  QStringLiteral("hexconv-32.xpm"), QStringLiteral("hexconv-48.xpm"),
                                  QStringLiteral("window_font.py"), QStringLiteral("window_font.txt")};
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
        for (const int size : {16, 32, 48})
            QTest::addRow("XPM %d", size) << QStringLiteral("hexconv-%1.xpm").arg(size) << size;
        for (const int size : {64, 128, 256})
            QTest::addRow("PNG %d", size) << QStringLiteral("hexconv-%1.png").arg(size) << size;
    }
    void iconImagesHaveTheirSizes() {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QImage image(resources + name);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }

    // The Windows icon's directory: the 16, 32 and 48 px images, in 16 colours as the XPMs draw them.
    void windowsIconHoldsTheSmallImages() {
        const QByteArray ico = contents(QStringLiteral("hexconv.ico"));
        QVERIFY(ico.size() > 6 + 3 * 16);
        QCOMPARE(ico.left(6), QByteArray("\0\0\1\0\3\0", 6));
        for (int k = 0; k < 3; ++k) {
            const QByteArray entry = ico.mid(6 + 16 * k, 16);
            const int expected = 16 * (k + 1);
            QCOMPARE(static_cast<int>(static_cast<unsigned char>(entry[0])), expected); // width
            QCOMPARE(static_cast<int>(static_cast<unsigned char>(entry[1])), expected); // height
            QCOMPARE(static_cast<int>(entry[6]), 4);                                    // bits a pixel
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
