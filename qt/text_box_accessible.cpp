/*
 * Answers accessibility calls for a line edit straight from the widget, keeping no copy of its
 * text, so an answer is as current as the box. The factory wraps a QLineEdit when Qt asks for its
 * interface; deleting and inserting both go through replaceText(), which sets the whole text anew.
 * Separately, the event filter swaps a keyboard focus event for one without a keyboard reason and
 * queues the selection, with pending_ carrying the box between the two steps.
 */
#include "qt/text_box_accessible.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>

namespace qt {

namespace {

QAccessibleInterface* textBoxFactory(const QString& /*className*/, QObject* object) {
    if (auto* box = qobject_cast<QLineEdit*>(object))
        return new TextBoxAccessible(*box);
    // Null for other objects lets Qt ask its other factories.
    return nullptr;
}

} // namespace

// NOLINTBEGIN(bugprone-easily-swappable-parameters): the signatures are Qt's
TextBoxAccessible::TextBoxAccessible(QLineEdit& box) : QAccessibleWidget(&box, QAccessible::EditableText) {}

QLineEdit& TextBoxAccessible::box() const {
    return *static_cast<QLineEdit*>(widget());
}

// Each interface base sits at its own address within the object, so the void pointer must be made
// from exactly the one asked for.
void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box().isReadOnly();
    state.selectableText = true;
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return box().text();
    return QAccessibleWidget::text(kind);
}

void TextBoxAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value)
        return QAccessibleWidget::setText(kind, text);
    if (!box().isReadOnly())
        box().setText(text);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; for another index, or with nothing selected,
    // both offsets stay 0.
    if (selectionIndex != 0 || !box().hasSelectedText())
        return;
    *startOffset = box().selectionStart();
    *endOffset = box().selectionEnd();
}

int TextBoxAccessible::selectionCount() const {
    return box().hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        box().deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit takes a start and a length: offsets 2 to 5 select 3 characters from 2.
    if (selectionIndex == 0)
        box().setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const {
    return box().cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position) {
    box().setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const {
    // Offsets 3 and 2 would ask mid() for length -1, which means everything to the end.
    if (startOffset > endOffset)
        return {};
    return box().text().mid(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::characterCount() const {
    return static_cast<int>(box().text().size());
}

// From the caret, the one place QLineEdit tells, by the widths of the text between it and the character.
QRect TextBoxAccessible::characterRect(int offset) const {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    const QString all = box().text();
    const QFontMetrics metrics(box().font());
    const QRect caret = box().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With 8-pixel characters, the caret at 3 and offset 1, this is caret.x() + 8 - 24, 16 pixels
    // left of the caret.
    const int x = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(box().cursorPosition()));
    const QRect place(x, caret.y(), metrics.horizontalAdvance(character), metrics.height());
    return place.translated(box().mapToGlobal(QPoint(0, 0)));
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box().cursorPositionAt(box().mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the caret scrolls the box; the start comes last, so it is the end in view when both
    // do not fit, and the caret stays there.
    box().setCursorPosition(endIndex);
    box().setCursorPosition(startIndex);
}

// A box's text has one look throughout: a single run over all of it, with no attributes of its own.
QString TextBoxAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void TextBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (box().isReadOnly() || startOffset < 0 || startOffset > endOffset)
        return;
    // Replacing 1 to 3 of "12FF" with "A" gives "1AF". setText() also clears the undo history and
    // moves the caret to the end.
    box().setText(box().text().replace(startOffset, endOffset - startOffset, text));
}

// NOLINTEND(bugprone-easily-swappable-parameters)

bool SelectionAfterFocus::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || event->type() != QEvent::FocusIn)
        return QObject::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return QObject::eventFilter(watched, event);
    // This event passes through the filter again, but its reason fails the test above, so it
    // reaches the box instead of looping.
    QFocusEvent unselected(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(box, &unselected);
    pending_ = box;
    QMetaObject::invokeMethod(this, "selectFocusedBox", Qt::QueuedConnection);
    return true;
}

// As QLineEdit does on a Tab, unless the focus has moved on meanwhile.
void SelectionAfterFocus::selectFocusedBox() {
    // A selection made meanwhile is kept. The pointer is null if the box was destroyed, or if an
    // earlier queued call has already dealt with it.
    if (pending_ && pending_->hasFocus() && !pending_->hasSelectedText())
        pending_->selectAll();
    pending_ = nullptr;
}

void installTextBoxAccessible() {
    // The static's initialiser runs on the first call only, so later calls add no second factory.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(textBoxFactory);
        return true;
    }();
}

} // namespace qt
