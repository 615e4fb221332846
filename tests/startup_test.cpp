// What the program sets up before its window: the display watch's hold on the standard error, the font that
// becomes the application's while the popups keep the desktop's with the built-in one behind it, and Qt's
// own texts in Korean. fontconfig sees only fonts of the test's own, so the outcome is the same on every
// machine: the built-in font's file, which in the run with HEXCONV_TEST_GULIMCHE set goes by 굴림체's names.
#include "conversion/conversion.h"
#include "main_window/tooltips.h"
#include "qt/application_setup.h"
#include "qt/display_watch.h"
#include "qt/error_report.h"
#include "qt/frm_main.h"
#include "qt/program_font.h"
#include "qt/scale_factors.h"
#include "tests/support/message_box_closer.h"
#include "tests/support/widget_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QRawFont>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

using qt::frmMain;

// Whether this is a child of runChild's (below), which leaves at exit() what the test process had made: the
// leak checker of the sanitizer build, which asks this hook, is not to report that.
static bool inChild = false;
extern "C" int __lsan_is_turned_off() { // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    return inChild ? 1 : 0;
}

namespace {

// Qt's Korean text for a source text, read from its translation file apart from the program's loading.
QString qtKorean(const char* context, const char* source) {
    QTranslator translator;
    if (!translator.load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return {};
    return translator.translate(context, source);
}

// What reaches the message handler that was installed before the watch's.
QStringList passedOn;
void recordPassedOn(QtMsgType /*type*/, const QMessageLogContext& context, const QString& text) {
    passedOn << QStringLiteral("%1: %2").arg(QString::fromUtf8(context.category), text);
}

Q_LOGGING_CATEGORY(testLog, "hexconv.test")

// How a child process ended: what it wrote to its standard error, and its wait status.
struct Ended {
    QByteArray said;
    int status = 0;
};

// Runs a function in a child process with its standard error on a pipe, Qt's own message handler, the
// signals' default actions and no core dumps; nothing when it has not ended within 10 s (it is then killed).
std::optional<Ended> runChild(const std::function<void()>& run) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipe[0]);
        close(pipe[1]);
        return std::nullopt;
    }
    if (child == 0) {
        inChild = true;
        dup2(pipe[1], STDERR_FILENO);
        const rlimit noCoreDump{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreDump);
        qInstallMessageHandler(nullptr);
        // As a program starts, without the test framework's crash handlers.
        for (const int signal : {SIGABRT, SIGSEGV, SIGTERM, SIGINT})
            std::signal(signal, SIG_DFL);
        run();
        std::_Exit(0);
    }
    close(pipe[1]);
    Ended ended;
    QDeadlineTimer deadline(10'000);
    pollfd readable{pipe[0], POLLIN, 0};
    // Until the child's end closes the pipe.
    for (int ready = 0; ready >= 0 && !deadline.hasExpired(); ready = poll(&readable, 1, 50)) {
        if (ready == 0)
            continue;
        std::array<char, 4096> buffer{};
        const ssize_t read = ::read(pipe[0], buffer.data(), buffer.size());
        if (read <= 0)
            break;
        ended.said.append(buffer.data(), read);
    }
    close(pipe[0]);
    const bool endedInTime = !deadline.hasExpired();
    if (!endedInTime)
        kill(child, SIGKILL);
    waitpid(child, &ended.status, 0);
    return endedInTime ? std::optional(ended) : std::nullopt;
}

// The ways a process can end that the held standard error must outlive.
struct Ending {
    const char* name;
    void (*end)();
};
const Ending endings[] = {
    {"exit", [] { std::exit(3); }},
    {"abort", [] { std::abort(); }},
    {"segmentation fault", [] { std::raise(SIGSEGV); }},
    {"terminated", [] { std::raise(SIGTERM); }},
    {"interrupted", [] { std::raise(SIGINT); }},
    {"Qt's fatal message", [] { qFatal("fatal"); }},
};

// fontconfig's configuration for the test: a font folder of its own and a cache beside it, and nothing of
// the machine's. Set before the application starts, since fontconfig reads it once.
class OwnFonts {
public:
    OwnFonts() {
        const QString fonts = folder_.filePath(QStringLiteral("fonts"));
        QSaveFile configuration(folder_.filePath(QStringLiteral("fonts.conf")));
        const bool written = QDir().mkpath(fonts) &&
                             QFile::copy(QStringLiteral(":/hexconv/HexConvMono-Regular.otf"),
                                         fonts + QStringLiteral("/HexConvMono-Regular.otf")) &&
                             configuration.open(QIODevice::WriteOnly) &&
                             configuration.write(text(fonts).toUtf8()) >= 0 && configuration.commit();
        if (!written)
            qFatal("cannot set up the test's fonts in %s", qPrintable(folder_.path()));
        qputenv("FONTCONFIG_FILE", QFile::encodeName(configuration.fileName()));
    }

    // Whether a font goes by 굴림체's names, as the real one does: GulimChe in English, 굴림체 in Korean.
    static bool gulimChe() { return qEnvironmentVariableIsSet("HEXCONV_TEST_GULIMCHE"); }

private:
    QString text(const QString& fonts) const {
        return QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
%3</fontconfig>
)")
            .arg(fonts, folder_.filePath(QStringLiteral("cache")),
                 gulimChe() ? QString::fromUtf8(gulimCheNames) : QString());
    }

    static constexpr const char* gulimCheNames = R"(  <match target="scan">
    <test name="family"><string>HexConv Mono</string></test>
    <edit name="family" mode="assign_replace"><string>GulimChe</string><string>굴림체</string></edit>
    <edit name="familylang" mode="assign_replace"><string>en</string><string>ko</string></edit>
  </match>
)";

    QTemporaryDir folder_;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    OwnFonts fonts;
    QFont desktopTipFont, desktopBoxFont;
    std::unique_ptr<frmMain> window;

private Q_SLOTS:
    void initTestCase() {
        desktopTipFont = QToolTip::font();
        desktopBoxFont = QApplication::font("QMessageBox");
        // As the program starts: the translation and the font, then the window.
        qt::translateToolkitToKorean();
        qt::useProgramFont();
        window = std::make_unique<frmMain>(qt::reportError);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase() { window.reset(); }

    // While Qt opens its platform and shows the window, what reaches the standard error is held, then
    // written out in its order; Qt's messages go on at once to the handler installed before, which is back
    // afterwards.
    void displayWatchHoldsTheStandardErrorUntilShown() {
        QTemporaryFile file;
        QVERIFY(file.open());
        const auto written = [&file] {
            QFile reader(file.fileName());
            return reader.open(QIODevice::ReadOnly) ? QString::fromUtf8(reader.readAll())
                                                    : QStringLiteral("?");
        };
        const int standardError = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
        passedOn.clear();
        const QtMessageHandler before = qInstallMessageHandler(recordPassedOn);
        const auto restore = qScopeGuard([before, standardError] {
            qInstallMessageHandler(before);
            dup2(standardError, STDERR_FILENO);
            close(standardError);
        });
        {
            char program[] = "hexconv";
            char* arguments[] = {program, nullptr};
            qt::DisplayWatch watch(1, arguments);
            std::fputs("first\n", stderr);
            std::thread([] { std::fputs("other thread\n", stderr); }).join();
            qCWarning(testLog) << "Qt's";
            QCOMPARE(passedOn, QStringList{"hexconv.test: Qt's"});
            QCOMPARE(written(), QString());
            // Opened is not yet shown: the platform may still refuse the window.
            watch.opened();
            QCOMPARE(written(), QString());
            watch.shown();
            QCOMPARE(written(), QStringLiteral("first\nother thread\n"));
            std::fputs("after\n", stderr);
            QCOMPARE(written(), QStringLiteral("first\nother thread\nafter\n"));
        }
        QVERIFY(qInstallMessageHandler(recordPassedOn) == recordPassedOn);
    }

    // A standard descriptor that is closed is /dev/null from the watch on, so that no file opened later,
    // the held standard error's or the display's socket, takes its place.
    void displayWatchPutsDevNullOnClosedStandardDescriptors() {
        const int standardInput = dup(STDIN_FILENO);
        const int standardError = dup(STDERR_FILENO);
        // Without the copies the closed descriptors could not be given back to the tests that follow.
        if (standardInput < 0 || standardError < 0)
            QFAIL("cannot copy the standard descriptors");
        const auto restore = qScopeGuard([standardInput, standardError] {
            dup2(standardInput, STDIN_FILENO);
            dup2(standardError, STDERR_FILENO);
            close(standardInput);
            close(standardError);
        });
        close(STDIN_FILENO);
        close(STDERR_FILENO);
        struct stat null = {};
        QCOMPARE(stat("/dev/null", &null), 0);
        const auto isNull = [&null](int descriptor) {
            struct stat opened = {};
            return fstat(descriptor, &opened) == 0 && opened.st_rdev == null.st_rdev &&
                   S_ISCHR(opened.st_mode);
        };
        char program[] = "hexconv";
        char* arguments[] = {program, nullptr};
        qt::DisplayWatch watch(1, arguments);
        QVERIFY(isNull(STDIN_FILENO));
        watch.shown();
        QVERIFY(isNull(STDIN_FILENO));
        QVERIFY(isNull(STDERR_FILENO));
    }

    // However the process ends while the standard error is held, what was held reaches it first, in its
    // order, and the process ends as it would have without the hold.
    void heldStandardErrorOutlivesEveryEnd_data() {
        QTest::addColumn<int>("ending");
        for (std::size_t i = 0; i < std::size(endings); ++i)
            QTest::newRow(endings[i].name) << static_cast<int>(i);
    }
    void heldStandardErrorOutlivesEveryEnd() {
        QFETCH(int, ending);
        const auto end = endings[ending].end;
        const std::optional<Ended> plain = runChild([end] { end(); });
        QVERIFY(plain);
        const std::optional<Ended> held = runChild([end] {
            char program[] = "hexconv";
            char* arguments[] = {program, nullptr};
            qt::DisplayWatch watch(1, arguments);
            std::fputs("first\n", stderr);
            qWarning("Qt's");
            // Opened, not yet shown: a fatal message now is not the platform's.
            watch.opened();
            end();
        });
        QVERIFY(held);
        QVERIFY2(held->said.startsWith(QByteArrayLiteral("first\nQt's\n") + plain->said), held->said);
        QCOMPARE(held->status, plain->status);
    }

    // A factor Qt cannot draw the window with gets a line that names the variable and its value; every
    // factor it can, in the forms Qt reads, gets none.
    void scaleFactorsQtCannotDrawWithAreRefused_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("refused");
        const auto add = [](const char* variable, const char* value, bool refused) {
            QTest::addRow("%s=%s", variable, value) << QByteArray(variable) << QByteArray(value) << refused;
        };
        for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
            for (const char* sane : {"0.5", "1", "1.25", "1.5", "2", "2.75", "4", " 2 ", ""})
                add(variable, sane, false);
            for (const char* nonsense :
                 {"-1", "0", "-0", "nan", "inf", "-inf", "1e9", "0.0001", "junk", "2x"})
                add(variable, nonsense, true);
        }
        for (const char* sane : {"2;1", "1;1.5;2", "2;", "HDMI-1=2;eDP-1=1", "VGA-1=1.5", "a=b=2"})
            add("QT_SCREEN_SCALE_FACTORS", sane, false);
        for (const char* nonsense : {"2;0", "1;1e9", "HDMI-1=-1", "HDMI-1=", "eDP-1=1;HDMI-1=nan", "2;junk"})
            add("QT_SCREEN_SCALE_FACTORS", nonsense, true);
    }
    void scaleFactorsQtCannotDrawWithAreRefused() {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, refused);
        const QByteArray before = qgetenv(variable.constData());
        const bool wasSet = qEnvironmentVariableIsSet(variable.constData());
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv(variable.constData(), before);
            else
                qunsetenv(variable.constData());
        });
        qputenv(variable.constData(), value);
        const QString why = qt::unusableScaleFactor();
        QCOMPARE(!why.isEmpty(), refused);
        if (refused)
            QVERIFY2(why.startsWith(QString::fromLatin1(variable + " is \"" + value + '"')), qPrintable(why));
    }

    // 굴림체 where it is installed, otherwise the built-in font, and the font names that one family only:
    // more would make Qt sort all fonts as fallbacks while it loads the font, before the window is shown.
    void fontIsGulimCheOrTheBuiltInOne() {
        const QFont font = window->font();
        const QString family =
            OwnFonts::gulimChe() ? QStringLiteral("굴림체") : QStringLiteral("HexConv Mono");
        QCOMPARE(font.families(), QStringList{family});
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pointSize(), 9);
        QCOMPARE(font.weight(), QFont::Normal);
        // A Korean fixed-pitch font is dual-width (Hangul twice as wide), so Qt's fixedPitch() says no:
        // compare the Latin advances instead; 16 binary digits fit the 97 px output box.
        const QFontMetrics metrics(font);
        QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("0000000011111111")) <= 96);
    }

    // The built-in font holds a few hundred characters: every one the program draws of its own must be
    // among them, or a fallback font would draw it in another style, or as boxes without Korean fonts.
    void builtInFontHoldsTheProgramsTexts() {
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
        // The error reports and their button, and the tooltips, which stand on the desktop's font with the
        // built-in one behind it.
        texts << QStringLiteral("런타임 오류 '13':") << QStringLiteral("형식이 일치하지 않습니다.")
              << QStringLiteral("런타임 오류 '6':") << QStringLiteral("오버플로")
              << QStringLiteral("프로그램 오류:") << QStringLiteral("알 수 없는 오류")
              << qtKorean("QPlatformTheme", "OK")
              << QString::fromStdU16String(main_window::charactersTip(949, u"A\uFFFD"))
              << QString::fromStdU16String(main_window::bitsTip(u"10000000000000000"));
        // And what a user types or a conversion shows, short of another code page's letters.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            texts << QString(QChar(c));
        QCOMPARE(texts.filter(QStringLiteral("텍스트 청소")).size(), 2);
        QVERIFY(texts.contains(QStringLiteral("모두 선택\tCtrl+A")));

        const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("HexConv Mono")));
        QCOMPARE(font.familyName(), QStringLiteral("HexConv Mono"));
        QString missing;
        for (const QString& text : texts)
            for (const char32_t c : text.toUcs4())
                if (c != U'\t' && !font.supportsCharacter(c) && !missing.contains(QChar(c)))
                    missing += QChar(c);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // The popups keep the desktop's font, with the built-in one behind it for their Hangul.
    void popupsKeepTheDesktopFont() {
        QCOMPARE(QApplication::font(), qt::programFont());
        QCOMPARE(QToolTip::font(), qt::withBuiltInFontBehind(desktopTipFont));
        QCOMPARE(QToolTip::font().families().first(), desktopTipFont.family());
        QCOMPARE(QToolTip::font().families().last(), QStringLiteral("HexConv Mono"));
        // A text box's context menu takes its box's font, as it did before.
        const std::unique_ptr<QMenu> menu(window->Text1(0)->createStandardContextMenu());
        QCOMPARE(menu->font(), window->font());
        QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("x"), QMessageBox::Ok, window.get());
        // Per-class fonts apply when a widget is polished, before it is first shown.
        box.ensurePolished();
        box.button(QMessageBox::Ok)->ensurePolished();
        const QFont boxFont = qt::withBuiltInFontBehind(desktopBoxFont);
        QCOMPARE(box.font(), boxFont);
        QCOMPARE(box.button(QMessageBox::Ok)->font(), boxFont);
        QVERIFY(boxFont != qt::programFont());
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
        qt::reportError(*window, std::make_exception_ptr(conversion::ConversionError(
                                     conversion::ConversionError::Kind::Overflow)));
        QVERIFY(closer.seen().seen);
        QCOMPARE(closer.seen().okText, qtKorean("QPlatformTheme", "OK"));
    }
};

std::unique_ptr<QObject> test_support::makeWidgetTest() {
    return std::make_unique<StartupTest>();
}

#include "startup_test.moc"
