// The rules from a locale's name to the code page Windows gives that language: on Linux the locale stands
// for the system's choice of a legacy code page.
#include "conversion/conversion.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace conversion {

namespace {

struct LocaleParts {
    std::string language;  // lower case, "ko"
    std::string territory; // lower case, "kr"
    std::string script;    // lower case, from "@latin" or a four-letter subtag such as "Hant"
};

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// "ll[_TT][.codeset][@modifier]" as glibc writes it; a BCP 47 style "zh-Hant-TW" is read the same way.
LocaleParts splitLocale(std::string_view name) {
    LocaleParts parts;
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        parts.script = lowered(name.substr(at + 1));
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    std::size_t start = 0;
    for (int field = 0; start <= name.size(); ++field) {
        const auto end = std::min(name.find_first_of("_-", start), name.size());
        const std::string_view subtag = name.substr(start, end - start);
        if (field == 0)
            parts.language = lowered(subtag);
        else if (subtag.size() == 4)
            parts.script = lowered(subtag);
        else if (!subtag.empty())
            parts.territory = lowered(subtag);
        start = end + 1;
    }
    return parts;
}

bool isOneOf(const std::string& value, std::initializer_list<std::string_view> candidates) {
    for (std::string_view candidate : candidates)
        if (value == candidate)
            return true;
    return false;
}

int chineseCodePage(const LocaleParts& parts) {
    const bool traditional =
        parts.script == "hant" || (parts.script != "hans" && isOneOf(parts.territory, {"tw", "hk", "mo"}));
    return traditional ? 950 : 936;
}

int cyrillicOrLatin(const LocaleParts& parts, int latinPage, int cyrillicPage, bool cyrillicByDefault) {
    if (isOneOf(parts.script, {"latin", "latn"}))
        return latinPage;
    if (isOneOf(parts.script, {"cyrillic", "cyrl"}))
        return cyrillicPage;
    return cyrillicByDefault ? cyrillicPage : latinPage;
}

struct LanguagePage {
    std::initializer_list<std::string_view> languages;
    int number;
};

// Languages whose code page does not depend on territory or script.
const LanguagePage languagePages[] = {
    {{"ko"}, 949},
    {{"ja"}, 932},
    {{"th"}, 874},
    {{"vi"}, 1258},
    {{"ru", "uk", "be", "bg", "mk", "ky", "tt", "tg", "mn", "ba"}, 1251},
    {{"el"}, 1253},
    {{"tr", "az"}, 1254},
    {{"he", "yi"}, 1255},
    {{"ar", "fa", "ur", "ug", "ku", "sd"}, 1256},
    {{"et", "lt", "lv"}, 1257},
    {{"cs", "pl", "hu", "sk", "sl", "hr", "ro", "sq", "bs", "tk"}, 1250},
};

} // namespace

int CodePage::numberForLocale(std::string_view localeName) {
    const LocaleParts parts = splitLocale(localeName);
    if (parts.language == "zh")
        return chineseCodePage(parts);
    // glibc writes Serbian in Cyrillic unless the locale says @latin; Uzbek the other way round.
    if (parts.language == "sr")
        return cyrillicOrLatin(parts, 1250, 1251, true);
    if (parts.language == "uz")
        return cyrillicOrLatin(parts, 1254, 1251, false);
    for (const LanguagePage& entry : languagePages)
        if (isOneOf(parts.language, entry.languages))
            return entry.number;
    return 1252;
}

int CodePage::numberForEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return numberForLocale(value);
    }
    return numberForLocale("");
}

} // namespace conversion
