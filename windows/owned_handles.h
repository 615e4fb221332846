// Handles that free what they hold when they go, also when a later step of their owner's constructor throws
// and so skips its destructor: a window (with its children and the windows it owns) and a GDI object.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace win32 {

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using OwnedGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

} // namespace win32
