#include "qt/frm_main.h"

#include "main_window/layout.h"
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
#include <string_view>

// The program's icon in 16, 32 and 48 pixels, as XPM source.
#include "resources/hexconv-16.xpm"
#include "resources/hexconv-32.xpm"
#include "resources/hexconv-48.xpm"

namespace qt {

namespace layout = main_window::layout;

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

QString qString(std::u16string_view text) {
    return QStringView(text).toString();
}

template <typename Widget> Widget* placed(Widget* widget, const layout::Twips& place) {
    widget->setGeometry(pixels(place));
    return widget;
}

// Each panel in the window, each control in its panel, at its place; the input boxes are InputBox.
struct Maker {
    QWidget& window;

    QGroupBox* frame(const layout::Panel& panel, int /*index*/) const {
        return placed(new QGroupBox(qString(panel.caption), &window), panel.place);
    }
    QLabel* label(const layout::Control& control, QGroupBox* frame) const {
        return placed(new QLabel(qString(control.caption), frame), control.place);
    }
    QLineEdit* text(const layout::Control& control, QGroupBox* frame) const {
        return placed(layout::isInputBox(control.index) ? new InputBox(frame) : new QLineEdit(frame),
                      control.place);
    }
    QPushButton* button(const layout::Control& control, QGroupBox* frame) const {
        return placed(new QPushButton(qString(control.caption), frame), control.place);
    }
};

} // namespace

frmMain::frmMain(ErrorReporter reportError, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reportError_(std::move(reportError)) {
    setWindowTitle(qString(layout::title));
    setWindowIcon(programIcon());
    setFont(programFont());
    sizeWindow(*this, {layout::pixels(layout::clientWidth), layout::pixels(layout::clientHeight)});
    installTextBoxAccessible();
    controls_.make(Maker{*this});
    setUpBoxes();
    setUpFocus();
    connectButtons();
    for (int box = 0; box < layout::textCount; ++box)
        setText(box, {});
    createAnnouncer();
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
    for (int box = 0; box < layout::textCount; ++box) {
        controls_.labelOf(box)->setBuddy(Text1(box));
        Text1(box)->setAccessibleName(qString(layout::nameOfText.at(static_cast<std::size_t>(box))));
        Text1(box)->installEventFilter(selection);
    }
}

void frmMain::setUpFocus() {
    QWidget* previous = nullptr;
    for (const layout::FocusStop& stop : layout::tabOrder) {
        auto* current = controls_.at<QWidget*>(stop.kind, stop.index);
        if (previous)
            setTabOrder(previous, current);
        previous = current;
    }
    const layout::FocusStop& first = layout::tabOrder.front();
    controls_.at<QWidget*>(first.kind, first.index)->setFocus();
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
        click(static_cast<std::int16_t>(Index));
    } catch (...) {
        reportError_(*this, std::current_exception());
    }
}

// A screen reader speaks the result where it is, with the focus left on the show button.
void frmMain::announce(int box) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(Text1(box), spokenContents(*Text1(box)));
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    announcer_->hide();
    announcer_->setAccessibleName(spokenContents(*Text1(box)));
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
void frmMain::showText(int slot, const std::u16string& text) {
    Text1(slot)->setText(QString::fromStdU16String(text));
    Text1(slot)->setCursorPosition(0);
}

void frmMain::showNotes(int slot, const main_window::BoxNotes& notes) {
    Text1(slot)->setToolTip(QString::fromStdU16String(notes.tooltip));
    Text1(slot)->setAccessibleDescription(QString::fromStdU16String(notes.description));
}

} // namespace qt
