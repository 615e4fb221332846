#include "qt/frm_main.h"

#include "conversion/conversion.h"
#include "main_window/layout.h"
#include "main_window/tooltips.h"
#include "qt/input_box.h"
#include "qt/program_font.h"
#include "qt/text_box_accessible.h"
#include "qt/window_size.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <optional>

// The program's icon in 16, 32 and 48 pixels, as XPM source.
#include "resources/hexconv-16.xpm"
#include "resources/hexconv-32.xpm"
#include "resources/hexconv-48.xpm"

namespace qt {

namespace layout = main_window::layout;
using layout::ControlKind;

namespace {

QColor colour(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// In logical pixels, which Qt scales to the screen's density, so the layout keeps its proportions and stays
// sharp on a high-density screen.
QRect pixels(const layout::Twips& place) {
    return {layout::pixels(place.left), layout::pixels(place.top), layout::pixels(place.width),
            layout::pixels(place.height)};
}

// A control character, NUL, or the replacement character of a byte the code page leaves unmapped, which a
// screen reader would read as a symbol or not at all.
bool isInvisible(QChar c) {
    return !c.isPrint() || c == QChar::ReplacementCharacter;
}

// What a screen reader reads on coming to a box: its name, its text and its description. A text with an
// invisible character is left to the description, which names every code point.
QString spokenContents(const QLineEdit& box) {
    const QString text = box.text();
    const bool visible = std::none_of(text.cbegin(), text.cend(), isInvisible);
    QStringList parts{box.accessibleName(), visible ? text : QString(), box.accessibleDescription()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt has no announcement before 6.8, but a screen reader (Orca) speaks a notification as it appears: the
// window holds one of no size, shown afresh with each result. It sits in a status bar, also of no size, where
// Orca speaks a notification without its role ("notification", "알림") before the result.
class Announcer : public QWidget {
public:
    using QWidget::QWidget;
};

class AnnouncerBar : public QWidget {
public:
    using QWidget::QWidget;
};

QAccessibleInterface* notificationRole(const QString& /*className*/, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto* bar = dynamic_cast<AnnouncerBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    return nullptr;
}
#endif

QIcon programIcon() {
    QIcon icon;
    for (const char* const* image : {hexconv_16, hexconv_32, hexconv_48})
        icon.addPixmap(QPixmap(image));
    return icon;
}

} // namespace

frmMain::frmMain(ErrorReporter reportError, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reportError_(std::move(reportError)) {
    setWindowTitle(QStringView(layout::title).toString());
    setWindowIcon(programIcon());
    setFont(programFont());
    sizeWindow(*this, {layout::pixels(layout::clientWidth), layout::pixels(layout::clientHeight)});
    installTextBoxAccessible();
    createControls();
    setUpBoxes();
    setUpFocus();
    connectButtons();
    for (int box = 0; box < TextSlots::count; ++box)
        setTip(box);
    createAnnouncer();
}

// Each panel first, then its controls inside it.
void frmMain::createControls() {
    for (std::size_t panel = 0; panel < layout::panels.size(); ++panel) {
        const layout::Panel& frame = layout::panels.at(panel);
        Frame_.at(panel) = new QGroupBox(QStringView(frame.caption).toString(), this);
        Frame_.at(panel)->setGeometry(pixels(frame.place));
        for (const layout::Control& control : frame.controls)
            createControl(control, *Frame_.at(panel));
    }
}

void frmMain::createControl(const layout::Control& control, QGroupBox& frame) {
    const QString caption = QStringView(control.caption).toString();
    const auto index = static_cast<std::size_t>(control.index);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Label:
        widget = Label1_.at(index) = new QLabel(caption, &frame);
        break;
    case ControlKind::Text:
        widget = Text1_.at(index) =
            layout::isInputBox(control.index) ? new InputBox(&frame) : new QLineEdit(&frame);
        break;
    case ControlKind::Button:
        widget = cmd_.at(index) = new QPushButton(caption, &frame);
        break;
    }
    widget->setGeometry(pixels(control.place));
}

void frmMain::setUpBoxes() {
    for (int box : layout::outputBoxes) {
        Text1(box)->setReadOnly(true);
        // Text and base as a pair, in every colour group (active, inactive, disabled), so that a dark
        // theme's light text never lands on the grey; every other role follows the system palette.
        QPalette palette = Text1(box)->palette();
        palette.setColor(QPalette::Base, colour(layout::outputBackground));
        palette.setColor(QPalette::Text, colour(layout::outputText));
        Text1(box)->setPalette(palette);
    }
    auto* selection = new SelectionAfterFocus(this);
    for (int box = 0; box < TextSlots::count; ++box) {
        QLabel* label = Label1(layout::labelOfText.at(static_cast<std::size_t>(box)));
        label->setBuddy(Text1(box));
        Text1(box)->setAccessibleName(label->text().remove(QLatin1Char(':')).trimmed());
        Text1(box)->installEventFilter(selection);
    }
}

void frmMain::setUpFocus() {
    QWidget* previous = nullptr;
    for (const layout::FocusStop& stop : layout::tabOrder) {
        QWidget* current =
            stop.kind == ControlKind::Button ? static_cast<QWidget*>(cmd(stop.index)) : Text1(stop.index);
        if (previous)
            setTabOrder(previous, current);
        previous = current;
    }
    cmd(layout::tabOrder.front().index)->setFocus();
}

void frmMain::connectButtons() {
    auto* group = new QButtonGroup(this);
    for (int Index = 0; Index < layout::buttonCount; ++Index)
        group->addButton(cmd(Index), Index);
    connect(group, &QButtonGroup::idClicked, this, &frmMain::onButtonClicked);
}

// The one place where a click enters the program's code; an error must not unwind into Qt from here.
void frmMain::onButtonClicked(int Index) {
    try {
        main_window::cmd_Click(static_cast<std::int16_t>(Index), *this);
    } catch (...) {
        reportError_(*this, std::current_exception());
        return;
    }
    if (const std::optional<int> box = layout::resultBoxOf(Index))
        announceResult(*Text1(*box));
}

// A screen reader speaks the result where it is, with the focus left on the show button.
void frmMain::announceResult(QLineEdit& box) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&box, spokenContents(box));
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    announcer_->hide();
    announcer_->setAccessibleName(spokenContents(box));
    announcer_->show();
#endif
}

void frmMain::createAnnouncer() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    [[maybe_unused]] static const bool roleKnown = [] {
        QAccessible::installFactory(notificationRole);
        return true;
    }();
    auto* bar = new AnnouncerBar(this);
    bar->setGeometry(0, 0, 0, 0);
    announcer_ = new Announcer(bar);
    announcer_->setGeometry(0, 0, 0, 0);
    announcer_->hide();
#endif
}

std::u16string frmMain::text(int slot) const {
    return Text1(slot)->text().toStdU16String();
}

// QLineEdit puts the cursor at the end of a text set by the program; a native box shows its beginning, so
// that a binary number wider than its box keeps its leading digits in view.
void frmMain::setText(int slot, const std::u16string& text) {
    Text1(slot)->setText(QString::fromStdU16String(text));
    Text1(slot)->setCursorPosition(0);
    setTip(slot);
}

// A screen reader reads the tip, in its spoken form, as the box's description, since it cannot hover.
void frmMain::setTip(int slot) {
    const std::optional<std::u16string> tip = main_window::tipOf(slot, Text1(slot)->text().toStdU16String());
    if (!tip)
        return;
    Text1(slot)->setToolTip(QString::fromStdU16String(*tip));
    Text1(slot)->setAccessibleDescription(
        QString::fromStdU16String(*main_window::descriptionOf(slot, Text1(slot)->text().toStdU16String())));
}

} // namespace qt
