/*
 * Rethrows the captured exception so that the first matching handler picks the heading, the
 * encoding given to the decoder and whether the program ends.
 */
#include "main_window/error_description.h"

#include "conversion/conversion.h"
#include "main_window/text.h"

namespace main_window {

ErrorDescription describeError(const std::exception_ptr& error, Decoder decode) {
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const conversion::ConversionError& e) {
        return {u"런타임 오류 '" + ascii(std::to_string(e.number())) + u"':\n\n" +
                    decode(e.what(), TextEncoding::Utf8),
                false};
    } catch (const std::exception& e) {
        return {u"프로그램 오류:\n\n" + decode(e.what(), TextEncoding::System), true};
    } catch (...) {
        // A thrown value of unknown type offers no what() to decode, so the text is fixed.
        return {u"프로그램 오류:\n\n알 수 없는 오류", true};
    }
}

} // namespace main_window
