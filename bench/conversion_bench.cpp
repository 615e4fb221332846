// The conversions next to the floor of the same work: Hex2D beside std::from_chars base 16 into
// std::int64_t on the same texts, typical ones and per text length; the rejections of texts too long to
// convert; and the renderings over ranges of values.
#include "conversion/conversion.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Typical typing: 1 to 12 digits, both cases, leading zeros.
const std::vector<std::string>& typicalInputs() {
    static const std::vector<std::string> inputs = {
        "7",      "41",      "ff",       "FF",     "1a2",     "4142",         "fFfF",     "10000",
        "ABCDEF", "abcdef0", "7FFFFFFF", "0000ff", "deadbee", "00000000007F", "12345678", "0041",
    };
    return inputs;
}

// One text per length that converts: the largest 32-bit value padded with zeros, cut to the length.
std::string acceptedText(std::size_t length) {
    const std::string digits = "00007fffFFFF";
    return length >= 8 ? digits.substr(digits.size() - length) : std::string("7fFf7fFf").substr(0, length);
}

std::u16string asUtf16(const std::string& text) {
    return {text.begin(), text.end()};
}
std::vector<std::u16string> asUtf16(const std::vector<std::string>& texts) {
    std::vector<std::u16string> result;
    result.reserve(texts.size());
    for (const std::string& text : texts)
        result.push_back(asUtf16(text));
    return result;
}

void fromChars(const std::string& text) {
    std::int64_t value = 0;
    benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value, 16));
    benchmark::DoNotOptimize(value);
}

// ---- The typical inputs, each benchmark one pass over all 16.

void setItems(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

void Hex2D_typical(benchmark::State& state) {
    const std::vector<std::u16string> inputs = asUtf16(typicalInputs());
    for ([[maybe_unused]] auto _ : state)
        for (const std::u16string& num : inputs)
            benchmark::DoNotOptimize(conversion::Hex2D(num));
    setItems(state, inputs.size());
}
BENCHMARK(Hex2D_typical);

void from_chars_typical(benchmark::State& state) {
    const std::vector<std::string>& inputs = typicalInputs();
    for ([[maybe_unused]] auto _ : state)
        for (const std::string& text : inputs)
            fromChars(text);
    setItems(state, inputs.size());
}
BENCHMARK(from_chars_typical);

// ---- One text of each length, the argument. Up to 12 characters the text converts.

void Hex2D_length(benchmark::State& state) {
    const std::u16string num = asUtf16(acceptedText(static_cast<std::size_t>(state.range(0))));
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(conversion::Hex2D(num));
}
void from_chars_length(benchmark::State& state) {
    const std::string text = acceptedText(static_cast<std::size_t>(state.range(0)));
    for ([[maybe_unused]] auto _ : state)
        fromChars(text);
}
BENCHMARK(Hex2D_length)->Arg(1)->Arg(4)->Arg(8)->Arg(12);
BENCHMARK(from_chars_length)->Arg(1)->Arg(4)->Arg(8)->Arg(12);

// From 13 characters on Hex2D rejects (zeros: the overflow error): 32766 is the longest text that reaches
// the walk, 32767 what an input box keeps of a larger paste, and the paste itself fails on its length.
constexpr std::int64_t oneMiB = (1 << 20) / static_cast<std::int64_t>(sizeof(char16_t));

void Hex2D_reject(benchmark::State& state) {
    const std::u16string num(static_cast<std::size_t>(state.range(0)), u'0');
    for ([[maybe_unused]] auto _ : state) {
        try {
            benchmark::DoNotOptimize(conversion::Hex2D(num));
        } catch (const conversion::ConversionError& e) {
            benchmark::DoNotOptimize(e.kind());
        }
    }
}
BENCHMARK(Hex2D_reject)->Arg(13)->Arg(32766)->Arg(32767)->Arg(oneMiB);

// ---- The renderings over ranges of values.

void DecTOAsc_range(benchmark::State& state) {
    const conversion::CodePage page(949);
    for ([[maybe_unused]] auto _ : state)
        for (std::int32_t value = -8; value < 70000; value += 37)
            benchmark::DoNotOptimize(conversion::DecTOAsc(value, page));
    state.SetItemsProcessed(state.iterations() * (70008 / 37 + 1));
}
BENCHMARK(DecTOAsc_range);

void dec2bin_range(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state)
        for (std::int32_t value = -8; value < 2147000000; value += 1073741)
            benchmark::DoNotOptimize(conversion::dec2bin(value));
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(dec2bin_range);

} // namespace

BENCHMARK_MAIN();
