// The code page's characters as glibc's iconv converts them; the system's code page is the locale's.
#include "conversion/conversion.h"

#include <array>
#include <iconv.h>
#include <string>

namespace conversion {

namespace {

constexpr char16_t replacementCharacter = u'\uFFFD';

class IconvHandle {
public:
    // glibc's iconv names a Windows code page "CP" and its number; for a number it does not know, the
    // handle is not valid.
    explicit IconvHandle(int codePage)
        : handle_(iconv_open("UTF-16LE", ("CP" + std::to_string(codePage)).c_str())) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Exactly one UTF-16 unit, or the replacement character. The flush matters for CP1258, whose converter
    // holds a base letter back in case a combining mark follows.
    char16_t convertByte(std::uint8_t code) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(code);
        std::array<unsigned char, 16> out{};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out.data());
        std::size_t inLeft = 1;
        std::size_t outLeft = out.size();
        if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return replacementCharacter;
        if (out.size() - outLeft != 2)
            return replacementCharacter;
        return static_cast<char16_t>(out[0] | (out[1] << 8));
    }

private:
    iconv_t handle_;
};

} // namespace

CodePage::CodePage(int number) {
    IconvHandle converter(number);
    for (std::size_t i = 0; i < 128; ++i) {
        const auto code = static_cast<std::uint8_t>(0x80 + i);
        upperHalf_[i] = converter.valid() ? converter.convertByte(code) : replacementCharacter;
    }
}

int CodePage::systemNumber() {
    static const int number = numberForEnvironment();
    return number;
}

} // namespace conversion
