# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME hexconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The hexconv developers")
set(CPACK_PACKAGE_CONTACT "The hexconv developers <hexconv@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hexadecimal to characters and binary digits (Korean interface)")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop utility with a Korean interface. One panel turns a \
hexadecimal number into the characters whose codes are its bytes, low byte first, through the locale's \
legacy code page (949 for Korean); the other shows its binary digits, padded to at least sixteen.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a fixed-pitch Korean font the captions fall back to whatever font has Hangul, or to boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum | fonts-nanum-coding")

include(CPack)
