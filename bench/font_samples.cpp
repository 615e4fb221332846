// Renders the window's texts in each candidate font at the window's size (9 pt), as its boxes and buttons
// show them, to choose the fallback order: a run of zeros must read as separate digits, 16 digits must fit
// the 97 px output box, and Hangul must render from the font itself.
// Usage: font_samples <output.png> <family>...
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QWidget>

#include <cstdio>

namespace {

QFont sampleFont(const QString& family) {
    QFont font(family);
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    // Without merging, a font that lacks Hangul shows boxes instead of borrowing another font's glyphs.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QLineEdit* outputBox(const QString& text, const QFont& font, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setFont(font);
    box->setFixedSize(97, 22);
    box->setReadOnly(true);
    box->setCursorPosition(0);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

QString describe(const QString& family, const QFont& font) {
    const QFontMetrics metrics(font);
    const bool hangul = QRawFont::fromFont(font).supportsCharacter(U'청');
    return QStringLiteral("%1 → %2, 16 digits %3 px, Hangul %4")
        .arg(family, QFontInfo(font).family())
        .arg(metrics.horizontalAdvance(QStringLiteral("0000000000000000")))
        .arg(hangul ? QStringLiteral("yes") : QStringLiteral("no"));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fputs("usage: font_samples <output.png> <family>...\n", stderr);
        return 2;
    }
    QWidget sheet;
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::white);
    sheet.setPalette(palette);
    auto* grid = new QGridLayout(&sheet);
    for (int row = 0; row + 2 < argc; ++row) {
        const QString family = QString::fromLocal8Bit(argv[row + 2]);
        const QFont font = sampleFont(family);
        auto* name = new QLabel(describe(family, font), &sheet);
        std::printf("%s\n", qPrintable(name->text()));
        grid->addWidget(name, row, 0);
        grid->addWidget(outputBox(QStringLiteral("0000000011111111"), font, &sheet), row, 1);
        grid->addWidget(outputBox(QStringLiteral("10000000000000000"), font, &sheet), row, 2);
        auto* caption = new QLabel(QStringLiteral("16진수->Binary  Hex :  Binary :"), &sheet);
        caption->setFont(font);
        grid->addWidget(caption, row, 3);
        auto* button = new QPushButton(QStringLiteral("텍스트 청소"), &sheet);
        button->setFont(font);
        button->setFixedSize(81, 31);
        grid->addWidget(button, row, 4);
    }
    sheet.show();
    QApplication::processEvents();
    return sheet.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
