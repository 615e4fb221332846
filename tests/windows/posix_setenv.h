// POSIX setenv, which MinGW's C library lacks, over the C runtime's _putenv_s: the shared tests pin a
// locale with it for the iconv code page, which on Windows plays no part (the code page is the system's).
#pragma once

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name))
        return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}
