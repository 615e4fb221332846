// Hex2D against the floor of the same work, std::from_chars base 16 into std::int64_t, on the same texts:
// typical typing, one text per length, and a full input box.
#include "conversion/conversion.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Typical typing: 1 to 12 digits, both cases, leading zeros.
const std::vector<std::string> typical = {
    "7",      "41",      "ff",       "FF",     "1a2",     "4142",         "fFfF",     "10000",
    "ABCDEF", "abcdef0", "7FFFFFFF", "0000ff", "deadbee", "00000000007F", "12345678", "0041",
};

// Up to 12 digits a text that converts; longer, zeros, which Hex2D rejects as too large: 32767 of them are
// what an input box holds at most.
std::vector<std::string> ofLength(const benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    if (length > 12)
        return {std::string(length, '0')};
    return {std::string("00007fffFFFF").substr(12 - length)};
}

void hex2D(benchmark::State& state, const std::vector<std::string>& texts) {
    std::vector<std::u16string> nums;
    nums.reserve(texts.size());
    for (const std::string& text : texts)
        nums.emplace_back(text.begin(), text.end()); // UTF-16, as an input box holds it
    for ([[maybe_unused]] auto _ : state)
        for (const std::u16string& num : nums) {
            try {
                benchmark::DoNotOptimize(conversion::Hex2D(num));
            } catch (const conversion::ConversionError& e) {
                benchmark::DoNotOptimize(e.kind());
            }
        }
}

void fromChars(benchmark::State& state, const std::vector<std::string>& texts) {
    for ([[maybe_unused]] auto _ : state)
        for (const std::string& text : texts) {
            std::int64_t value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value, 16));
            benchmark::DoNotOptimize(value);
        }
}

void Hex2D_typical(benchmark::State& state) {
    hex2D(state, typical);
}
void from_chars_typical(benchmark::State& state) {
    fromChars(state, typical);
}
void Hex2D_length(benchmark::State& state) {
    hex2D(state, ofLength(state));
}
void from_chars_length(benchmark::State& state) {
    fromChars(state, ofLength(state));
}

BENCHMARK(Hex2D_typical);
BENCHMARK(from_chars_typical);
BENCHMARK(Hex2D_length)->Arg(1)->Arg(4)->Arg(8)->Arg(12)->Arg(32767);
BENCHMARK(from_chars_length)->Arg(1)->Arg(4)->Arg(8)->Arg(12)->Arg(32767);

} // namespace

BENCHMARK_MAIN();
