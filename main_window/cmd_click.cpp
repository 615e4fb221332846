#include "main_window/cmd_click.h"

#include "conversion/conversion.h"

namespace main_window {

namespace {

std::int32_t valueOfSlot(const TextSlots& Text1, int slot) {
    return conversion::Hex2D(Text1.text(slot)).toInt32();
}

void clearPanel(TextSlots& Text1, int inputSlot) {
    Text1.setText(inputSlot, {});
    Text1.setText(inputSlot + 1, {});
}

} // namespace

void cmd_Click(const std::int16_t& Index, TextSlots& Text1) {
    // Read as unsigned, so a negative index is just another index without a button.
    switch (static_cast<std::uint16_t>(Index)) {
    case 0:
        Text1.setText(1, conversion::DecTOAsc(valueOfSlot(Text1, 0)));
        break;
    case 1:
        clearPanel(Text1, 0);
        break;
    case 2:
        Text1.setText(3, conversion::dec2bin(valueOfSlot(Text1, 2)));
        break;
    case 3:
        clearPanel(Text1, 2);
        break;
    default:
        break;
    }
}

} // namespace main_window
