#include "error_report.h"

#include "conversion.h"
#include "layout.h"
#include "wide.h"

#include <string>

namespace win32 {

ErrorReport describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const conversion::ConversionError& e) {
        return {L"런타임 오류 '" + std::to_wstring(e.number()) + L"':\n\n" + wideFrom(e.what(), CP_UTF8),
                false};
    } catch (const std::exception& e) {
        return {L"프로그램 오류:\n\n" + wideFrom(e.what(), CP_ACP), true};
    } catch (...) {
        return {L"프로그램 오류:\n\n알 수 없는 오류", true};
    }
}

bool reportError(HWND window, const std::exception_ptr& error) {
    const ErrorReport report = describeError(error);
    const std::wstring title = wide(main_window::layout::title);
    MessageBoxW(window, report.text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return report.endsProgram;
}

} // namespace win32
