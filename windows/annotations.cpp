/*
 * Gives edit boxes their accessibility data by two separate routes. The description and the
 * live-region mark are set by window handle through a COM service that BoxAnnotations holds for
 * its lifetime; without the service those calls do nothing. The name takes the other route:
 * setName subclasses the box, and namedBoxProc answers a screen reader's WM_GETOBJECT with a
 * NamedObject wrapped around oleacc's standard object. That route and announce are static and do
 * not use the service.
 */
#include "windows/annotations.h"

#include "windows/wide.h"

#include <commctrl.h>

#include <array>
#include <utility>

namespace win32 {

namespace {

// UI Automation's LiveSetting property, which MinGW-w64's headers do not name, and its value Polite: read
// out once the reader is done speaking.
constexpr GUID liveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG polite = 1;

// The box's accessible object as oleacc makes it for an edit box, with a name of its own: every other
// property and method is oleacc's.
class NamedObject final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object: there is no AddRef here, and the
    // destructor releases it.
    NamedObject(IAccessible* standard, std::wstring name) : standard_(standard), name_(std::move(name)) {}
    virtual ~NamedObject() { standard_->Release(); }
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        // These three must lead back to this object. If they were forwarded, a client asking for
        // IAccessible would be given the standard object and its name.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(id, object); // IEnumVARIANT, IOleWindow and the like
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member can no longer be read after delete this.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // Only a question about the box itself gets the name; any other child id goes to the standard
    // object. The caller owns the returned string and frees it.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return standard_->get_accName(child, name);
        if (!name)
            return E_POINTER;
        *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        // SysAllocStringLen returns null only when memory runs out. An empty name still gives a
        // valid, empty string.
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    // From here on each method passes its arguments and its result through unchanged, so value,
    // state, place and the rest stay those of the edit box.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // Does not touch name_, so get_accName goes on returning the name given to the constructor.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // An owned reference, held until the destructor runs.
    IAccessible* standard_;
    // A copy and not a pointer to the subclass's string: a client may still hold this object after
    // the box, and that string with it, is gone.
    std::wstring name_;
    // Starts at 1 for the creator, which has to call Release once it has handed the object on.
    LONG references_ = 1;
};

// The name's one subclass of an edit box; its data is the name, which it frees with the box.
constexpr UINT_PTR namedSubclass = 1;

LRESULT CALLBACK namedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR data) {
    const auto* name = reinterpret_cast<const std::wstring*>(data);
    switch (message) {
    case WM_GETOBJECT:
        // The object id is in the low 32 bits of lParam and is negative. OBJID_CLIENT, -4, may
        // arrive in 64 bits as 0x00000000FFFFFFFC; cut to a DWORD and read as a LONG it is -4
        // again, while comparing the full value would fail.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            void* standard = nullptr;
            // If no standard object can be made, the message falls through to the default
            // handling, and the box answers as it would without a name of its own.
            if (SUCCEEDED(CreateStdAccessibleObject(box, OBJID_CLIENT, __uuidof(IAccessible), &standard))) {
                auto* named = new NamedObject(static_cast<IAccessible*>(standard), *name);
                const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
                // LresultFromObject takes the references it needs, so the one from new is given up
                // here. Without this the object would never be freed.
                named->Release();
                return result;
            }
        }
        break;
    // The last message a window receives, so nothing asks for the name afterwards. The subclass is
    // removed before its string is deleted, and the message still goes on to the box's own
    // procedure.
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, namedBoxProc, namedSubclass);
        delete name;
        break;
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace

// An apartment of the thread's own, unless the thread is in one already (RPC_E_CHANGED_MODE), which serves
// as well.
BoxAnnotations::BoxAnnotations() : comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    // On failure services_ stays null, which the other methods test before each use.
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

BoxAnnotations::~BoxAnnotations() {
    // The service has to be released while COM is still running, hence before CoUninitialize.
    if (services_)
        services_->Release();
    // Balances only a successful start, which includes S_FALSE, COM already running in the same
    // mode. After RPC_E_CHANGED_MODE there is nothing to undo. It must run on the thread that ran
    // the constructor.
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
    // Handle, object id and child id together name the annotated object. describe and clear use
    // the same three, and clear would not find the property under others.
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
    // Lists the properties that makeLiveRegion and describe set. One set by a further method has
    // to be added here, or it would stay behind.
    const std::array<MSAAPROPID, 2> properties{PROPID_ACC_DESCRIPTION, liveSettingProperty};
    services_->ClearHwndProps(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties.data(),
                              static_cast<int>(properties.size()));
}

// The event carries no text: a listener fetches it from the box afterwards, so the new text must
// be in place before this call.
void BoxAnnotations::announce(HWND box) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, box, OBJID_CLIENT, CHILDID_SELF);
}

void BoxAnnotations::setName(HWND box, std::u16string_view name) {
    // On the heap because it must outlive this call. Once the subclass is installed it owns the
    // string, and namedBoxProc deletes it when the box is destroyed.
    auto* kept = new std::wstring(wide(name));
    // A window can be subclassed only from the thread that owns it. On failure no subclass holds
    // the string, so it is freed here and the box keeps its standard name.
    if (!SetWindowSubclass(box, namedBoxProc, namedSubclass, reinterpret_cast<DWORD_PTR>(kept)))
        delete kept;
}

} // namespace win32
