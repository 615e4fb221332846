// The texts of the top-level error report, and whether the program ends after it.
#include "conversion/conversion.h"
#include "windows/error_report.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using conversion::ConversionError;

namespace {

TEST(ErrorReportTest, ConversionErrorsGoOnOtherErrorsEnd) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::wstring text;
        bool endsProgram;
    };
    // Whatever the C++ library calls it: the report shows the exception's own what(), in ASCII here.
    const std::string outOfMemory = std::bad_alloc().what();
    const Case cases[] = {
        {"TypeMismatch", [] { throw ConversionError(ConversionError::Kind::TypeMismatch); },
         L"런타임 오류 '13':\n\n형식이 일치하지 않습니다.", false},
        {"Overflow", [] { throw ConversionError(ConversionError::Kind::Overflow); },
         L"런타임 오류 '6':\n\n오버플로", false},
        {"StandardException", [] { throw std::runtime_error("broken"); }, L"프로그램 오류:\n\nbroken", true},
        {"OutOfMemory", [] { throw std::bad_alloc(); },
         L"프로그램 오류:\n\n" + std::wstring(outOfMemory.begin(), outOfMemory.end()), true},
        // What the C++ library says is in the ANSI code page, 949 here.
        {"AnsiDescription", [] { throw std::runtime_error("\xB0\xA1"); }, L"프로그램 오류:\n\n가", true},
        {"NoException", [] { throw 42; }, L"프로그램 오류:\n\n알 수 없는 오류", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::exception_ptr error;
        try {
            c.raise();
        } catch (...) {
            error = std::current_exception();
        }
        const win32::ErrorReport report = win32::describeError(error);
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(report.endsProgram, c.endsProgram);
    }
}

} // namespace
