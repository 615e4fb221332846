# Read by cpack when it makes the Debian package (CPACK_PROJECT_CONFIG_FILE).
#
# A .deb built from this tree is maintained by whoever builds it: the project has no mailbox of its own, and
# Debian wants a name and a working address in the Maintainer field and in the changelog's signature. So the
# builder names themself as Debian's own tools (dch, dh_make, debuild) expect: DEBFULLNAME and DEBEMAIL,
# read at packaging time so that one build tree serves every builder.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(name "$ENV{DEBFULLNAME}")
set(address "$ENV{DEBEMAIL}")
if(name STREQUAL "" OR address STREQUAL "")
    message(FATAL_ERROR "hexconv: the package needs its maintainer's name and mail address; set them as for "
        "Debian's tools, e.g. DEBFULLNAME='Your Name' DEBEMAIL=you@example.org cpack -G DEB")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${name} <${address}>")

# The changelog carries the same signature, so it is written here rather than at build time. Its distribution
# is the release the package is built on, whose libraries its Depends name.
file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" HEXCONV_DISTRIBUTION "${codename}")
if(HEXCONV_DISTRIBUTION STREQUAL "")
    message(FATAL_ERROR "hexconv: /etc/os-release names no VERSION_CODENAME for the changelog's distribution")
endif()
set(doc_dir ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/hexconv-doc)
file(REMOVE_RECURSE ${doc_dir})
# rw-r--r-- as the installed files, whatever the umask; gzip keeps the mode.
configure_file(${CPACK_HEXCONV_CHANGELOG} ${doc_dir}/changelog @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND gzip -9n ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CPACK_INSTALLED_DIRECTORIES ${doc_dir} usr/share/doc/hexconv)
