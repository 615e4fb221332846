# The compiler and linker flags of Debian's own packages, as dpkg-buildflags gives them with every hardening
# feature on, asked when the tree is configured so that each Debian release gets its own: its compiler's
# hardening options, the linker's relro and bind-now, and the file prefix map that keeps the checkout's path
# out of the program. Included before project(), as the flags' starting values (the release preset asks for
# it with HEXCONV_DEBIAN_BUILD_FLAGS); the build type's own flags still follow them.
find_program(HEXCONV_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(hexconv_dpkg_buildflags flag out)
    # Run in the source folder, which the prefix map then names ".".
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${HEXCONV_DPKG_BUILDFLAGS} --get ${flag}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

hexconv_dpkg_buildflags(CPPFLAGS cppflags)
hexconv_dpkg_buildflags(CXXFLAGS cxxflags)
hexconv_dpkg_buildflags(LDFLAGS ldflags)
set(CMAKE_CXX_FLAGS_INIT "${cxxflags} ${cppflags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ldflags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ldflags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ldflags}")
