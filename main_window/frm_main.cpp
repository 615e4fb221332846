#include "frm_main.h"

#include "conversion.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstddef>
#include <limits>

// The program's icon in 16, 32 and 48 pixels, as XPM source.
#include "hexconv-16.xpm"
#include "hexconv-32.xpm"
#include "hexconv-48.xpm"

namespace main_window {

namespace {

// The layout was drawn in twips; at 15 twips a logical pixel it keeps its proportions, and Qt's scaling
// keeps it sharp on high-density screens.
constexpr int twipsPerPixel = 15;
constexpr QSize clientSize{6390 / twipsPerPixel, 2340 / twipsPerPixel};

enum class Family { Frame, Label, Text, Button };
enum class Container { Window, Frame1, Frame2 };

struct ControlSpec {
    Family family;
    int index;
    Container container;
    const char* caption;
    int left, top, width, height; // twips, relative to the container's top-left corner
};

constexpr ControlSpec controlTable[] = {
    {Family::Frame, 1, Container::Window, "Hex->Ascii", 180, 150, 2925, 1965},
    {Family::Label, 0, Container::Frame1, "Hex :", 540, 420, 885, 285},
    {Family::Text, 0, Container::Frame1, "", 1170, 360, 1455, 330},
    {Family::Label, 1, Container::Frame1, "Ascii :", 540, 840, 885, 285},
    {Family::Text, 1, Container::Frame1, "", 1170, 750, 1455, 330},
    {Family::Button, 0, Container::Frame1, "보여줘", 210, 1320, 1215, 465},
    {Family::Button, 1, Container::Frame1, "텍스트 청소", 1500, 1320, 1215, 465},
    {Family::Frame, 2, Container::Window, "16진수->Binary", 3210, 150, 2985, 1965},
    {Family::Label, 3, Container::Frame2, "Hex :", 210, 480, 885, 285},
    {Family::Text, 2, Container::Frame2, "", 1230, 450, 1455, 330},
    {Family::Label, 2, Container::Frame2, "Binary :", 210, 900, 885, 285},
    {Family::Text, 3, Container::Frame2, "", 1230, 840, 1455, 330},
    {Family::Button, 2, Container::Frame2, "보여줘", 270, 1380, 1185, 465},
    {Family::Button, 3, Container::Frame2, "텍스트 청소", 1560, 1380, 1245, 465},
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

QRect pixels(const ControlSpec& spec) {
    return {spec.left / twipsPerPixel, spec.top / twipsPerPixel, spec.width / twipsPerPixel,
            spec.height / twipsPerPixel};
}

// 굴림체 where Windows fonts are installed, otherwise a Korean font of the distribution. The fixed-pitch
// Noto Sans Mono CJK KR comes first: its plain zeros stay apart at 9 pt and 16 digits take 96 px. The Gothic
// fonts come next, wider but with zeros that can be counted; the coding fonts last, since their slashed or
// dotted zeros join into a bar at this size.
constexpr std::array preferredFamilies{
    "굴림체", "GulimChe", "Noto Sans Mono CJK KR", "NanumGothic", "UnDotum", "NanumGothicCoding", "D2Coding"};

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

// The installed preferred families in their order, then the generic monospace. Qt has fontconfig resolve
// every family it does not know, a full match that costs milliseconds at start-up, so no other is named.
QStringList fontFamilies() {
    static const QStringList families = [] {
        const auto installed = installedPreferredFamilies();
        QStringList names;
        for (std::size_t p = 0; p < preferredFamilies.size(); ++p)
            if (installed[p])
                names << QString::fromUtf8(preferredFamilies[p]);
        names << QStringLiteral("monospace");
        return names;
    }();
    return families;
}

QIcon programIcon() {
    QIcon icon;
    // Qt's own XPM reader builds these without asking the image plugins which format a file has.
    for (const char* const* image : {hexconv_16, hexconv_32, hexconv_48})
        icon.addPixmap(QPixmap(image));
    return icon;
}

QString codePointName(QChar c) {
    if (c == QChar::ReplacementCharacter)
        return QStringLiteral("U+FFFD(이 코드 페이지에 없는 바이트)");
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QFont programFont() {
    QFont font;
    font.setFamilies(fontFamilies());
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    return font;
}

frmMain::frmMain(ErrorReporter reportError, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reportError_(std::move(reportError)) {
    setWindowTitle(QStringLiteral("Hex를 Ascii로 변환하기"));
    setWindowIcon(programIcon());
    setFont(programFont());
    setFixedSize(clientSize);
    createControls();
    setUpBoxes();
    setUpFocus();
    connectButtons();
    describeCharacters();
}

void frmMain::createControls() {
    for (const ControlSpec& spec : controlTable) {
        QWidget* container = spec.container == Container::Window   ? static_cast<QWidget*>(this)
                             : spec.container == Container::Frame1 ? Frame1_
                                                                   : Frame2_;
        const QString caption = QString::fromUtf8(spec.caption);
        const auto index = static_cast<std::size_t>(spec.index);
        QWidget* control = nullptr;
        switch (spec.family) {
        case Family::Frame:
            control = (spec.index == 1 ? Frame1_ : Frame2_) = new QGroupBox(caption, container);
            break;
        case Family::Label:
            control = Label1_.at(index) = new QLabel(caption, container);
            break;
        case Family::Text:
            control = Text1_.at(index) = new QLineEdit(container);
            break;
        case Family::Button:
            control = cmd_.at(index) = new QPushButton(caption, container);
            break;
        }
        control->setGeometry(pixels(spec));
    }
}

void frmMain::setUpBoxes() {
    for (int box : inputBoxes)
        // A pasted text longer than QLineEdit's default limit must reach the conversion whole, to be
        // reported as too large rather than cut.
        Text1(box)->setMaxLength(std::numeric_limits<int>::max());
    for (int box : outputBoxes) {
        Text1(box)->setReadOnly(true);
        QPalette palette = Text1(box)->palette();
        palette.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        Text1(box)->setPalette(palette);
    }
    for (int box = 0; box < TextSlots::count; ++box) {
        QLabel* label = Label1(labelOfText[box]);
        label->setBuddy(Text1(box));
        Text1(box)->setAccessibleName(label->text().remove(QLatin1Char(':')).trimmed());
        Text1(box)->setAccessibleDescription(box < 2 ? Frame1_->title() : Frame2_->title());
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

void frmMain::setText(int slot, const std::u16string& text) {
    Text1(slot)->setText(QString::fromStdU16String(text));
    if (slot == 1)
        describeCharacters();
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

} // namespace main_window
