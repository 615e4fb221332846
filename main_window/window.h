// The window as the shared code sees it, on every front end: the four text slots the button handler reads
// and writes, where a box's new text brings its tooltip and description, and a click after which a screen
// reader is told the box it filled. A front end implements only its toolkit's part of each.
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/tooltips.h"

#include <cstdint>
#include <string>

namespace main_window {

class Window : public TextSlots {
public:
    // The click on cmd(Index): the button handler, then the result box a screen reader is told of, if any.
    // A conversion error propagates before anything is told.
    void click(std::int16_t Index);

    // The box's new text, and with it its notes (tooltips.h), if it has any.
    void setText(int slot, const std::u16string& text) final;

protected:
    virtual void showText(int slot, const std::u16string& text) = 0;
    virtual void showNotes(int slot, const BoxNotes& notes) = 0;
    // Tells a screen reader the box's new text, wherever the focus is.
    virtual void announce(int box) = 0;
};

} // namespace main_window
