// The four text boxes as a plain array, for the button handler's tests and the fuzzer: no window needed.
// Each box counts how often it is written, so that a test can tell a box left alone from one written
// again with the same text.
#pragma once

#include "main_window/cmd_click.h"

#include <array>
#include <cstddef>
#include <string>

namespace test_support {

class ArraySlots : public main_window::TextSlots {
public:
    std::array<std::u16string, count> texts;
    std::array<int, count> writes{};

    std::u16string text(int slot) const override { return texts.at(index(slot)); }
    void setText(int slot, const std::u16string& text) override {
        texts.at(index(slot)) = text;
        ++writes.at(index(slot));
    }

private:
    static std::size_t index(int slot) { return static_cast<std::size_t>(slot); }
};

} // namespace test_support
