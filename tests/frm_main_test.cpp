#include "app.h"
#include "conversion.h"
#include "frm_main.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using main_window::frmMain;

namespace {

// What a message box said before the test closed it.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Waits for the next modal message box, notes what it says and presses its OK button.
void closeNextMessageBox(SeenBox& seen) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
        poll->deleteLater();
    });
    poll->start(10);
}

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

class FrmMainTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMain> window;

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
    void init() {
        window = std::make_unique<frmMain>(app::reportError);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void windowFrame() {
        QCOMPARE(window->size(), QSize(426, 156));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), QStringLiteral("Hex를 Ascii로 변환하기"));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QCOMPARE(iconSizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.hexconv.HexConv"));
    }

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
        // The one font is the window's; no control sets its own.
        QVERIFY(!widget->testAttribute(Qt::WA_SetFont));
        QCOMPARE(widget->font(), window->font());
    }

    void textBoxNamesFollowTheirLabels() {
        const QStringList names = {"Hex", "Ascii", "Hex", "Binary"};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(QAccessible::queryAccessibleInterface(window->Text1(k))->text(QAccessible::Name),
                     names[k]);
    }

    void boxes() {
        for (int k : {1, 3}) {
            QVERIFY(window->Text1(k)->isReadOnly());
            QCOMPARE(window->Text1(k)->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(window->Text1(k)->focusPolicy(), Qt::StrongFocus); // still selectable and copyable
        }
        for (int k : {0, 2}) {
            QVERIFY(!window->Text1(k)->isReadOnly());
            QCOMPARE(window->Text1(k)->palette().color(QPalette::Base),
                     QApplication::palette(window->Text1(k)).color(QPalette::Base));
            QVERIFY(window->Text1(k)->text().isEmpty());
        }
    }

    void focusStartsOnClearAndFollowsTabOrder() {
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), window->cmd(1));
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

    void clicks_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QStringList start = {"4142", "old", "ff", "old"};
        QTest::newRow("chars") << 0 << start << QStringList{"4142", "BA", "ff", "old"};
        QTest::newRow("chars two digits")
            << 0 << QStringList{"41", "", "", ""} << QStringList{"41", "A ", "", ""};
        QTest::newRow("chars too large")
            << 0 << QStringList{"414243", "x", "", ""} << QStringList{"414243", "", "", ""};
        QTest::newRow("bits") << 2 << start << QStringList{"4142", "old", "ff", "0000000011111111"};
        QTest::newRow("bits empty") << 2 << QStringList{"", "", "", "x"}
                                    << QStringList{"", "", "", "0000000000000000"};
        QTest::newRow("clear first") << 1 << start << QStringList{"", "", "ff", "old"};
        QTest::newRow("clear second") << 3 << start << QStringList{"4142", "old", "", ""};
    }
    void clicks() {
        QFETCH(int, button);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        setTexts(before);
        QTest::mouseClick(window->cmd(button), Qt::LeftButton);
        QCOMPARE(texts(), after);
    }

    void enterConvertsNothingSpaceClicks() {
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->Text1(0)->setFocus();
        QTest::keyClicks(window->Text1(0), QStringLiteral("41"));
        QTest::keyClick(window->Text1(0), Qt::Key_Return);
        QTest::keyClick(window->Text1(0), Qt::Key_Enter);
        QCOMPARE(texts(), (QStringList{"41", "", "", ""}));
        for (int k = 0; k < 4; ++k)
            QVERIFY(!window->cmd(k)->isDefault() && !window->cmd(k)->autoDefault());

        window->cmd(0)->setFocus();
        QTest::keyClick(window->cmd(0), Qt::Key_Space);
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
        // Longer than QLineEdit's default limit of 32767: it must arrive whole and overflow, not be cut.
        QTest::newRow("chars long paste") << 0 << QString(40000, u'1') << overflow;
    }
    void errorIsReportedAndNothingIsLost() {
        QFETCH(int, button);
        QFETCH(QString, input);
        QFETCH(QString, message);
        setTexts({"41", "", "ff", ""});
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QTest::mouseClick(window->cmd(2), Qt::LeftButton);
        QStringList expected = texts();
        window->Text1(button)->clear();
        window->Text1(button)->insert(input);
        expected[button] = input;

        SeenBox seen;
        closeNextMessageBox(seen);
        QTest::mouseClick(window->cmd(button), Qt::LeftButton);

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
        QCOMPARE(window->Text1(button + 1)->text(), button == 0 ? u"BA" : u"0100000101000010");
    }

    void faultIsReportedAndEndsTheEventLoop() {
        SeenBox seen;
        closeNextMessageBox(seen);
        QEventLoop loop;
        QTimer::singleShot(0, window.get(), [this] {
            app::reportError(*window, std::make_exception_ptr(std::runtime_error("bad state")));
        });
        QCOMPARE(loop.exec(), EXIT_FAILURE);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, QStringLiteral("프로그램 오류:\n\nbad state"));
    }

    void tooltipNamesCodePageAndCodePoints_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("tooltip");
        const QString unmapped = QStringLiteral("U+FFFD(이 코드 페이지에 없는 바이트)");
        QTest::newRow("letters") << "4142"
                                 << "CP949: U+0042 U+0041";
        QTest::newRow("nul and space") << "100"
                                       << "CP949: U+0000 U+0020";
        QTest::newRow("unmapped bytes") << "B0A1"
                                        << "CP949: " + unmapped + " " + unmapped;
        QTest::newRow("nothing shown") << "10000"
                                       << "CP949";
    }
    void tooltipNamesCodePageAndCodePoints() {
        QFETCH(QString, input);
        QFETCH(QString, tooltip);
        // The test runs under a Korean locale, so the process's code page is 949.
        QCOMPARE(conversion::CodePage::systemNumber(), 949);
        QCOMPARE(window->Text1(1)->toolTip(), QStringLiteral("CP949"));
        window->Text1(0)->setText(input);
        QTest::mouseClick(window->cmd(0), Qt::LeftButton);
        QCOMPARE(window->Text1(1)->toolTip(), tooltip);
        QTest::mouseClick(window->cmd(1), Qt::LeftButton);
        QCOMPARE(window->Text1(1)->toolTip(), QStringLiteral("CP949"));
    }
};

int main(int argc, char* argv[]) {
    // Qt's offscreen platform unless the caller picked one, so the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::describeApplication();
    FrmMainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "frm_main_test.moc"
