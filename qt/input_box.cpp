#include "qt/input_box.h"

#include "conversion/conversion.h"
#include "main_window/text.h"

#include <QAction>
#include <QClipboard>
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
QStringView firstLineOf(QStringView text) {
    const std::u16string_view kept =
        main_window::firstLine({text.utf16(), static_cast<std::size_t>(text.size())});
    return text.left(static_cast<qsizetype>(kept.size()));
}

QString clipboardText(QClipboard::Mode mode) {
    return QGuiApplication::clipboard()->text(mode);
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

// The paste keys (Ctrl+Shift+Insert is X11's paste of the selection), and a key whose text holds a line
// break, as a tool that types a whole line in one key sends: QLineEdit would insert it all, break and
// all, when it starts with a printable character. Every other key is QLineEdit's, Return included.
void InputBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (event->matches(QKeySequence::Paste)) {
        const bool selection =
            event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        insertFirstLine(clipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
    } else if (!typed.isEmpty() && typed.front().isPrint() && firstLineOf(typed).size() < typed.size()) {
        insertFirstLine(typed);
    } else {
        return QLineEdit::keyPressEvent(event);
    }
    event->accept();
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    deselect();
    insertFirstLine(clipboardText(QClipboard::Selection));
    event->accept();
}

// The menu's Paste pastes here instead of in QLineEdit. It is known by its caption, which QLineEdit
// translates as it does here, followed by a tab and its keys.
void InputBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this,
                [this] { insertFirstLine(clipboardText(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// At the place the drop points to, as QLineEdit drops; the drag is then over, so its caret goes, as when
// the drag leaves the box.
void InputBox::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText())
        return QLineEdit::dropEvent(event);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertFirstLine(event->mimeData()->text());
    event->acceptProposedAction();
    QDragLeaveEvent over;
    QLineEdit::dragLeaveEvent(&over);
}

// The one place of the rule. As QLineEdit's paste: an empty text changes nothing, an empty first line still
// replaces the selection, and the insert is an undo step of its own.
void InputBox::insertFirstLine(const QString& text) {
    if (isReadOnly() || (text.isEmpty() && !hasSelectedText()))
        return;
    if (!hasSelectedText()) // replacing a selection is a step of its own already
        closeUndoStep();
    insert(firstLineOf(QStringView(text).left(room())).toString());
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
