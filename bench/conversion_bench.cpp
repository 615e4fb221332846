// The conversions next to the floor of the same work: Hex2D beside std::from_chars on the same inputs, and
// the rejection of a 1 MiB paste beside that of a 13-digit text.
#include "conversion.h"

#include <benchmark/benchmark.h>

#include <charconv>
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

std::vector<std::u16string> asUtf16(const std::vector<std::string>& texts) {
    std::vector<std::u16string> result;
    for (const std::string& text : texts)
        result.emplace_back(text.begin(), text.end());
    return result;
}

void Hex2D_typical(benchmark::State& state) {
    const std::vector<std::u16string> inputs = asUtf16(typicalInputs());
    for (auto _ : state)
        for (const std::u16string& num : inputs)
            benchmark::DoNotOptimize(conversion::Hex2D(num));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}
BENCHMARK(Hex2D_typical);

void from_chars_typical(benchmark::State& state) {
    const std::vector<std::string>& inputs = typicalInputs();
    for (auto _ : state)
        for (const std::string& text : inputs) {
            std::int64_t value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value, 16));
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}
BENCHMARK(from_chars_typical);

void rejectOverflow(benchmark::State& state, std::size_t length) {
    const std::u16string num(length, u'0');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(conversion::Hex2D(num));
        } catch (const conversion::ConversionError& e) {
            benchmark::DoNotOptimize(e.kind());
        }
    }
}
void Hex2D_reject_13_digits(benchmark::State& state) {
    rejectOverflow(state, 13);
}
void Hex2D_reject_1MiB(benchmark::State& state) {
    rejectOverflow(state, (1U << 20) / sizeof(char16_t));
}
BENCHMARK(Hex2D_reject_13_digits);
BENCHMARK(Hex2D_reject_1MiB);

void DecTOAsc_range(benchmark::State& state) {
    const conversion::CodePage page(949);
    for (auto _ : state)
        for (std::int32_t value = -8; value < 70000; value += 37)
            benchmark::DoNotOptimize(conversion::DecTOAsc(value, page));
    state.SetItemsProcessed(state.iterations() * (70008 / 37 + 1));
}
BENCHMARK(DecTOAsc_range);

void dec2bin_range(benchmark::State& state) {
    for (auto _ : state)
        for (std::int32_t value = -8; value < 2147000000; value += 1073741)
            benchmark::DoNotOptimize(conversion::dec2bin(value));
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(dec2bin_range);

} // namespace

BENCHMARK_MAIN();
