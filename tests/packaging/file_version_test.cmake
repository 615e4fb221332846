# The Windows files' version numbers, from versions as project() takes them: each component as written, so
# that a template which took the minor number's text ("08" of 1.08) where Windows and NSIS read a number
# shows here. Configures the version resource, the manifest and the installer's script into a scratch
# folder and reads the numbers back.
# Usage: cmake -DSOURCE_DIR=<source dir> -DWORK_DIR=<scratch folder> -P file_version_test.cmake
include(${SOURCE_DIR}/cmake/file_version.cmake)

# version | the four numbers
set(cases
    "1.00|1.0.0.0"
    "1.08|1.8.0.0"
    "2.10|2.10.0.0"
    "0.9|0.9.0.0"
    "1.2.3|1.2.3.0"
    "3.01.020.0004|3.1.20.4")

function(expect file pattern expected)
    file(READ ${file} text)
    if(NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "FAIL: ${PROJECT_VERSION}: ${file} has no ${pattern}")
    elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
        message(FATAL_ERROR
            "FAIL: ${PROJECT_VERSION}: ${file} reads \"${CMAKE_MATCH_1}\", not \"${expected}\"")
    endif()
endfunction()

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 PROJECT_VERSION)
    list(GET case 1 numbers)
    # As project() sets them: the text of each component.
    string(REPLACE "." ";" components ${PROJECT_VERSION})
    foreach(part MAJOR MINOR PATCH TWEAK)
        list(POP_FRONT components PROJECT_VERSION_${part})
    endforeach()
    string(REPLACE "." ";" expected ${numbers})
    list(GET expected 0 major)
    list(GET expected 1 minor)
    string(REPLACE "." ", " commas ${numbers})

    hexconv_file_version(${PROJECT_VERSION} HEXCONV_FILE_VERSION)
    set(out ${WORK_DIR}/${PROJECT_VERSION})
    configure_file(${SOURCE_DIR}/windows/hexconv.rc.in ${out}/hexconv.rc @ONLY)
    configure_file(${SOURCE_DIR}/windows/hexconv.manifest.in ${out}/hexconv.manifest @ONLY)
    configure_file(${SOURCE_DIR}/windows/installer.nsi.in ${out}/installer.nsi @ONLY)
    expect(${out}/hexconv.rc "\nFILEVERSION ([^\n]*)\n" "${commas}")
    expect(${out}/hexconv.rc "\nPRODUCTVERSION ([^\n]*)\n" "${commas}")
    expect(${out}/hexconv.rc "\"FileVersion\", \"([^\"]*)\"" "${PROJECT_VERSION}")
    expect(${out}/hexconv.manifest "<assemblyIdentity [^>]*version=\"([^\"]*)\"" "${numbers}")
    expect(${out}/installer.nsi "\nVIProductVersion \"([^\"]*)\"" "${numbers}")
    expect(${out}/installer.nsi "\nVIFileVersion \"([^\"]*)\"" "${numbers}")
    expect(${out}/installer.nsi "\"VersionMajor\" ([^\n]*)\n" "${major}")
    expect(${out}/installer.nsi "\"VersionMinor\" ([^\n]*)\n" "${minor}")
    message(STATUS "ok: ${PROJECT_VERSION} is ${numbers}")
endforeach()
