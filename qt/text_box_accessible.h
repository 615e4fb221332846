// What a screen reader reads of the window's text boxes: Qt's own account of a line edit, but with the text
// attributes of a box as one run over its whole text, and a box that tells its focus before its selection
// when the keyboard brings it the focus; Orca 43 (Debian 12) needs both.
#pragma once

#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>

class QLineEdit;

namespace qt {

// Qt reports an empty text-attribute run at each offset, which Orca 43 joins into a range one character short
// of the text, and then reads a box holding "BA" as "B".
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit& box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: an output box is read-only to a screen reader too.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit& box() const;
};

// An event filter for the boxes. On a Tab into a box, QLineEdit selects its text while it takes the focus,
// which tells a screen reader of the caret before Qt tells it of the focus; Orca 43 then takes the box for
// where the user already was and says nothing of it. So the box takes the focus as if by no key, and selects
// its text once Qt has told the focus.
class SelectionAfterFocus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_INVOKABLE void selectFocusedBox();

    QPointer<QLineEdit> pending_;
};

// Gives every line edit of the program a TextBoxAccessible, once; Qt keeps an object's first interface, so
// this comes before the window makes its boxes.
void installTextBoxAccessible();

} // namespace qt
