// An input box of the window: whatever way a text reaches it (typed, pasted by the paste keys, by the
// context menu or by the middle button's X11 selection, dropped), it inserts only the first line of that
// text, as far as it fits. A key types its own character whatever mode the input method is in: hex digits
// are Latin letters, and a Korean input method left in Hangul mode would compose them into jamo.
#pragma once

#include <QLineEdit>

namespace qt {

// QLineEdit inserts a text through no function a subclass can take over, so each way in hands its text to
// insertFirstLine, where the rule is.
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
    void insertFirstLine(const QString& text);
    void closeUndoStep();
    qsizetype room() const;
};

} // namespace qt
