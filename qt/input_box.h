// An input box of the window: text reaches it by typing or by a paste, and every way of pasting (the paste
// keys, the context menu, the middle button's X11 selection, a drop) inserts only the first line of what was
// pasted, as far as it fits. A key types its own character whatever mode the input method is in: hex digits
// are Latin letters, and a Korean input method left in Hangul mode would compose them into jamo.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace qt {

// QLineEdit's own paste is not virtual, so each of its entry points is taken over here.
class InputBox : public QLineEdit {
public:
    explicit InputBox(QWidget* parent = nullptr);

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool disconnectQtPaste(QAction& action);
    void pasteFirstLine(QClipboard::Mode mode);
    void closeUndoStep();
    qsizetype room() const;
};

} // namespace qt
