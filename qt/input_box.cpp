#include "qt/input_box.h"

#include "conversion/conversion.h"
#include "main_window/text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <cstddef>
#include <string_view>

namespace qt {

namespace {

// The shared rule (text.h), read from Qt's text in place.
QStringView firstLineOf(QStringView pasted) {
    const std::u16string_view kept =
        main_window::firstLine({pasted.utf16(), static_cast<std::size_t>(pasted.size())});
    return pasted.left(static_cast<qsizetype>(kept.size()));
}

} // namespace

// A text of overflowingLength characters overflows already, so a box need keep no more. The hints alone do
// not hold: ibus-hangul composes whatever they ask for.
InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(static_cast<int>(conversion::overflowingLength));
    setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

// The input method (ibus, fcitx5) leaves a box alone that answers that it takes none; QLineEdit answers from
// its enabled and read-only state alone, whatever Qt::WA_InputMethodEnabled says.
QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void InputBox::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste))
        return QLineEdit::keyPressEvent(event);
    // Ctrl+Shift+Insert is X11's paste of the selection.
    const bool selection =
        event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    pasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    deselect();
    pasteFirstLine(QClipboard::Selection);
    event->accept();
}

void InputBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions())
        if (disconnectQtPaste(*action))
            connect(action, &QAction::triggered, this, [this] { pasteFirstLine(QClipboard::Clipboard); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void InputBox::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    const QStringView kept = firstLineOf(QStringView(dropped).left(room()));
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

// The menu's Paste is the action connected to QLineEdit::paste, which is cut from it here; its caption is
// translated and so no way to find it. Qt 6.4 connects it by name, later versions by function.
bool InputBox::disconnectQtPaste(QAction& action) {
    return disconnect(&action, SIGNAL(triggered()), this, SLOT(paste())) ||
           disconnect(&action, &QAction::triggered, this, &QLineEdit::paste);
}

// As QLineEdit's paste: an empty clipboard changes nothing, an empty first line still replaces the
// selection.
void InputBox::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    if (!hasSelectedText()) // replacing a selection is a step of its own already
        closeUndoStep();
    insert(firstLineOf(QStringView(pasted).left(room())).toString());
    closeUndoStep();
}

// QLineEdit undoes a paste as a step of its own, but an insert joins the typing next to it unless the
// cursor moves in between: so the cursor steps aside and back.
void InputBox::closeUndoStep() {
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

// The characters an insert can add before the box is full. QLineEdit cuts a longer insert itself, but takes
// far longer over one than over a text that fits.
qsizetype InputBox::room() const {
    return maxLength() - text().size() + selectedText().size();
}

} // namespace qt
