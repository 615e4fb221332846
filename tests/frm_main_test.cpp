/*
 * Drives the real main window through QtTest with simulated keys, clicks, drops and pastes, and
 * checks what a user and a screen reader get back. A new window, built with qt::reportError as its
 * error handler, is made before each data row and destroyed after it, so no text, focus or tooltip
 * carries over. Most checks fill a box, press a button and read the boxes, tooltips or accessible
 * interfaces. The helpers ahead of the class measure contrast, swap the application palette, catch
 * announcements and find a control by its name. The MessageBoxCloser has to exist before any
 * action that may raise a report. Makes the test object through a factory, so that the class
 * itself stays private to its source.
 */
#include "conversion/conversion.h"
#include "qt/error_report.h"
#include "qt/frm_main.h"
#include "tests/support/click_cases.h"
#include "tests/support/message_box_closer.h"
#include "tests/support/widget_test.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using qt::frmMain;
using test_support::MessageBoxCloser;
using test_support::SeenBox;

namespace {

// Taken from the conversion's own constant, so that the limit checked here and the length that
// overflows cannot drift apart. The cast gives it the signed type that Qt's string functions are
// called with below.
constexpr auto inputLimit = static_cast<int>(conversion::overflowingLength); // characters an input box keeps

// WCAG 2 contrast ratio of two colours, from 1:1 to 21:1.
double relativeLuminance(const QColor& colour) {
    // Undoes the sRGB gamma of one channel in the range 0 to 1. The straight piece near black
    // avoids the power curve where that curve is a poor fit.
    const auto linear = [](float channel) {
        return channel <= 0.03928F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance is simply its linear channel: 0xE0 is 224/255
    // = 0.878, which gives about 0.745.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
double contrastRatio(const QColor& a, const QColor& b) {
    // The two colours may come in either order, as the lighter one always goes on top. The 0.05
    // keeps black from dividing by zero: black on the grey 0xE0 gives 0.795 / 0.05, about 15.9,
    // while white on it gives only 1.05 / 0.795, about 1.3.
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The highest contrast to the given background among the pixels drawn inside a widget's frame.
double strongestContrastInside(QWidget& widget, const QColor& background) {
    // The grab is in device pixels, so the margin of three logical pixels is scaled by the pixel
    // ratio. Without the margin, a dark frame line could pass for readable text.
    const QImage image = widget.grab().toImage();
    const int margin = 3 * static_cast<int>(widget.devicePixelRatio());
    double strongest = 1;
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), background));
    // Edges of letters are blended with the background, so the strongest pixel stands for the
    // text's real colour. The result is 1, the lowest possible ratio, if nothing is drawn or the
    // widget is too small to have an inside.
    return strongest;
}

// Where a line edit draws its cursor, after scrolling its text.
QRect cursorRect(const QLineEdit& box) {
    // The rectangle is in the widget's own coordinates, so it can serve both as a place to click
    // and as a measure of how far the text has scrolled.
    return box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Makes a palette the application's for one test and then puts the previous one back.
class ApplicationPalette {
public:
    // The initialiser runs before the body, so the palette saved is the one in force before this
    // object changes it.
    explicit ApplicationPalette(const QPalette& palette) : previous_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    // Runs on every way out of the test function, including the early return of a failed QVERIFY
    // or QCOMPARE, so a dark palette cannot leak into the tests after it.
    ~ApplicationPalette() { QApplication::setPalette(previous_); }
    // A copy would put the saved palette back a second time, at a moment of its own.
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette previous_;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Stands in for a screen reader while it lives: records the announcements the window makes.
class AnnouncementRecorder {
public:
    // The pointer is set before the handler is installed, because record() follows it without a
    // null check and may be called as soon as it is installed. Making accessibility active lets
    // code that asks QAccessible::isActive() behave as it does with a real screen reader attached.
    AnnouncementRecorder() {
        current = this;
        QAccessible::setActive(true);
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    // Undoes the constructor in reverse: the handler goes first, so that no event can reach
    // record() once the pointer is null.
    ~AnnouncementRecorder() {
        QAccessible::installUpdateHandler(previous_);
        current = nullptr;
    }
    AnnouncementRecorder(const AnnouncementRecorder&) = delete;
    AnnouncementRecorder& operator=(const AnnouncementRecorder&) = delete;

    const QStringList& announcements() const { return announcements_; }
    const QList<QObject*>& sources() const { return sources_; }
    const QList<QAccessible::AnnouncementPoliteness>& politeness() const { return politeness_; }

private:
    // An update handler is a plain function pointer and carries no object, hence a static function
    // that reaches the recorder through current. Focus, value and other events fail the cast and
    // are dropped. The three lists grow together, so the entries at one position describe one
    // announcement.
    static void record(QAccessibleEvent* event) {
        if (const auto* announcement = dynamic_cast<QAccessibleAnnouncementEvent*>(event)) {
            current->announcements_ << announcement->message();
            current->sources_ << announcement->object();
            current->politeness_ << announcement->politeness();
        }
    }

    // There is one slot for all recorders, so only one may live at a time.
    static inline AnnouncementRecorder* current = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    QStringList announcements_;
    QList<QObject*> sources_;
    QList<QAccessible::AnnouncementPoliteness> politeness_;
};
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The window's one notification that a screen reader sees, or null: it sits in a status bar of the window,
// where Orca speaks a notification without naming its role.
QAccessibleInterface* notificationIn(frmMain& window) {
    // Looks only at the window's direct children, and takes a status bar only if it holds exactly
    // one child. Qt owns the interfaces it hands out, so the caller must not delete the result,
    // and must check it for null.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    for (int k = 0; k < accessible->childCount(); ++k) {
        QAccessibleInterface* bar = accessible->child(k);
        if (bar->role() != QAccessible::StatusBar || bar->childCount() != 1)
            continue;
        if (bar->child(0)->role() == QAccessible::Notification)
            return bar->child(0);
    }
    return nullptr;
}
#endif

// Turns the names used in the data rows into widgets. The frames come first because they have no
// index to parse. For "Text1(2)" the part after the bracket is "2)", which loses its last
// character and becomes 2. Any name that matches no other prefix is taken for a button, so a
// misspelt row would look up cmd.
QWidget* control(const frmMain& window, const QString& name) {
    if (name == u"Frame1")
        return window.Frame1();
    if (name == u"Frame2")
        return window.Frame2();
    const int index = name.section(u'(', 1).chopped(1).toInt();
    if (name.startsWith(u"Label1"))
        return window.Label1(index);
    if (name.startsWith(u"Text1"))
        return window.Text1(index);
    return window.cmd(index);
}

} // namespace

// QtTest calls the private slots as tests, in the order they are declared; a slot whose name ends
// in _data fills the table for the slot without that ending. init() and cleanup() run around every
// row, not just around every function. Because the class has Q_OBJECT and is defined in a source
// file, its generated .moc has to be included after it.
class FrmMainTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMain> window;

    // The list must have four entries, in index order: hex input, characters, hex input, binary
    // digits. Output boxes are set too, since being read-only stops the user's editing but not
    // setText().
    void setTexts(const QStringList& texts) {
        for (int k = 0; k < 4; ++k)
            window->Text1(k)->setText(texts[k]);
    }
    QStringList texts() const {
        QStringList result;
        for (int k = 0; k < 4; ++k)
            result << window->Text1(k)->text();
        return result;
    }

private Q_SLOTS:
    // Waiting for exposure matters to the tests that draw the window or send it mouse and focus
    // events. If it is never exposed, the check fails here and the row's test body is not run.
    void init() {
        window = std::make_unique<frmMain>(qt::reportError);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Called even after a failed check has left the test early, so the window never outlives its
    // row.
    void cleanup() { window.reset(); }

    void windowFrame() {
        QCOMPARE(window->size(), QSize(426, 156));
        // Equal limits are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), QStringLiteral("Hex를 Ascii로 변환하기"));
        // Equal, or Qt on X11 would append the display name to the title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), window->windowTitle());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        // The list is compared in order as well as in content, so the icon must offer its sizes
        // from small to large.
        QCOMPARE(iconSizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(HEXCONV_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.hexconv.HexConv"));
    }

    // The row's tag is also the name that control() looks up, so renaming a row changes which
    // widget is tested. An inch is 1440 twips, so dividing by 15 gives pixels at 96 to the inch. A
    // row with an empty container stands for a panel placed straight in the window.
    void controls_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // Twips divided by 15, relative to the container.
        QTest::newRow("Frame1") << "" << QRect(12, 10, 195, 131) << "Hex->Ascii";
        QTest::newRow("Label1(0)") << "Frame1" << QRect(36, 28, 59, 19) << "Hex :";
        QTest::newRow("Text1(0)") << "Frame1" << QRect(78, 24, 97, 22) << "";
        QTest::newRow("Label1(1)") << "Frame1" << QRect(36, 56, 59, 19) << "Ascii :";
        QTest::newRow("Text1(1)") << "Frame1" << QRect(78, 50, 97, 22) << "";
        QTest::newRow("cmd(0)") << "Frame1" << QRect(14, 88, 81, 31) << "보여줘";
        QTest::newRow("cmd(1)") << "Frame1" << QRect(100, 88, 81, 31) << "텍스트 청소";
        QTest::newRow("Frame2") << "" << QRect(214, 10, 199, 131) << "16진수->Binary";
        QTest::newRow("Label1(3)") << "Frame2" << QRect(14, 32, 59, 19) << "Hex :";
        QTest::newRow("Text1(2)") << "Frame2" << QRect(82, 30, 97, 22) << "";
        QTest::newRow("Label1(2)") << "Frame2" << QRect(14, 60, 59, 19) << "Binary :";
        QTest::newRow("Text1(3)") << "Frame2" << QRect(82, 56, 97, 22) << "";
        QTest::newRow("cmd(2)") << "Frame2" << QRect(18, 92, 79, 31) << "보여줘";
        QTest::newRow("cmd(3)") << "Frame2" << QRect(104, 92, 83, 31) << "텍스트 청소";
    }
    void controls() {
        QFETCH(QString, container);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QWidget* widget = control(*window, QString::fromLatin1(QTest::currentDataTag()));
        QWidget* expectedParent = container.isEmpty() ? window.get() : control(*window, container);
        QCOMPARE(widget->parentWidget(), expectedParent);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisible());
        // The widget's kind decides where its caption is read from. The last branch takes whatever
        // is left for a line edit, whose empty caption in the table means that the box starts out
        // empty.
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        else
            QCOMPARE(qobject_cast<QLineEdit*>(widget)->text(), caption);

        // Every control is announced by a screen reader, a text box by its label.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        // The panel is announced on entry; a control repeating its caption would say it at every stop.
        if (auto* panel = qobject_cast<QGroupBox*>(expectedParent))
            QVERIFY(accessible->text(QAccessible::Description) != panel->title());
        // The one font is the window's; no control sets its own.
        QVERIFY(!widget->testAttribute(Qt::WA_SetFont));
        QCOMPARE(widget->font(), window->font());
    }

    // The names come in the order of the boxes, not of the labels: Text1(2) belongs to Label1(3)
    // and Text1(3) to Label1(2). A name is the label's caption without its colon, so "Hex :" is
    // read as "Hex".
    void textBoxNamesFollowTheirLabels() {
        const QStringList names = {"Hex", "Ascii", "Hex", "Binary"};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(QAccessible::queryAccessibleInterface(window->Text1(k))->text(QAccessible::Name),
                     names[k]);
    }

    // A key types its own character in the input boxes whatever the input method's mode; the output boxes
    // take no typing anyway and answer as any read-only line edit does.
    void inputMethodOffInInputBoxesOnly() {
        // A plain read-only line edit serves as the yardstick for the output boxes, so the test
        // does not depend on what the Qt in use answers for one.
        QLineEdit readOnly;
        readOnly.setReadOnly(true);
        for (int k : {0, 2}) {
            QCOMPARE(window->Text1(k)->inputMethodQuery(Qt::ImEnabled), QVariant(false));
            QVERIFY(window->Text1(k)->inputMethodHints().testFlag(Qt::ImhLatinOnly));
            QCOMPARE(QAccessible::queryAccessibleInterface(window->Text1(k))->text(QAccessible::Description),
                     QString());
        }
        for (int k : {1, 3}) {
            QCOMPARE(window->Text1(k)->inputMethodQuery(Qt::ImEnabled),
                     readOnly.inputMethodQuery(Qt::ImEnabled));
            QCOMPARE(window->Text1(k)->inputMethodHints(), readOnly.inputMethodHints());
        }
        // Typing still reaches the box, and Hangul still comes in by a paste.
        window->Text1(2)->setFocus();
        // The key events go straight to the widget, which shows that turning the input method off
        // does not block ordinary keys. The cursor is left after "ff", so the paste that follows
        // is added at the end.
        QTest::keyClicks(window->Text1(2), QStringLiteral("ff"));
        QCOMPARE(window->Text1(2)->text(), QStringLiteral("ff"));
        QGuiApplication::clipboard()->setText(QStringLiteral("ㄹㄹ"));
        QTest::keySequence(window->Text1(2), QKeySequence::Paste);
        QCOMPARE(window->Text1(2)->text(), QStringLiteral("ffㄹㄹ"));
    }

    void boxes() {
        for (int k : {1, 3}) {
            QVERIFY(window->Text1(k)->isReadOnly());
            QCOMPARE(window->Text1(k)->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(window->Text1(k)->focusPolicy(), Qt::StrongFocus); // still selectable and copyable
        }
        for (int k : {0, 2}) {
            QVERIFY(!window->Text1(k)->isReadOnly());
            // Compared with the application's palette for this very widget, not with a fixed
            // white, so the check holds on any desktop theme.
            QCOMPARE(window->Text1(k)->palette().color(QPalette::Base),
                     QApplication::palette(window->Text1(k)).color(QPalette::Base));
            QVERIFY(window->Text1(k)->text().isEmpty());
        }
    }

    void outputBoxesReadableOnAnyPalette_data() {
        QTest::addColumn<QPalette>("palette");
        // QPalette(button, window) derives a whole palette: light text on black base for a dark window.
        QTest::newRow("dark") << QPalette(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
        QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
    }
    void outputBoxesReadableOnAnyPalette() {
        QFETCH(QPalette, palette);
        // Has to come before the window is made, as the test is about a window that starts under
        // this palette. The window is a member and outlives this object, so it sees the old
        // palette return before cleanup() destroys it.
        const ApplicationPalette desktop(palette);
        // Replaces the window from init(), which was built under the previous palette. The new one
        // is complete before the old one is destroyed, so for a moment both exist.
        window = std::make_unique<frmMain>(qt::reportError);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Text1(0)->setText(QStringLiteral("4142"));
        window->Text1(2)->setText(QStringLiteral("7FFFFFFF"));
        // Both outputs need text in them, or the measurement of the drawn pixels below would find
        // only background.
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QTest::mouseClick(window->cmd(2), Qt::LeftButton);

        const QColor grey(0xE0, 0xE0, 0xE0);
        for (int k : {1, 3}) {
            const QPalette& box = window->Text1(k)->palette();
            // A style picks its colours by the state of the window and the widget, so text that is
            // readable in an active window could still vanish in an inactive one. All three groups
            // are checked for that reason.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                QCOMPARE(box.color(group, QPalette::Base), grey);
                const double ratio = contrastRatio(box.color(group, QPalette::Text), grey);
                // 7:1 is the enhanced contrast level of WCAG for normal text. Against this grey,
                // with its luminance of about 0.745, the text may have a luminance of at most
                // about 0.795 / 7 - 0.05 = 0.064, so the light text of a dark theme would fail.
                QVERIFY2(ratio >= 7, qPrintable(QStringLiteral("Text1(%1): %2:1").arg(k).arg(ratio)));
            }
            // As the style really draws it.
            const double drawn = strongestContrastInside(*window->Text1(k), grey);
            QVERIFY2(drawn >= 7, qPrintable(QStringLiteral("Text1(%1) drawn: %2:1").arg(k).arg(drawn)));
        }
        // Everything else follows the desktop.
        for (int k : {0, 2})
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
                QCOMPARE(window->Text1(k)->palette().color(role), palette.color(role));
        QCOMPARE(window->Label1(0)->palette().color(QPalette::WindowText),
                 palette.color(QPalette::WindowText));
        QCOMPARE(window->palette().color(QPalette::Window), palette.color(QPalette::Window));
    }

    void outputShowsItsBeginning_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("tooltip");
        // Hex 10000 is 2 to the 16th: a one and sixteen zeros, 17 digits in all. The tooltip
        // groups by four from the right, so the odd digit stands alone in front, and it ends with
        // the count. Shorter results are filled up to 16 digits, as "ff" and the empty input show,
        // while 7FFFFFFF gives 31 ones and a first group of three.
        QTest::newRow("17 digits") << "10000"
                                   << "10000000000000000"
                                   << "1 0000 0000 0000 0000 (17)";
        QTest::newRow("16 digits") << "ff"
                                   << "0000000011111111"
                                   << "0000 0000 1111 1111 (16)";
        QTest::newRow("31 digits") << "7FFFFFFF" << QString(31, u'1')
                                   << "111 1111 1111 1111 1111 1111 1111 1111 (31)";
        QTest::newRow("empty") << "" << QString(16, u'0') << "0000 0000 0000 0000 (16)";
    }
    void outputShowsItsBeginning() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, tooltip);
        QLineEdit* bits = window->Text1(3);
        // No tooltip before the first conversion, so the text found later must come from the
        // click.
        QVERIFY(bits->toolTip().isEmpty());
        window->Text1(2)->setText(input);
        QTest::mouseClick(window->cmd(2), Qt::LeftButton);
        QCOMPARE(bits->text(), output);
        // setText() leaves the cursor at the end, and a line edit scrolls to keep its cursor in
        // view. With the cursor at 0, a result too long for the box shows its leading digits
        // instead of its last ones.
        QCOMPARE(bits->cursorPosition(), 0);
        // The leading digit is drawn at the box's left edge, not scrolled out of view.
        QVERIFY(cursorRect(*bits).left() < bits->width() / 4);
        QCOMPARE(bits->toolTip(), tooltip);
        QTest::mouseClick(window->cmd(3), Qt::LeftButton);
        QVERIFY(bits->toolTip().isEmpty());

        // The character output goes back to its start in the same way.
        window->Text1(0)->setText(QStringLiteral("4142"));
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QCOMPARE(window->Text1(1)->cursorPosition(), 0);
    }

    // Each row says which input box is used, how the text gets there, what is sent and what may
    // remain of it. The first carriage return or line feed ends the text, even at the very start,
    // where nothing is kept. Spaces and tabs are not breaks and stay as they are.
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("line feed") << 0 << "ctrl+v"
                                   << "41\n"
                                   << "41";
        QTest::newRow("cr lf inside") << 0 << "ctrl+v"
                                      << "4\r\n1"
                                      << "4";
        QTest::newRow("cr alone") << 0 << "ctrl+v"
                                  << "4\r1"
                                  << "4";
        QTest::newRow("break first") << 0 << "ctrl+v"
                                     << "\n41"
                                     << "";
        QTest::newRow("spaces and tab") << 0 << "ctrl+v"
                                        << " 4 1\t"
                                        << " 4 1\t";
        QTest::newRow("second panel") << 2 << "ctrl+v"
                                      << "ff\r\n"
                                      << "ff";
        QTest::newRow("shift+insert") << 2 << "shift+insert"
                                      << "41\n"
                                      << "41";
        QTest::newRow("context menu") << 0 << "menu"
                                      << "41\n"
                                      << "41";
        QTest::newRow("drop") << 2 << "drop"
                              << "41\nzz"
                              << "41";
        QTest::newRow("drop one line") << 0 << "drop"
                                       << " 41\t"
                                       << " 41\t";
        QTest::newRow("middle button") << 0 << "middle"
                                       << "41\n"
                                       << "41";
        QTest::newRow("menu cr lf inside") << 2 << "menu"
                                           << "4\r\n1"
                                           << "4";
        // A key that brings a whole line at once, as some typing tools send it.
        QTest::newRow("typed line") << 0 << "typed"
                                    << "41\nzz"
                                    << "41";
        QTest::newRow("typed cr lf") << 2 << "typed"
                                     << "ff\r\n"
                                     << "ff";
        QTest::newRow("typed one line") << 0 << "typed"
                                        << "4 1"
                                        << "4 1";
        // The box already holds two characters, so only 32767 - 2 = 32765 of the 40000 fit.
        QTest::newRow("drop long") << 2 << "drop" << QString(40000, u'1') + u'\n'
                                   << QString(inputLimit - 2, u'1');
        // As a real paste: the box keeps its limit.
        QTest::newRow("long") << 0 << "ctrl+v" << QString(40000, u'1') + u'\n'
                              << QString(inputLimit - 2, u'1');
    }
    void pasteKeepsTheFirstLine() {
        QFETCH(int, box);
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Skips only this row; the other rows still run.
        if (how == u"middle" && !clipboard->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button");
        QLineEdit* input = window->Text1(box);
        // The paste goes in at the cursor, between the two characters already there.
        input->setText(QStringLiteral("ab"));
        input->setCursorPosition(1);
        // Worked out after the cursor has been placed, because a middle click and a drop insert
        // where the mouse points. Aiming at the cursor makes each way of pasting hit the gap
        // between "a" and "b".
        const QPoint cursor = cursorRect(*input).center();
        // The middle button pastes the mouse selection, which is a separate store from the
        // clipboard, so the text must go into the one that the row reads.
        clipboard->setText(pasted, how == u"middle" ? QClipboard::Selection : QClipboard::Clipboard);

        if (how == u"ctrl+v") {
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        } else if (how == u"shift+insert") {
            QTest::keyClick(input, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == u"middle") {
            QTest::mouseClick(input, Qt::MiddleButton, {}, cursor);
        } else if (how == u"typed") {
            // A single key press that carries the whole text, unlike keyClicks(), which would send
            // one event for each character.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, pasted);
            QApplication::sendEvent(input, &key);
        } else if (how == u"menu") {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, cursor, input->mapToGlobal(cursor));
            QApplication::sendEvent(input, &event);
            // The line edit opens its menu without waiting for a choice, so control is back here
            // while the menu is still up and can be found as the active popup.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction*> actions = menu->actions();
            const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](QAction* action) {
                // Qt's own translation of the entry is looked up, so the search works in any
                // language. Only the beginning is compared, because the shortcut may follow in the
                // same text.
                return action->text().startsWith(QLineEdit::tr("&Paste"));
            });
            QVERIFY(paste != actions.cend() && (*paste)->isEnabled());
            (*paste)->trigger();
            menu->close();
        } else {
            // A drop reaches the box that accepted the drag's entry.
            QMimeData dragged;
            dragged.setText(pasted);
            QDragEnterEvent enter(cursor, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(input, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(cursor, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(input, &drop);
            QVERIFY(drop.isAccepted());
        }
        // Checks the cursor's place and the cut together: "41\n" must give "a41b", and text that
        // starts with a break must leave "ab".
        QCOMPARE(input->text(), u'a' + kept + u'b');
        // Plain typing joins the keys next to it in one undo step, as it always does.
        const bool typing = how == u"typed" && kept == pasted;
        // A full box is left out because it would refuse the typed "c", and the undo would then
        // take back the paste itself. A typed line that was cut short is checked like a paste;
        // only one that went in whole counts as plain typing.
        if (!typing && input->text().size() < inputLimit) {
            // As with QLineEdit's own paste, what is typed next is undone on its own.
            QTest::keyClick(input, Qt::Key_C);
            // Had the "c" joined the paste in one undo step, this would remove both and leave
            // "ab".
            QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(input->text(), u'a' + kept + u'b');
        }
    }

    void focusStartsOnClearAndFollowsTabOrder() {
        window->activateWindow();
        // Until the window is active, QApplication::focusWidget() does not report its focused
        // control.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), window->cmd(1));
        // One whole round of the eight stops. It ends on the button it began with, which also
        // shows that Tab wraps around.
        const QList<QWidget*> expected = {window->cmd(0),   window->Text1(1), window->Text1(0),
                                          window->Text1(3), window->Text1(2), window->cmd(3),
                                          window->cmd(2),   window->cmd(1)};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        for (int k = 0; k < 4; ++k)
            QCOMPARE(window->Label1(k)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window->Frame1()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window->Frame2()->focusPolicy(), Qt::NoFocus);
    }

    // Tabbing into a box selects its text only once the box has the focus, so that a screen reader is told
    // of its focus before its caret and selection (Orca 43 says nothing of a box whose caret it was told of
    // first); the box still selects its text, as a line edit does when the keyboard brings it the focus.
    // What reaches AT-SPI, in order, is accessibility_e2e's to check.
    void tabIntoBoxTellsItsFocusFirst_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("from"); // the stop before it, for the key
        // The key is stored as an int, the type its QFETCH asks for, and is turned back into a
        // Qt::Key where it is sent. The backwards row starts from the stop after the box instead
        // of the one before it.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ascii, empty") << 1 << "cmd(0)" << int(Qt::Key_Tab) << "";
        QTest::newRow("Ascii, with its result") << 1 << "cmd(0)" << int(Qt::Key_Tab) << "BA";
        QTest::newRow("Hex of Hex->Ascii") << 0 << "Text1(1)" << int(Qt::Key_Tab) << "4142";
        QTest::newRow("Binary") << 3 << "Text1(0)" << int(Qt::Key_Tab) << "0000000011111111";
        QTest::newRow("Hex of 16진수->Binary") << 2 << "Text1(3)" << int(Qt::Key_Tab) << "0";
        QTest::newRow("Hex of 16진수->Binary, backwards") << 2 << "cmd(3)" << int(Qt::Key_Backtab) << "ff";
    }
    void tabIntoBoxTellsItsFocusFirst() {
        QFETCH(int, box);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, text);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* target = window->Text1(box);
        target->setText(text);
        control(*window, from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCOMPARE(QApplication::focusWidget(), target);
        // Nothing is selected yet: Qt tells a screen reader of the focus once the box has taken it.
        QVERIFY(!target->hasSelectedText());
        // Waiting runs the event loop, in which the selection that was put off takes place. For
        // the empty row the condition holds at once, so that row is about the focus alone.
        QVERIFY(QTest::qWaitFor([&] { return target->selectedText() == text; }));
        // Selecting everything leaves the cursor at the end, where the user's typing would go on.
        QCOMPARE(target->cursorPosition(), text.size());
    }

    // Two Tabs before the window gets back to its events: only the box the focus stays in selects its text.
    void tabbingOnLeavesTheBoxBeforeUnselected() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->Text1(1)->setText(QStringLiteral("BA"));
        window->Text1(0)->setText(QStringLiteral("4142"));
        window->cmd(0)->setFocus();
        // Both keys are sent without running the event loop in between, so the focus has moved on
        // before anything put off for the first box can happen.
        QTest::keyClick(window->cmd(0), Qt::Key_Tab);
        QTest::keyClick(window->Text1(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Text1(0));
        QVERIFY(QTest::qWaitFor([&] { return window->Text1(0)->selectedText() == u"4142"; }));
        // Checked only after the wait, since a selection still pending for the box that was left
        // would not show any sooner.
        QVERIFY(!window->Text1(1)->hasSelectedText());
    }

    // A screen reader reads a box's text in the runs of its text attributes: one run over the whole text,
    // whatever offset it asks of, or it reads "BA" short of its last character. An output box takes no
    // text from it either.
    void boxTextIsOneAttributeRun_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("editable");
        QTest::newRow("Hex, one digit") << 0 << "0" << true;
        QTest::newRow("Hex, four digits") << 0 << "4142" << true;
        QTest::newRow("Ascii") << 1 << "BA" << false;
        QTest::newRow("Binary") << 3 << "0000000011111111" << false;
        QTest::newRow("empty") << 2 << "" << true;
    }
    void boxTextIsOneAttributeRun() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(bool, editable);
        window->Text1(box)->setText(text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window->Text1(box));
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->state().readOnly, !editable);
        QAccessibleTextInterface* textual = accessible->textInterface();
        QVERIFY(textual);
        QCOMPARE(textual->characterCount(), text.size());
        QCOMPARE(textual->text(0, textual->characterCount()), text);
        QCOMPARE(accessible->text(QAccessible::Value), text);
        // An empty text is still asked about offset 0, and must answer with the empty run from 0
        // to 0.
        for (int offset = 0; offset < std::max(1, static_cast<int>(text.size())); ++offset) {
            // Starting from -1 makes the comparison fail if the interface leaves the bounds unset.
            int start = -1;
            int end = -1;
            QCOMPARE(textual->attributes(offset, &start, &end), QString());
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
        }
        QAccessibleEditableTextInterface* editing = accessible->editableTextInterface();
        QVERIFY(editing);
        // Edits through the accessible interface, as an assistive tool would: "4142" becomes
        // "14142" in an input box, while "BA" in the output box must stay as it is.
        editing->insertText(0, QStringLiteral("1"));
        QCOMPARE(window->Text1(box)->text(), editable ? u'1' + text : text);
    }

    // The clicks the handler's test runs, here through the real buttons: each reaches cmd_Click with its
    // index, writes through to the boxes, and an error reaches the report.
    void clicks_data() {
        QTest::addColumn<int>("Index");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("report");
        // The shared cases hold UTF-16 standard strings; they are turned into QStrings here so
        // that the rows can be compared with what the widgets return.
        const auto list = [](const test_support::BoxTexts& boxes) {
            QStringList texts;
            for (const std::u16string& text : boxes)
                texts << QString::fromStdU16String(text);
            return texts;
        };
        for (const test_support::ClickCase& c : test_support::clickCases) {
            // Stays empty for a case without an error, which clicks() reads as "no message box may
            // appear".
            QString report;
            if (c.error)
                report = *c.error == conversion::ConversionError::Kind::Overflow
                             ? QStringLiteral("런타임 오류 '6':\n\n오버플로")
                             : QStringLiteral("런타임 오류 '13':\n\n형식이 일치하지 않습니다.");
            // The index is widened to int because QFETCH asks for exactly the column's type, and
            // the braces would refuse a conversion that could lose digits.
            QTest::newRow(c.name) << int{c.Index} << list(c.before) << list(c.after) << report;
        }
    }
    void clicks() {
        QFETCH(int, Index);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, report);
        setTexts(before);
        // Made before the click because nothing waits for a box afterwards: by the time
        // mouseClick() returns, the report must have been seen and closed.
        MessageBoxCloser closer;
        QTest::mouseClick(window->cmd(Index), Qt::LeftButton);
        QCOMPARE(texts(), after);
        QCOMPARE(closer.seen().seen, !report.isEmpty());
        QCOMPARE(closer.seen().text, report);
    }

    void enterConvertsNothingSpaceClicks() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->Text1(0)->setFocus();
        QTest::keyClicks(window->Text1(0), QStringLiteral("41"));
        QTest::keyClick(window->Text1(0), Qt::Key_Return);
        QTest::keyClick(window->Text1(0), Qt::Key_Enter);
        // The output is still empty, so neither Return nor Enter has pressed a button from inside
        // the box.
        QCOMPARE(texts(), (QStringList{"41", "", "", ""}));
        for (int k = 0; k < 4; ++k)
            QVERIFY(!window->cmd(k)->isDefault() && !window->cmd(k)->autoDefault());

        window->cmd(0)->setFocus();
        QTest::keyClick(window->cmd(0), Qt::Key_Space);
        // The space pressed the button that had the focus. "41" fills only the first of the two
        // places, and the second shows a blank.
        QCOMPARE(texts(), (QStringList{"41", "A ", "", ""}));
    }

    void errorIsReportedAndNothingIsLost_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        const QString mismatch = QStringLiteral("런타임 오류 '13':\n\n형식이 일치하지 않습니다.");
        const QString overflow = QStringLiteral("런타임 오류 '6':\n\n오버플로");
        QTest::newRow("chars typo") << 0 << "zz" << mismatch;
        QTest::newRow("bits typo") << 2 << "4G" << mismatch;
        QTest::newRow("bits too large") << 2 << "80000000" << overflow;
        // An input box keeps 32767 characters, which already overflow, as any longer text would.
        QTest::newRow("chars long paste") << 0 << QString(40000, u'1') << overflow;
    }
    void errorIsReportedAndNothingIsLost() {
        QFETCH(int, button);
        QFETCH(QString, input);
        QFETCH(QString, message);
        // Both panels are converted successfully first, so that the outputs hold results which a
        // failure could wrongly wipe.
        setTexts({"41", "", "ff", ""});
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QTest::mouseClick(window->cmd(2), Qt::LeftButton);
        // Taken after the two good conversions. Only the input typed next may differ from it,
        // which proves that a failed click leaves the old result and the other panel alone.
        QStringList expected = texts();
        window->Text1(button)->clear();
        // Goes in through insert(), like text entered at the cursor, and so meets the box's length
        // limit.
        window->Text1(button)->insert(input);
        // Leaves short inputs whole and cuts the row of 40000 characters to the 32767 that the box
        // keeps.
        expected[button] = input.left(inputLimit);

        MessageBoxCloser closer;
        QTest::mouseClick(window->cmd(button), Qt::LeftButton);

        const SeenBox& seen = closer.seen();
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, window->windowTitle());
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(texts(), expected);
        QVERIFY(window->isVisible());

        // The window goes on working after the report.
        window->Text1(button)->setText(QStringLiteral("4142"));
        QTest::mouseClick(window->cmd(button), Qt::LeftButton);
        // The rows use buttons 0 and 2, whose output box has the next index. The same input gives
        // "BA" in the first panel, last pair of digits first, and 4142 digit by digit as 0100 0001
        // 0100 0010 in the second.
        QCOMPARE(window->Text1(button + 1)->text(), button == 0 ? u"BA" : u"0100000101000010");
    }

    // Anything but a conversion error is a fault in the program: reported, and then the program ends.
    void faultIsReportedAndEndsTheEventLoop_data() {
        QTest::addColumn<std::exception_ptr>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("std::exception")
            << std::make_exception_ptr(std::runtime_error("bad state")) << "프로그램 오류:\n\nbad state";
        // An int does not derive from std::exception and so has no message to quote; the report
        // must fall back to its wording for an unknown error.
        QTest::newRow("anything else") << std::make_exception_ptr(42) << "프로그램 오류:\n\n알 수 없는 오류";
    }
    void faultIsReportedAndEndsTheEventLoop() {
        QFETCH(std::exception_ptr, fault);
        QFETCH(QString, report);
        MessageBoxCloser closer;
        // A timer of zero fires only once the loop below is running, so the report has a loop to
        // end. The exception pointer is captured by value and keeps the exception alive until
        // then.
        QTimer::singleShot(0, window.get(), [this, fault] { qt::reportError(*window, fault); });
        // Should the report not end the program's loop, the test ends it after a while and fails.
        QTimer deadline;
        deadline.setSingleShot(true);
        // Exits with -1, which differs from the code expected below, so running into the deadline
        // shows up as a failure and not as a pass.
        connect(&deadline, &QTimer::timeout, &deadline, [] { QCoreApplication::exit(-1); });
        deadline.start(10000);
        // The application's own loop, as the program runs it: an exit ends it.
        QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
        QVERIFY(closer.seen().seen);
        QCOMPARE(closer.seen().text, report);
    }

    void tooltipNamesCodePageAndCodePoints_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("tooltip");
        const QString unmapped = QStringLiteral("U+FFFD(이 코드 페이지에 없는 바이트)");
        QTest::newRow("letters") << "4142"
                                 << "CP949: U+0042 U+0041";
        QTest::newRow("nul and space") << "100"
                                       << "CP949: U+0000 U+0020";
        // Each byte is converted on its own. In CP949 both bytes are halves of two-byte characters
        // and mean nothing alone, hence two unmapped entries instead of one Hangul syllable.
        QTest::newRow("unmapped bytes") << "B0A1"
                                        << "CP949: " + unmapped + " " + unmapped;
        // Five digits convert without an error but show no characters, so the tooltip names the
        // code page alone, as it does before any click.
        QTest::newRow("nothing shown") << "10000"
                                       << "CP949";
    }
    void tooltipNamesCodePageAndCodePoints() {
        QFETCH(QString, input);
        QFETCH(QString, tooltip);
        // The test runs under a Korean locale, so the process's code page is 949.
        QCOMPARE(conversion::CodePage::systemNumber(), 949);
        QCOMPARE(window->Text1(1)->toolTip(), QStringLiteral("CP949"));
        // Fetched once, before the click, so the later checks show that the description follows
        // the tooltip on the same interface.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window->Text1(1));
        window->Text1(0)->setText(input);
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QCOMPARE(window->Text1(1)->toolTip(), tooltip);
        // A screen reader, which cannot hover, reads the tip as the box's description.
        QCOMPARE(box->text(QAccessible::Description), tooltip);
        // Clearing goes back to the bare code page and not to an empty tooltip, unlike the binary
        // box, whose tip disappears.
        QTest::mouseClick(window->cmd(1), Qt::LeftButton);
        QCOMPARE(window->Text1(1)->toolTip(), QStringLiteral("CP949"));
        QCOMPARE(box->text(QAccessible::Description), QStringLiteral("CP949"));
    }

    // The tooltip keeps the groups for the eye; a screen reader is told the digits apart, so that a
    // synthesiser reads them one by one.
    void bitsDescriptionFollowsTheDigits() {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window->Text1(3));
        window->Text1(2)->setText(QStringLiteral("ff"));
        QTest::mouseClick(window->cmd(2), Qt::LeftButton);
        QCOMPARE(window->Text1(3)->toolTip(), QStringLiteral("0000 0000 1111 1111 (16)"));
        // Spaces set the digits apart and commas mark the groups, while the count in brackets
        // stays as in the tooltip.
        QCOMPARE(box->text(QAccessible::Description),
                 QStringLiteral("0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)"));
        QTest::mouseClick(window->cmd(3), Qt::LeftButton);
        QCOMPARE(box->text(QAccessible::Description), QString());
    }

    void resultIsAnnouncedWithoutMovingTheFocus_data() {
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("announced");
        // What is spoken is the box's name, its text and then its description. The text is left
        // out where it would be silent or meaningless: hex 100 gives a null and a space, so only
        // the code points are announced.
        QTest::newRow("characters") << 0 << "4142"
                                    << "Ascii, BA, CP949: U+0042 U+0041";
        QTest::newRow("invisible characters by their code points") << 0 << "100"
                                                                   << "Ascii, CP949: U+0000 U+0020";
        QTest::newRow("a byte the code page leaves unmapped by its code point")
            << 0 << "B0"
            << "Ascii, CP949: U+FFFD(이 코드 페이지에 없는 바이트) U+0020";
        QTest::newRow("binary digits") << 2 << "ff"
                                       << "Binary, 0000000011111111, 0 0 0 0, 0 0 0 0, 1 1 1 1, 1 1 1 1 (16)";
    }
    void resultIsAnnouncedWithoutMovingTheFocus() {
        QFETCH(int, show);
        QFETCH(QString, input);
        QFETCH(QString, announced);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Has to be in place before the button is pressed, as announcements made earlier are not
        // kept for it.
        AnnouncementRecorder recorder;
        const auto spoken = [&recorder] { return recorder.announcements(); };
#else
        // Before Qt 6.8: a notification of no size, which a screen reader speaks as it appears.
        QAccessibleInterface* notification = notificationIn(*window);
        QVERIFY(notification);
        QVERIFY(notification->rect().isEmpty());
        QVERIFY(notification->state().invisible);
        QStringList shown;
        // This notes what the notification shows at the moment of the call and is no running
        // record. A text already noted is not added again, so asking once more while the same
        // result is still shown changes nothing.
        const auto spoken = [&] {
            if (!notification->state().invisible && !shown.contains(notification->text(QAccessible::Name)))
                shown << notification->text(QAccessible::Name);
            return shown;
        };
#endif
        window->Text1(show)->setText(input);
        window->cmd(show)->setFocus();
        // The key is sent to a button that already has the focus, so the later focus check can
        // only fail if the announcement itself moved it.
        QTest::keyClick(window->cmd(show), Qt::Key_Space);
        QCOMPARE(spoken(), QStringList{announced});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The announcement must come from the output box beside the input, which has the next
        // index, and not from the button or the window.
        QCOMPARE(recorder.sources(), QList<QObject*>{window->Text1(show + 1)});
        QCOMPARE(recorder.politeness(),
                 QList<QAccessible::AnnouncementPoliteness>{QAccessible::AnnouncementPoliteness::Polite});
#endif
        QCOMPARE(QApplication::focusWidget(), window->cmd(show));
        // A failed conversion announces nothing: its report speaks for itself.
        window->Text1(show)->setText(QStringLiteral("zz"));
        MessageBoxCloser closer;
        QTest::keyClick(window->cmd(show), Qt::Key_Space);
        QVERIFY(closer.seen().seen);
        // The list still holds only the first result, so the failed click has added nothing to it.
        QCOMPARE(spoken(), QStringList{announced});
    }
};

// Gives the class out only as a QObject, which is all that QtTest needs to run it. The caller owns
// the object.
std::unique_ptr<QObject> test_support::makeWidgetTest() {
    return std::make_unique<FrmMainTest>();
}

#include "frm_main_test.moc"
