// Linked into every test binary: the code page is read once from the locale variables, and the tests expect
// the Korean one the program was made for, whatever the caller's locale. Set before main, so before Qt,
// fontconfig or the code page read them, and the same when a test binary is run directly.
#include <cstdlib>

namespace {

[[gnu::constructor]] void pinKoreanLocale() {
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    unsetenv("LANGUAGE");
}

} // namespace
