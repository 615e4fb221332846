# The Debian package: `cpack -G DEB` in the build folder of the release preset, with DEBFULLNAME and DEBEMAIL
# naming its maintainer (see package_identity.cmake).
set(CPACK_PACKAGE_NAME hexconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${HEXCONV_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hexadecimal to characters and binary digits (Korean interface)")
# Debian shows the description as written, so its lines are wrapped here, within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small desktop utility with a Korean interface. One panel turns a
hexadecimal number into the characters whose codes are its bytes, low byte
first, through the locale's legacy code page (949 for Korean); the other shows
its binary digits, padded to at least sixteen.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Two builds of the same sources make the same package when SOURCE_DATE_EPOCH names the same date, as
# scripts/release sets it to the commit's: cpack dates every file and member with it, and rcc the program's
# resources. The folders' modes are fixed (package_directory_modes.cmake); the umask still gives the modes of
# the package's own three members, which dpkg ignores, and scripts/release runs cpack at 022.

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Depends holds only the libraries hexconv links, from dpkg-shlibdeps: the window draws every text of its own in
# its built-in font where no Korean font is installed. Recommended: Korean fonts, for the desktop's text beside
# the window's, the window's first choice first; Qt's Korean catalogue, without which only the toolkit's own
# texts (the report's button, the boxes' menu) are English; and Qt's Wayland plugin, without which the window
# opens on Wayland desktops through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk | fonts-nanum | fonts-unfonts-core, qt6-translations-l10n, qt6-wayland")

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_identity.cmake)
# strip leaves the compilers' notes in the program; Debian's packages drop them as dh_strip does.
find_program(HEXCONV_OBJCOPY objcopy REQUIRED)
set(CPACK_HEXCONV_OBJCOPY ${HEXCONV_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS
    ${CMAKE_CURRENT_LIST_DIR}/package_strip_notes.cmake ${CMAKE_CURRENT_LIST_DIR}/package_directory_modes.cmake)
set(CPACK_HEXCONV_CHANGELOG ${PROJECT_SOURCE_DIR}/resources/changelog.in)

include(CPack)
