// Differential fuzzer: the conversions and the button handler against plain second implementations of the
// same rules, in 128-bit arithmetic and sharing no code with the program. Any difference aborts.
#include "conversion/conversion.h"
#include "main_window/cmd_click.h"
#include "tests/support/array_slots.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Wide enough for the model to form a result beyond 64 bits and then compare it with the limits,
// instead of wrapping.
__extension__ using Wide = __int128;

enum class Error { None, Overflow, TypeMismatch };

// An error result leaves value at 0, so comparing two failures compares only their error kinds.
struct Hex2DResult {
    Error error = Error::None;
    std::int64_t value = 0; // an integer, not ten-thousandths
    bool operator==(const Hex2DResult&) const = default;
};

// Aborting, rather than throwing, means no catch block can swallow a difference, and the fuzzer
// records the input as a crash.
[[noreturn]] void mismatch(const char* what) {
    std::fprintf(stderr, "model mismatch: %s\n", what);
    std::abort();
}

// ---- The input decoder: short hex-heavy texts mostly, sometimes very long ones.

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    std::uint8_t byte() {
        // Reading past the end gives zeros, so an input of any size decodes. Even an empty one
        // still runs a check: selector 0, then an empty text for Hex2D.
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The array also holds the literal's terminating zero; the index is taken modulo 22 to leave it
// out.
constexpr char16_t hexAlphabet[] = u"0123456789abcdefABCDEF";
// Includes the direct neighbours of the accepted ranges ('/' and ':' around the digits, '@' and
// 'G', '`' and 'g' around the letters), an embedded zero, and digits and letters from outside
// ASCII that must not count as hexadecimal.
constexpr char16_t oddCharacters[] = {u' ',
                                      u'-',
                                      u'+',
                                      u'.',
                                      u',',
                                      u'G',
                                      u'g',
                                      u'x',
                                      u'X',
                                      u'&',
                                      u'h',
                                      u'H',
                                      u'\0',
                                      u'\t',
                                      u'가',
                                      u'\uFF10',
                                      u'\uFF21',
                                      u'\u0660',
                                      char16_t{0xD800},
                                      u'\uFFFD',
                                      u'/',
                                      u':',
                                      u'@',
                                      u'`',
                                      u'e',
                                      u'E'};

std::u16string makeText(Reader& in) {
    const std::uint8_t head = in.byte();
    // Most heads give 0 to 16 characters. Heads 0xE0 to 0xEF give 32760 to 32775, on both sides of
    // the 32767 limit, and higher ones up to 40000.
    std::size_t length = head % 17;
    if (head >= 0xF0)
        length = in.word() % 40001;
    else if (head >= 0xE0)
        length = 32760 + head % 16; // around the length limit
    // Characters from the input fill the right-hand end, which is read first; the rest is '0'.
    std::u16string text(length, u'0');
    for (std::size_t i = length; i > 0 && !in.empty(); --i) {
        // The 176 values below 0xB0 give each of the 22 hexadecimal characters eight times, so
        // most texts get far enough to test the arithmetic. Values from 0xF8 up take a whole
        // 16-bit unit from the input.
        const std::uint8_t c = in.byte();
        if (c < 0xB0)
            text[i - 1] = hexAlphabet[c % 22];
        else if (c < 0xF8)
            text[i - 1] = oddCharacters[c % std::size(oddCharacters)];
        else
            text[i - 1] = static_cast<char16_t>(in.word());
    }
    return text;
}

// ---- Models.

// One character's decimal piece: a letter A to F (either case) becomes "10" to "15", anything else stays.
std::u16string decimalPiece(char16_t character) {
    // A replaced piece begins with '1', which matches no letter, so the loop cannot replace it
    // twice. For example 'c' matches at letter 2 and becomes "12".
    std::u16string piece(1, character);
    for (int letter = 0; letter < 6; ++letter)
        if (piece[0] == u"ABCDEF"[letter] || piece[0] == u"abcdef"[letter])
            piece = u"1" + std::u16string(1, static_cast<char16_t>(u'0' + letter));
    return piece;
}

// Hexadecimal text to value, step by step: a 16-bit length, the trivial texts, the split whose counter steps
// one past the end, letters to their decimal pieces, and checked accumulation from the right in
// ten-thousandths within the signed 64-bit range.
Hex2DResult modelHex2D(const std::u16string& num) {
    constexpr Wide lowest = INT64_MIN;
    constexpr Wide highest = INT64_MAX;
    constexpr Wide unit = 10000;
    const std::size_t length = num.size();
    if (length > 32767)
        return {Error::Overflow};
    if (length == 0 || (length == 1 && num[0] == u'0'))
        return {};
    // Only a length of exactly 32767 gets here and fails. It must fail before the loop, so that
    // the error is overflow even when the text also holds a character that is no digit.
    if (length + 1 > 32767)
        return {Error::Overflow};

    Wide sum = 0;
    Wide multiplier = unit;
    for (std::size_t i = length; i >= 1; --i) {
        Wide pieceValue = 0;
        for (char16_t digit : decimalPiece(num[i - 1])) {
            if (digit < u'0' || digit > u'9')
                return {Error::TypeMismatch};
            pieceValue = pieceValue * 10 + (digit - u'0');
        }
        // Both factors count ten-thousandths, so one unit is divided out again; the division is
        // exact because the piece is a whole number.
        const Wide product = pieceValue * unit * multiplier / unit;
        if (product < lowest || product > highest)
            return {Error::Overflow};
        sum += product;
        if (sum < lowest || sum > highest)
            return {Error::Overflow};
        // The place is also advanced and checked after the leftmost character. It starts at 10000
        // and still fits after twelve steps, but not after the thirteenth, so thirteen zeros
        // overflow although their sum is 0.
        multiplier *= 16;
        if (multiplier < lowest || multiplier > highest)
            return {Error::Overflow};
    }
    // The sum is never negative and is a multiple of the unit, so neither a lower limit nor
    // rounding is needed. "7FFFFFFF" passes and "80000000" overflows.
    if (sum / unit > 2147483647)
        return {Error::Overflow};
    return {Error::None, static_cast<std::int64_t>(sum / unit)};
}

// Windows-1252 from its chart: 0x80 to 0x9F by table (0 for its five holes), Latin-1 above.
char16_t modelWestern(unsigned byte) {
    constexpr char16_t upper[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (byte < 0x80 || byte >= 0xA0)
        return static_cast<char16_t>(byte);
    // A zero in the table marks a hole, so byte 0x80 gives U+20AC and 0x81 gives U+FFFD.
    return upper[byte - 0x80] ? upper[byte - 0x80] : u'\uFFFD';
}

// Code page 949: every byte from 0x80 up only begins a two-byte character.
char16_t modelKorean(unsigned byte) {
    return byte < 0x80 ? static_cast<char16_t>(byte) : u'\uFFFD';
}

template <typename AnsiChar> std::u16string modelDecTOAsc(std::int32_t value, AnsiChar ansiChar) {
    char hex[16];
    // The count of hexadecimal digits selects the case below. The cast makes a negative value
    // print as eight digits, which lands in the default case with an empty result.
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(value));
    const std::string h = hex;
    const auto byteAt = [&](std::size_t at) {
        return static_cast<unsigned>(std::stoul(h.substr(at, 2), nullptr, 16));
    };
    switch (h.size()) {
    case 4:
        // The low byte comes first: 0xB0A1 gives the character of 0xA1, then that of 0xB0. With
        // three digits, as in 0x1F4, the low byte starts at position 1.
        return {ansiChar(byteAt(2)), ansiChar(byteAt(0))};
    case 3:
        return {ansiChar(byteAt(1)), u' '};
    case 2:
        return {ansiChar(byteAt(0)), u' '};
    case 1:
        return u"  ";
    default:
        return {};
    }
}

std::u16string modelDec2bin(std::int32_t mynum) {
    std::u16string s;
    std::int16_t i = 0;
    // The test follows the body, so zero and negative values still give one bit. For 5 the loop
    // stops at 8 > 5 with "101", which is then padded to 16 digits. Inside the body i is at most
    // 30, so the power fits the 32-bit cast.
    do {
        const std::int64_t p = std::int64_t{1} << i;
        s.insert(s.begin(), (mynum & static_cast<std::int32_t>(p)) == p ? u'1' : u'0');
        ++i;
    } while (!((std::int64_t{1} << i) > mynum));
    while (s.size() < 16)
        s.insert(s.begin(), u'0');
    return s;
}

// ---- Comparisons.

Error errorOf(const conversion::ConversionError& e) {
    return e.kind() == conversion::ConversionError::Kind::Overflow ? Error::Overflow : Error::TypeMismatch;
}

Hex2DResult programHex2D(const std::u16string& num) {
    try {
        const conversion::CurrencyValue value = conversion::Hex2D(num);
        // Checked before the division below, which would drop a fraction and let a wrong result
        // compare equal.
        if (value.tenThousandths() % 10000 != 0)
            mismatch("Hex2D returned a fraction");
        return {Error::None, value.tenThousandths() / 10000};
    } catch (const conversion::ConversionError& e) {
        return {errorOf(e)};
    }
}

void checkHex2D(const std::u16string& text) {
    if (programHex2D(text) != modelHex2D(text))
        mismatch("Hex2D");
}

void checkRenderings(std::int32_t value) {
    // Each page's table is built once, on the first call. The explicit numbers keep these two
    // checks independent of the locale.
    static const conversion::CodePage western(1252);
    static const conversion::CodePage korean(949);
    if (conversion::DecTOAsc(value, western) != modelDecTOAsc(value, modelWestern))
        mismatch("DecTOAsc, code page 1252");
    if (conversion::DecTOAsc(value, korean) != modelDecTOAsc(value, modelKorean))
        mismatch("DecTOAsc, code page 949");
    if (conversion::dec2bin(value) != modelDec2bin(value))
        mismatch("dec2bin");
}

// The four boxes: show writes the output box after a successful conversion only; clear empties a panel.
// The process runs under a Korean locale (see LLVMFuzzerInitialize), so its characters are code page 949's.
std::optional<Error> modelClick(std::int16_t index, std::array<std::u16string, 4>& boxes) {
    // Odd indexes clear their own box and the input box before it; even ones convert their box
    // into the next. Any other index changes nothing and reports no error.
    if (index == 1 || index == 3) {
        boxes[static_cast<std::size_t>(index - 1)].clear();
        boxes[static_cast<std::size_t>(index)].clear();
        return {};
    }
    if (index != 0 && index != 2)
        return {};
    const Hex2DResult r = modelHex2D(boxes[static_cast<std::size_t>(index)]);
    // Returning here leaves the output box with its earlier text, which the comparison in
    // checkClicks then expects of the program too.
    if (r.error != Error::None)
        return r.error;
    const auto n = static_cast<std::int32_t>(r.value);
    boxes[static_cast<std::size_t>(index + 1)] = index == 0 ? modelDecTOAsc(n, modelKorean) : modelDec2bin(n);
    return {};
}

void checkClicks(Reader& in) {
    test_support::ArraySlots program;
    std::array<std::u16string, 4> model;
    // The boxes keep their contents from step to step, so a conversion can meet text left by
    // earlier clicks.
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        const std::uint8_t op = in.byte();
        if (op & 0x80) { // type into an input box
            const std::size_t box = (op & 1U) != 0 ? 2 : 0;
            program.texts[box] = model[box] = makeText(in);
            continue;
        }
        // Remainders 0 to 5 give the indexes -1 to 4, the four valid ones and a neighbour on each
        // side; remainder 6 takes an arbitrary 16-bit index from the input.
        const auto index =
            static_cast<std::int16_t>(op % 7 == 6 ? static_cast<std::int16_t>(in.word()) : op % 7 - 1);
        std::optional<Error> programError;
        try {
            main_window::cmd_Click(index, program);
        } catch (const conversion::ConversionError& e) {
            programError = errorOf(e);
        }
        // modelClick updates the model's boxes, so it has to stand to the left of the comparison
        // of the texts. They are compared after an error as well, which catches a partly written
        // box.
        if (programError != modelClick(index, model) || program.texts != model)
            mismatch("cmd_Click");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Must come before the first use of the system's code page, whose number is chosen once and
    // then kept. LC_ALL is consulted first, so it overrides whatever else the environment sets.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    if (conversion::CodePage::systemNumber() != 949)
        mismatch("the process's code page is not 949");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    switch (in.byte() % 4) {
    case 0:
        checkHex2D(makeText(in));
        break;
    case 1:
    case 2:
        // The cast to unsigned keeps the shift from moving a bit into an int's sign; the final
        // cast lets negative values occur as well.
        checkRenderings(static_cast<std::int32_t>(static_cast<std::uint32_t>(in.word()) << 16 | in.word()));
        break;
    default:
        checkClicks(in);
        break;
    }
    return 0;
}
