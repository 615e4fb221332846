// Where the system has no code page of its own, the locale's name stands for it.
#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using conversion::CodePage;

namespace {

TEST(CodePageTest, LocaleNamesMapToTheirLanguagesCodePage) {
    struct Case {
        const char* locale;
        int expected;
    };
    // The suffix after the dot has no effect on the number: ru_RU.KOI8-R still expects 1251.
    // Territory, script and modifier can change it: zh_CN gives 936 but zh_TW and zh-Hant give
    // 950, and sr_RS gives 1251 but sr_RS@latin 1250. KO_kr checks that letter case is ignored.
    const Case cases[] = {
        {"ko_KR.UTF-8", 949},   {"ko", 949},     {"ja_JP.eucJP", 932},
        {"zh_CN.GB18030", 936}, {"zh_SG", 936},  {"zh", 936},
        {"zh_TW.UTF-8", 950},   {"zh_HK", 950},  {"zh_MO", 950},
        {"zh-Hant", 950},       {"th_TH", 874},  {"vi_VN", 1258},
        {"ru_RU.KOI8-R", 1251}, {"uk_UA", 1251}, {"sr_RS", 1251},
        {"sr_RS@latin", 1250},  {"uz_UZ", 1254}, {"uz_UZ@cyrillic", 1251},
        {"el_GR", 1253},        {"tr_TR", 1254}, {"he_IL", 1255},
        {"ar_EG", 1256},        {"fa_IR", 1256}, {"lt_LT", 1257},
        {"pl_PL", 1250},        {"cs_CZ", 1250}, {"en_US.UTF-8", 1252},
        {"de_DE@euro", 1252},   {"C", 1252},     {"C.UTF-8", 1252},
        {"POSIX", 1252},        {"", 1252},      {"KO_kr", 949},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(CodePage::numberForLocale(c.locale), c.expected);
    }
}

// LC_ALL overrides LC_CTYPE, which overrides LANG; a variable set but empty counts as unset.
TEST(CodePageTest, EnvironmentNamesTheLocaleInPosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        int expected;
    };
    // Each variable keeps its own language, so the number tells which one won: 949 for LC_ALL, 932
    // for LC_CTYPE, 1251 for LANG, 1252 when none counts.
    const Case cases[] = {
        {"ko_KR.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", 949},
        {"", "ja_JP.UTF-8", "ru_RU.UTF-8", 932},
        {nullptr, "ja_JP.UTF-8", "ru_RU.UTF-8", 932},
        {nullptr, "", "ru_RU.UTF-8", 1251},
        {nullptr, nullptr, "ru_RU.UTF-8", 1251},
        {nullptr, nullptr, "", 1252},
        {nullptr, nullptr, nullptr, 1252},
    };
    const char* const lcAll = std::getenv("LC_ALL");
    // Copied into a string because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::string pinned = lcAll ? lcAll : "";
    // Null removes the variable while "" sets it empty, so rows can test both states.
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // All three variables are written for every row, so nothing carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        set("LC_ALL", c.lcAll);
        set("LC_CTYPE", c.lcCtype);
        set("LANG", c.lang);
        EXPECT_EQ(CodePage::numberForEnvironment(), c.expected);
    }
    set("LC_ALL", pinned.c_str());
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
}

} // namespace
