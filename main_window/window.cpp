/*
 * The handler writes its results through setText, so a box's text and notes are already new when
 * announce tells of them.
 */
#include "main_window/window.h"

#include "main_window/layout.h"

#include <optional>

namespace main_window {

void Window::click(std::int16_t Index) {
    cmd_Click(Index, *this);
    if (const std::optional<int> box = layout::resultBoxOf(Index))
        announce(*box);
}

void Window::setText(int slot, const std::u16string& text) {
    showText(slot, text);
    if (const std::optional<BoxNotes> notes = notesOf(slot, text))
        showNotes(slot, *notes);
}

} // namespace main_window
