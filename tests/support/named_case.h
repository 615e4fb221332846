// Rows of GoogleTest parameter tables that carry their own name: the name becomes the test's name, and a
// failure prints it in place of the row's bytes. A test file brings PrintTo into its namespace with
// `using test_support::PrintTo;` so that GoogleTest finds it for the rows declared there (clang-tidy does
// not see that use, hence the NOLINT there).
#pragma once

#include <concepts>
#include <ostream>
#include <string>

namespace test_support {

template <typename Case>
concept NamedCase = requires(const Case& row) {
    { row.name } -> std::convertible_to<const char*>;
};

template <NamedCase Case> void PrintTo(const Case& row, std::ostream* os) {
    *os << row.name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace test_support
