#include "windows/annotations.h"

#include <array>

namespace win32 {

namespace {

// UI Automation's LiveSetting property, which MinGW-w64's headers do not name, and its value Polite: read
// out once the reader is done speaking.
constexpr GUID liveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG polite = 1;

} // namespace

// An apartment of the thread's own, unless the thread is in one already (RPC_E_CHANGED_MODE), which serves
// as well.
BoxAnnotations::BoxAnnotations() : comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

BoxAnnotations::~BoxAnnotations() {
    if (services_)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

// The calls' failures are the system's lack of the service, after which the box simply goes without.
void BoxAnnotations::makeLiveRegion(HWND box) {
    if (!services_)
        return;
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = polite;
    services_->SetHwndProp(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSettingProperty, value);
}

void BoxAnnotations::describe(HWND box, const std::wstring& description) {
    if (services_)
        services_->SetHwndPropStr(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                  description.c_str());
}

void BoxAnnotations::clear(HWND box) {
    if (!services_)
        return;
    const std::array<MSAAPROPID, 2> properties{PROPID_ACC_DESCRIPTION, liveSettingProperty};
    services_->ClearHwndProps(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties.data(),
                              static_cast<int>(properties.size()));
}

void BoxAnnotations::announce(HWND box) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, box, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace win32
