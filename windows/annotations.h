// What a screen reader learns about the boxes beyond what Windows tells by itself: each box's name, and
// of the output boxes their description and that each is a polite live region, so that a new result is
// read out while the focus stays on the button. The description and the live region are annotations
// through oleacc's IAccPropServices, on the program's one thread; where the system has no such service,
// the boxes go without them and the window works the same. The name is the box's own answer to a screen
// reader, which works wherever oleacc does (Wine keeps no annotations).
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <string_view>

namespace win32 {

class BoxAnnotations {
public:
    BoxAnnotations();
    ~BoxAnnotations();
    BoxAnnotations(const BoxAnnotations&) = delete;
    BoxAnnotations& operator=(const BoxAnnotations&) = delete;

    // Marks the box as a polite live region.
    void makeLiveRegion(HWND box);
    void describe(HWND box, const std::wstring& description);
    // Takes the box's annotations away, as is due before it is destroyed.
    void clear(HWND box);
    // Tells screen readers that the live region's text has changed.
    static void announce(HWND box);
    // The box's name from here on, in place of the one oleacc takes from the label before it ("Hex :").
    static void setName(HWND box, std::u16string_view name);

private:
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};

} // namespace win32
