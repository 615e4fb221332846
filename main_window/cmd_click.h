// The four text boxes as the button handler sees them, and the handler itself. No toolkit here: the window
// implements TextSlots over its line edits, tests over a plain array.
#pragma once

#include <cstdint>
#include <string>

namespace main_window {

// Slot 0 and 2 are the input boxes of the two panels, slot 1 and 3 their output boxes.
class TextSlots {
public:
    static constexpr int count = 4;

    virtual ~TextSlots() = default;
    virtual std::u16string text(int slot) const = 0;
    virtual void setText(int slot, const std::u16string& text) = 0;
};

// Index 0 and 2 convert a panel's input into its output box, 1 and 3 empty both boxes of a panel; any
// other index does nothing. A conversion error leaves every box as it was and propagates to the caller.
void cmd_Click(const std::int16_t& Index, TextSlots& Text1);

} // namespace main_window
