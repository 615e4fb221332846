// The conversions behind the two panels: hexadecimal text to a value, and a value to characters or to
// binary digits. Plain C++ with no toolkit, so that tests, benchmarks and fuzzers use it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace conversion {

// A text of this many characters or more overflows on its length alone, whatever its characters: the
// conversion counts lengths in 16-bit signed integers, and at 32767 already the step past the last
// character leaves their range. So an input box need keep no more.
inline constexpr std::size_t overflowingLength = 32767;

// The one error type of the conversions. Its numbers and texts are the ones the error report shows.
class ConversionError : public std::exception {
public:
    enum class Kind { Overflow, TypeMismatch };

    explicit ConversionError(Kind kind) noexcept : kind_(kind) {}

    Kind kind() const noexcept { return kind_; }
    int number() const noexcept;                // 6 for overflow, 13 for type mismatch
    const char* what() const noexcept override; // Korean description, UTF-8

private:
    Kind kind_;
};

// A fixed-point number counting ten-thousandths in a signed 64-bit integer. Every operation is exact or
// raises the overflow error; nothing wraps around.
class CurrencyValue {
public:
    static constexpr std::int64_t scale = 10000;

    constexpr CurrencyValue() noexcept = default;
    explicit constexpr CurrencyValue(std::int32_t integer) noexcept : tenThousandths_(integer * scale) {}

    static constexpr CurrencyValue fromTenThousandths(std::int64_t count) noexcept {
        CurrencyValue value;
        value.tenThousandths_ = count;
        return value;
    }
    constexpr std::int64_t tenThousandths() const noexcept { return tenThousandths_; }

    CurrencyValue operator+(const CurrencyValue& other) const;
    CurrencyValue operator*(std::int16_t factor) const;
    // Rounds the exact product to the nearest ten-thousandth, halves to even.
    CurrencyValue operator*(const CurrencyValue& other) const;

    // Rounds to the nearest integer, halves to even; outside the 32-bit range raises the overflow error.
    std::int32_t toInt32() const;

    friend constexpr bool operator==(const CurrencyValue&, const CurrencyValue&) noexcept = default;

private:
    std::int64_t tenThousandths_ = 0;
};

// The legacy single- or double-byte code page through which a byte becomes a character, identified by its
// Windows number (949 for Korean). On Linux the locale stands for the system's choice.
class CodePage {
public:
    // Unknown numbers behave like a code page that maps only ASCII.
    explicit CodePage(int number);

    // The code page Windows gives the language of a locale name such as "ko_KR.UTF-8" or "sr_RS@latin";
    // "C", "POSIX" and "" give 1252.
    static int numberForLocale(std::string_view localeName);
    // The code page of the locale as the environment names it now: LC_ALL, LC_CTYPE or LANG, whichever is
    // first set and not empty.
    static int numberForEnvironment();

    // The system's code page, chosen once per process: on Windows its ANSI code page, elsewhere
    // numberForEnvironment().
    static const CodePage& system();
    // The number of system(), without building its character table.
    static int systemNumber();

    // The character of one byte. A byte the code page does not map to a character of its own (a lead byte of
    // a double-byte page, or a hole) gives U+FFFD, so the result is always exactly one character.
    char16_t ansiChar(std::uint8_t code) const noexcept;

private:
    char16_t upperHalf_[128]; // bytes 0x80 to 0xFF; below that every code page is ASCII
};

CurrencyValue Hex2D(const std::u16string& num);

std::u16string DecTOAsc(const std::int32_t& Decvalue);
std::u16string DecTOAsc(const std::int32_t& Decvalue, const CodePage& codePage);

std::u16string dec2bin(const std::int32_t& mynum);

} // namespace conversion
