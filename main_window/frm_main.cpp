#include "frm_main.h"

#include "conversion.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// The program's icon in 16, 32 and 48 pixels, as XPM source.
#include "hexconv-16.xpm"
#include "hexconv-32.xpm"
#include "hexconv-48.xpm"

namespace main_window {

enum class Family { Label, Text, Button };

// Where a control sits and what it says: left, top, width and height in twips, relative to the top-left
// corner of its container.
struct Placement {
    const char* caption;
    int left, top, width, height;
};

struct ControlPlacement {
    Family family;
    int index;
    Placement placement;
};

namespace {

// The layout was drawn in twips; at 15 twips a logical pixel it keeps its proportions, and Qt's scaling
// keeps it sharp on high-density screens.
constexpr int twipsPerPixel = 15;
constexpr QSize clientSize{6390 / twipsPerPixel, 2340 / twipsPerPixel};

// A panel sits in the window and holds its six controls.
struct PanelPlacement {
    Placement frame;
    ControlPlacement controls[6];
};

constexpr PanelPlacement panels[] = {
    {{"Hex->Ascii", 180, 150, 2925, 1965},
     {
         {Family::Label, 0, {"Hex :", 540, 420, 885, 285}},
         {Family::Text, 0, {"", 1170, 360, 1455, 330}},
         {Family::Label, 1, {"Ascii :", 540, 840, 885, 285}},
         {Family::Text, 1, {"", 1170, 750, 1455, 330}},
         {Family::Button, 0, {"보여줘", 210, 1320, 1215, 465}},
         {Family::Button, 1, {"텍스트 청소", 1500, 1320, 1215, 465}},
     }},
    {{"16진수->Binary", 3210, 150, 2985, 1965},
     {
         {Family::Label, 3, {"Hex :", 210, 480, 885, 285}},
         {Family::Text, 2, {"", 1230, 450, 1455, 330}},
         {Family::Label, 2, {"Binary :", 210, 900, 885, 285}},
         {Family::Text, 3, {"", 1230, 840, 1455, 330}},
         {Family::Button, 2, {"보여줘", 270, 1380, 1185, 465}},
         {Family::Button, 3, {"텍스트 청소", 1560, 1380, 1245, 465}},
     }},
};

struct FocusStop {
    Family family;
    int index;
};

constexpr FocusStop tabOrder[] = {
    {Family::Button, 1}, {Family::Button, 0}, {Family::Text, 1},   {Family::Text, 0},
    {Family::Text, 3},   {Family::Text, 2},   {Family::Button, 3}, {Family::Button, 2},
};

// The label beside each text box, by the box's index.
constexpr int labelOfText[TextSlots::count] = {0, 1, 3, 2};
constexpr int outputBoxes[] = {1, 3};
constexpr int inputBoxes[] = {0, 2};

// A text of 32767 or more characters overflows whatever it holds, so a box that keeps more changes no
// result; it would only make a huge paste freeze the window and hold its memory.
constexpr int inputLimit = 32767;

// The output boxes keep their light grey whatever the desktop theme, so their text is black on it.
const QColor outputBase{0xE0, 0xE0, 0xE0};
const QColor outputText{Qt::black};

bool isInputBox(int box) {
    return std::find(std::begin(inputBoxes), std::end(inputBoxes), box) != std::end(inputBoxes);
}

QRect pixels(const Placement& placement) {
    return {placement.left / twipsPerPixel, placement.top / twipsPerPixel, placement.width / twipsPerPixel,
            placement.height / twipsPerPixel};
}

// What a single-line box keeps of a pasted text: everything before its first line break, as a native
// single-line box does. Spaces, tabs and every other character stay, since the conversion trims nothing.
QStringView firstLine(QStringView pasted) {
    const auto* const lineBreak =
        std::find_if(pasted.cbegin(), pasted.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return pasted.left(lineBreak - pasted.cbegin());
}

// An input box: text reaches it by typing or by a paste, and every way of pasting (the paste keys, the
// context menu, the middle button's X11 selection, a drop) inserts only the first line of what was pasted,
// as far as it fits.
// QLineEdit's own paste is not virtual, so each of its entry points is taken over here.
class InputBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Paste))
            return QLineEdit::keyPressEvent(event);
        // Ctrl+Shift+Insert is X11's paste of the selection.
        const bool selection =
            event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return QLineEdit::mouseReleaseEvent(event);
        deselect();
        pasteFirstLine(QClipboard::Selection);
        event->accept();
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions())
            if (disconnectQtPaste(*action))
                connect(action, &QAction::triggered, this, [this] { pasteFirstLine(QClipboard::Clipboard); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    void dropEvent(QDropEvent* event) override {
        const QString dropped = event->mimeData()->text();
        const QStringView kept = firstLine(QStringView(dropped).left(room()));
        if (kept.size() == dropped.size())
            return QLineEdit::dropEvent(event);
        QMimeData firstLineOnly;
        firstLineOnly.setText(kept.toString());
        QDropEvent cut(event->position(), event->possibleActions(), &firstLineOnly, event->buttons(),
                       event->modifiers(), event->type());
        cut.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&cut);
        event->setDropAction(cut.dropAction());
        event->setAccepted(cut.isAccepted());
    }

private:
    // The menu's Paste is the action connected to QLineEdit::paste, which is cut from it here; its caption
    // is translated and so no way to find it. Qt 6.4 connects it by name, later versions by function.
    bool disconnectQtPaste(QAction& action) {
        return disconnect(&action, SIGNAL(triggered()), this, SLOT(paste())) ||
               disconnect(&action, &QAction::triggered, this, &QLineEdit::paste);
    }

    // As QLineEdit's paste: an empty clipboard changes nothing, an empty first line still replaces the
    // selection.
    void pasteFirstLine(QClipboard::Mode mode) {
        if (isReadOnly())
            return;
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        if (pasted.isEmpty() && !hasSelectedText())
            return;
        if (!hasSelectedText()) // replacing a selection is a step of its own already
            closeUndoStep();
        insert(firstLine(QStringView(pasted).left(room())).toString());
        closeUndoStep();
    }

    // QLineEdit undoes a paste as a step of its own, but an insert joins the typing next to it unless the
    // cursor moves in between: so the cursor steps aside and back.
    void closeUndoStep() {
        const int at = cursorPosition();
        setCursorPosition(at > 0 ? at - 1 : at + 1);
        setCursorPosition(at);
    }

    // The characters an insert can add before the box is full. QLineEdit cuts a longer insert itself, but
    // takes ten times as long over one than over a text that fits (50 ms for a full box).
    qsizetype room() const { return maxLength() - text().size() + selectedText().size(); }
};

// "0000 0000 1111 1111 (16)": the digits in groups of four from the right, and how many there are.
QString groupedDigits(const QString& digits) {
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 4 == 0)
            grouped += QLatin1Char(' ');
        grouped += digits[i];
    }
    return QStringLiteral("%1 (%2)").arg(grouped).arg(digits.size());
}

// 굴림체 where Windows fonts are installed, otherwise the window's built-in font; the distribution's Korean
// fonts stand behind it only for a build whose built-in font would not load. The fixed-pitch Noto Sans Mono
// CJK KR comes first: its plain zeros stay apart at 9 pt and 16 digits take 96 px. The Gothic fonts come
// next, wider but with zeros that can be counted; the coding fonts last, since their slashed or dotted zeros
// join into a bar at this size.
constexpr std::array preferredFamilies{
    "굴림체", "GulimChe", "Noto Sans Mono CJK KR", "NanumGothic", "UnDotum", "NanumGothicCoding", "D2Coding"};
constexpr std::size_t builtInFontRank = 2; // before the font it is cut from

// Noto Sans Mono CJK KR cut down to the characters of resources/window_font.txt (22 KiB): the same glyphs on
// every desktop, whatever fonts are installed. Loaded from the whole 19 MiB collection, the face cost 2 M
// instructions and 3 MiB of memory at every start, most of it for the tables of its 65,535 glyphs.
QString builtInFontFamily() {
    static const QString family = [] {
        const QResource file(QStringLiteral(":/hexconv/HexConvMono-Regular.otf"));
        // Stored uncompressed, so this is the program's own copy, read in place.
        const int id = QFontDatabase::addApplicationFontFromData(file.uncompressedData());
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

// Which preferred families are installed, under any of their names: fontconfig names a family in the
// locale's language first (나눔고딕코딩 under a Korean locale) and Qt's family list holds only that name.
// The fonts are read straight from fontconfig's set of system fonts, which Qt loads anyway.
std::array<bool, preferredFamilies.size()> installedPreferredFamilies() {
    std::array<bool, preferredFamilies.size()> installed{};
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    for (int k = 0; fonts && k < fonts->nfont; ++k) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[k], FC_FAMILY, n, &name) == FcResultMatch; ++n)
            for (std::size_t p = 0; p < preferredFamilies.size(); ++p) {
                const auto* wanted = reinterpret_cast<const FcChar8*>(preferredFamilies[p]);
                // The first byte, in either case, rules out most names before the full comparison.
                if ((name[0] | 0x20) == (wanted[0] | 0x20) && FcStrCmpIgnoreCase(name, wanted) == 0)
                    installed[p] = true;
            }
    }
    return installed;
}

} // namespace

// Qt has fontconfig resolve every family it does not know, a full match that costs milliseconds at start-up,
// so only installed ones are named.
QStringList installedFontFamilies() {
    static const QStringList families = [] {
        const auto installed = installedPreferredFamilies();
        QStringList names;
        for (std::size_t p = 0; p < preferredFamilies.size(); ++p) {
            // Registered only when it is the one the window takes, not behind an installed 굴림체.
            if (p == builtInFontRank && names.isEmpty() && !builtInFontFamily().isEmpty())
                names << builtInFontFamily();
            if (installed[p])
                names << QString::fromUtf8(preferredFamilies[p]);
        }
        names << QStringLiteral("monospace");
        return names;
    }();
    return families;
}

namespace {

// The program's XPM images use one character a pixel and colours written as #RRGGBB or None; read that way
// they cost a tenth of Qt's XPM reader, which looks every colour up by name. Any other form goes to Qt's.
QImage decodeIcon(const char* const* xpm) {
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4 ||
        charsPerPixel != 1)
        return QImage(xpm);
    std::array<QRgb, 256> palette{}; // transparent, as None
    for (int c = 1; c <= colours; ++c) {
        const char* hex = std::strchr(xpm[c] + 1, '#');
        palette.at(static_cast<unsigned char>(xpm[c][0])) =
            hex ? 0xFF000000U | static_cast<QRgb>(std::strtoul(hex + 1, nullptr, 16)) : 0U;
    }
    // Premultiplied, the format a pixmap keeps, so that no conversion follows.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const char* pixels = xpm[1 + colours + y];
        for (int x = 0; x < width; ++x)
            row[x] = palette.at(static_cast<unsigned char>(pixels[x]));
    }
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (const char* const* image : {hexconv_16, hexconv_32, hexconv_48})
        icon.addPixmap(QPixmap::fromImage(decodeIcon(image)));
    return icon;
}

QString codePointName(QChar c) {
    if (c == QChar::ReplacementCharacter)
        return QStringLiteral("U+FFFD(이 코드 페이지에 없는 바이트)");
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The first installed family only: for a font that names more families Qt has fontconfig sort every
// installed font as fallbacks while it loads the font (3 % of the start-up); for one family, only once a
// character is missing. Each preferred family holds all of the window's own texts; a character the font lacks
// (a typed one, a letter of another code page) comes from fontconfig's fallbacks for it and for monospace,
// the style hint, without trying the other preferred families first.
QFont programFont() {
    QFont font(installedFontFamilies().first());
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    return font;
}

frmMain::frmMain(ErrorReporter reportError, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reportError_(std::move(reportError)) {
    setWindowTitle(programTitle.toString());
    setWindowIcon(programIcon());
    setFont(programFont());
    setFixedSize(clientSize);
    createControls();
    setUpBoxes();
    setUpFocus();
    connectButtons();
    describeCharacters();
    describeBits();
}

// Each panel first, then its controls inside it.
void frmMain::createControls() {
    for (std::size_t panel = 0; panel < std::size(panels); ++panel) {
        const Placement& frame = panels[panel].frame;
        Frame_.at(panel) = new QGroupBox(QString::fromUtf8(frame.caption), this);
        Frame_.at(panel)->setGeometry(pixels(frame));
        for (const ControlPlacement& control : panels[panel].controls)
            createControl(control, *Frame_.at(panel));
    }
}

void frmMain::createControl(const ControlPlacement& control, QGroupBox& frame) {
    const QString caption = QString::fromUtf8(control.placement.caption);
    const auto index = static_cast<std::size_t>(control.index);
    QWidget* widget = nullptr;
    switch (control.family) {
    case Family::Label:
        widget = Label1_.at(index) = new QLabel(caption, &frame);
        break;
    case Family::Text:
        widget = Text1_.at(index) = isInputBox(control.index) ? new InputBox(&frame) : new QLineEdit(&frame);
        break;
    case Family::Button:
        widget = cmd_.at(index) = new QPushButton(caption, &frame);
        break;
    }
    widget->setGeometry(pixels(control.placement));
    // A screen reader tells the two panels' boxes and buttons apart by the panel they are in.
    if (control.family != Family::Label)
        widget->setAccessibleDescription(frame.title());
}

void frmMain::setUpBoxes() {
    for (int box : inputBoxes)
        Text1(box)->setMaxLength(inputLimit);
    for (int box : outputBoxes) {
        Text1(box)->setReadOnly(true);
        // Text and base as a pair, in every colour group (active, inactive, disabled), so that a dark
        // theme's light text never lands on the grey; every other role follows the system palette.
        QPalette palette = Text1(box)->palette();
        palette.setColor(QPalette::Base, outputBase);
        palette.setColor(QPalette::Text, outputText);
        Text1(box)->setPalette(palette);
    }
    for (int box = 0; box < TextSlots::count; ++box) {
        QLabel* label = Label1(labelOfText[box]);
        label->setBuddy(Text1(box));
        Text1(box)->setAccessibleName(label->text().remove(QLatin1Char(':')).trimmed());
    }
}

void frmMain::setUpFocus() {
    QWidget* previous = nullptr;
    for (const FocusStop& stop : tabOrder) {
        QWidget* current =
            stop.family == Family::Button ? static_cast<QWidget*>(cmd(stop.index)) : Text1(stop.index);
        if (previous)
            setTabOrder(previous, current);
        previous = current;
    }
    cmd(tabOrder[0].index)->setFocus();
}

void frmMain::connectButtons() {
    auto* group = new QButtonGroup(this);
    for (int Index = 0; Index < buttonCount; ++Index)
        group->addButton(cmd(Index), Index);
    connect(group, &QButtonGroup::idClicked, this, &frmMain::onButtonClicked);
}

// The one place where a click enters the program's code; an error must not unwind into Qt from here.
void frmMain::onButtonClicked(int Index) {
    try {
        cmd_Click(static_cast<std::int16_t>(Index), *this);
    } catch (...) {
        reportError_(*this, std::current_exception());
    }
}

std::u16string frmMain::text(int slot) const {
    return Text1(slot)->text().toStdU16String();
}

// QLineEdit puts the cursor at the end of a text set by the program; a native box shows its beginning, so
// that a binary number wider than its box keeps its leading digits in view.
void frmMain::setText(int slot, const std::u16string& text) {
    Text1(slot)->setText(QString::fromStdU16String(text));
    Text1(slot)->setCursorPosition(0);
    if (slot == 1)
        describeCharacters();
    if (slot == 3)
        describeBits();
}

// NUL, control characters and unmapped bytes are invisible in the box, so the tooltip names each one.
void frmMain::describeCharacters() {
    QString tip = QStringLiteral("CP%1").arg(conversion::CodePage::systemNumber());
    QStringList names;
    for (QChar c : Text1(1)->text())
        names << codePointName(c);
    if (!names.isEmpty())
        tip += QStringLiteral(": ") + names.join(QLatin1Char(' '));
    Text1(1)->setToolTip(tip);
}

// Sixteen or more digits do not fit in the box, so the tooltip shows them all, grouped so that they can be
// counted. An empty box has nothing to describe and so no tooltip.
void frmMain::describeBits() {
    const QString digits = Text1(3)->text();
    Text1(3)->setToolTip(digits.isEmpty() ? QString() : groupedDigits(digits));
}

} // namespace main_window
