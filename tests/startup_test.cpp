// What the program sets up before its window: the display check's hold on Qt's messages, the font, built
// in or found under any of its names, that becomes the application's while the popups keep the desktop's,
// the icon from its XPM source, and Qt's own texts in Korean.
#include "app.h"
#include "conversion.h"
#include "frm_main.h"
#include "message_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QRawFont>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

// The program's icon in 16, 32 and 48 pixels, as XPM source.
#include "hexconv-16.xpm"
#include "hexconv-32.xpm"
#include "hexconv-48.xpm"

using main_window::frmMain;

namespace {

// Qt's Korean text for a source text, read from its translation file apart from the program's loading.
QString qtKorean(const char* context, const char* source) {
    QTranslator translator;
    if (!translator.load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return {};
    return translator.translate(context, source);
}

// Sets environment variables, a null value unsetting one, for its lifetime.
class EnvironmentScope {
public:
    struct Variable {
        const char* name;
        const char* value;
    };
    explicit EnvironmentScope(std::initializer_list<Variable> variables) {
        for (const Variable& variable : variables) {
            saved_[variable.name] = qEnvironmentVariableIsSet(variable.name)
                                        ? std::optional<QByteArray>(qgetenv(variable.name))
                                        : std::nullopt;
            set(variable.name, variable.value ? std::optional<QByteArray>(variable.value) : std::nullopt);
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_)
            set(name.constData(), value);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    static void set(const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// What reaches the message handler that was installed before the check's.
QStringList passedOn;
void recordPassedOn(QtMsgType /*type*/, const QMessageLogContext& context, const QString& text) {
    passedOn << QStringLiteral("%1: %2").arg(QString::fromUtf8(context.category), text);
}

Q_LOGGING_CATEGORY(testLog, "hexconv.test")

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QFont desktopTipFont, desktopBoxFont;
    std::unique_ptr<frmMain> window;

private Q_SLOTS:
    void initTestCase() {
        desktopTipFont = QToolTip::font();
        desktopBoxFont = QApplication::font("QMessageBox");
        // As the program starts: the translation and the font, then the window.
        app::translateToolkitToKorean();
        app::useProgramFont(main_window::programFont());
        window = std::make_unique<frmMain>(app::reportError);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase() { window.reset(); }

    // Qt's messages while it opens its platform are held back, then passed on as they were, in their order.
    void displayCheckHoldsQtsMessagesUntilOpened() {
        const EnvironmentScope offscreen{{"QT_QPA_PLATFORM", "offscreen"}};
        passedOn.clear();
        const QtMessageHandler before = qInstallMessageHandler(recordPassedOn);
        const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
        {
            app::DisplayCheck check;
            QVERIFY(!check.problem());
            qCWarning(testLog) << "first";
            qWarning("second");
            QVERIFY(passedOn.isEmpty());
            check.opened();
            QCOMPARE(passedOn, QStringList({"hexconv.test: first", "default: second"}));
            qWarning("after");
            QCOMPARE(passedOn.size(), 3);
        }
        qWarning("after the check");
        QCOMPARE(passedOn.last(), QStringLiteral("default: after the check"));
    }

    // X11 as Qt's first choice is left to Qt, even on a display nobody answers on: the check opens no
    // connection of its own at a start. What it has to say then is the display check test's.
    void displayCheckLeavesX11ToQt() {
        const EnvironmentScope unreachable{{"QT_QPA_PLATFORM", nullptr},
                                           {"WAYLAND_DISPLAY", nullptr},
                                           {"XDG_SESSION_TYPE", nullptr},
                                           {"DISPLAY", ":987"}};
        app::DisplayCheck check;
        QVERIFY(!check.problem());
    }

    void fontIsKoreanCapableAndFixedPitch() {
        const QFont font = window->font();
        // The preferred families in their order, as far as they are installed, then the generic monospace.
        const QStringList preferred = {
            "굴림체",      "GulimChe", "HexConv Mono",      "Noto Sans Mono CJK KR",
            "NanumGothic", "UnDotum",  "NanumGothicCoding", "D2Coding",
            "monospace"};
        const QStringList installed = main_window::installedFontFamilies();
        qsizetype previous = -1;
        for (const QString& family : installed) {
            const qsizetype at = preferred.indexOf(family);
            QVERIFY2(at > previous, qPrintable(family));
            previous = at;
        }
        QCOMPARE(installed.last(), QStringLiteral("monospace"));
        // The font names the first of them only: more families would make Qt sort all fonts as fallbacks
        // while it loads the font, before the window is shown.
        QCOMPARE(font.families(), QStringList{installed.first()});
        QCOMPARE(font.pointSize(), 9);
        QCOMPARE(font.weight(), QFont::Normal);
        // The first one is the one drawn: the built-in font, where 굴림체 is not installed.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("HexConv Mono"));
        // A Korean fixed-pitch font is dual-width (Hangul twice as wide), so Qt's fixedPitch() says no:
        // compare the Latin advances instead; 16 binary digits fit the 97 px output box.
        const QFontMetrics metrics(font);
        QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("0000000011111111")) <= 96);
    }

    // The built-in font holds a few hundred characters: every one the window draws of its own must be among
    // them, or a fallback font would draw it in another style (and load at the first paint).
    void builtInFontHoldsTheWindowsTexts() {
        // The title too: Qt's own title bar on Wayland draws it in the application's font.
        QStringList texts{window->windowTitle()};
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
            texts << frame->title();
        // An input box's context menu, with Qt's Korean texts, in the box's font.
        const std::unique_ptr<QMenu> menu(window->Text1(0)->createStandardContextMenu());
        for (const QAction* action : menu->actions())
            texts << action->text();
        // And what a user types or a conversion shows, short of another code page's letters.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            texts << QString(QChar(c));
        QCOMPARE(texts.filter(QStringLiteral("텍스트 청소")).size(), 2);
        QVERIFY(texts.contains(QStringLiteral("모두 선택\tCtrl+A")));

        const QRawFont font = QRawFont::fromFont(window->font());
        QCOMPARE(font.familyName(), QStringLiteral("HexConv Mono"));
        QString missing;
        for (const QString& text : texts)
            for (const char32_t c : text.toUcs4())
                if (c != U'\t' && !font.supportsCharacter(c) && !missing.contains(QChar(c)))
                    missing += QChar(c);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // Under a Korean locale Qt lists the Nanum fonts by their Korean names only; the preferred ones must
    // still be found by their Latin names.
    void fontFoundUnderItsKoreanName_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("koreanName");
        QTest::newRow("NanumGothic") << "NanumGothic"
                                     << "나눔고딕";
        QTest::newRow("NanumGothicCoding") << "NanumGothicCoding"
                                           << "나눔고딕코딩";
    }
    void fontFoundUnderItsKoreanName() {
        QFETCH(QString, family);
        QFETCH(QString, koreanName);
        const QStringList listed = QFontDatabase::families();
        QVERIFY2(listed.contains(koreanName), "the Korean locale is not in effect");
        QVERIFY(!listed.contains(family));
        QVERIFY(main_window::installedFontFamilies().contains(family));
        // And Qt draws it by that name.
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        QCOMPARE(QFontInfo(font).family(), koreanName);
    }

    // The window decodes its icon's XPM source itself; each image must be what Qt's XPM reader makes of it.
    void iconIsItsXpmSource() {
        const QIcon icon = window->windowIcon();
        for (const char* const* xpm : {hexconv_16, hexconv_32, hexconv_48}) {
            const QImage source = QImage(xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage shown =
                icon.pixmap(source.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown, source);
        }
    }

    void popupsKeepTheDesktopFont() {
        QCOMPARE(QApplication::font(), main_window::programFont());
        QCOMPARE(QToolTip::font(), desktopTipFont);
        // A text box's context menu takes its box's font, as it did before.
        const std::unique_ptr<QMenu> menu(window->Text1(0)->createStandardContextMenu());
        QCOMPARE(menu->font(), window->font());
        QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("x"), QMessageBox::Ok, window.get());
        // Per-class fonts apply when a widget is polished, before it is first shown.
        box.ensurePolished();
        box.button(QMessageBox::Ok)->ensurePolished();
        QCOMPARE(box.font(), desktopBoxFont);
        QCOMPARE(box.button(QMessageBox::Ok)->font(), desktopBoxFont);
        QVERIFY(desktopBoxFont != main_window::programFont());
    }

    // Qt's own texts read as its Korean translation has them.
    void toolkitTextsAreKorean_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::newRow("report button") << "QPlatformTheme"
                                       << "OK";
        QTest::newRow("context menu copy") << "QLineEdit"
                                           << "&Copy";
        QTest::newRow("context menu select all") << "QLineEdit"
                                                 << "Select All";
    }
    void toolkitTextsAreKorean() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        const QString korean = qtKorean(qPrintable(context), qPrintable(source));
        QVERIFY2(!korean.isEmpty() && korean != source, qPrintable(korean));
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), korean);
    }

    void errorReportButtonIsKorean() {
        const test_support::MessageBoxCloser closer;
        app::reportError(*window, std::make_exception_ptr(conversion::ConversionError(
                                      conversion::ConversionError::Kind::Overflow)));
        QVERIFY(closer.seen().seen);
        QCOMPARE(closer.seen().okText, qtKorean("QPlatformTheme", "OK"));
    }
};

int main(int argc, char* argv[]) {
    // Qt's offscreen platform unless the caller picked one, and a Korean locale whatever the caller's:
    // fontconfig and Qt read it when they start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : {"LANG", "LANGUAGE", "LC_MESSAGES", "LC_CTYPE"})
        qunsetenv(variable);
    qputenv("LC_ALL", "ko_KR.UTF-8");
    QApplication application(argc, argv);
    app::describeApplication();
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
