// What a screen reader learns about the output boxes beyond what Windows tells by itself: each box's
// description, which is its tooltip's text, and that it is a polite live region, so that a new result is
// read out while the focus stays on the button. Both are annotations through oleacc's IAccPropServices,
// on the program's one thread. Where the system has no such service, the boxes go without them and the
// window works the same.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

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

private:
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};

} // namespace win32
