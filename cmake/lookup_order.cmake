# The dynamic loader binds each symbol by walking one list of libraries, the executable's own in the order it
# names them, then theirs breadth first, and takes the first that defines it. A plain Qt program names Qt
# Widgets first, so each of the 12,600 symbols bound at start-up (most of them to Qt Core, Qt Gui, the C and
# C++ libraries, ICU and D-Bus) is first looked for in a dozen libraries that lack it: 169 k libraries
# tried, 9.6 M of hexconv's 75 M instructions to the window's map. With the libraries that Qt Widgets loads at
# exec anyway named first, in the order of how many symbols end in each (counted with LD_DEBUG=bindings on
# Debian 12's Qt 6.4), it is 112 k: 2.6 M instructions fewer, 2.3 % of the CPU time to the map. A name that is
# not among the dependencies of the Qt Widgets at hand is left out, so no library is loaded for its sake.
#
# A symbol that several of them define (the static data of an inline template, of which Qt Core, Qt Gui,
# Qt Widgets and Qt D-Bus each hold a copy) still resolves to one copy for the whole process, the first in
# the list.

if(CMAKE_SCRIPT_MODE_FILE)
    # Run as a script by hexconv_order_symbol_lookup: writes LIBRARY's runtime dependencies to OUTPUT.
    file(GET_RUNTIME_DEPENDENCIES LIBRARIES "${LIBRARY}" RESOLVED_DEPENDENCIES_VAR resolved)
    file(WRITE "${OUTPUT}" "${resolved}")
    return()
endif()

set(HEXCONV_LOOKUP_ORDER
    Qt6Core Qt6Gui stdc++ c icuuc dbus-1 X11 Qt6DBus systemd harfbuzz png16 freetype xcb Qt6Widgets fontconfig)

function(hexconv_order_symbol_lookup target)
    get_target_property(widgets Qt6::Widgets LOCATION)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_lookup_candidates.txt")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DLIBRARY=${widgets} -DOUTPUT=${output} -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        RESULT_VARIABLE failed)
    if(failed)
        message(WARNING "Could not read the dependencies of ${widgets}; ${target} keeps the usual lookup order")
        return()
    endif()
    file(READ "${output}" candidates)
    list(APPEND candidates "${widgets}")
    set(ordered "")
    foreach(name IN LISTS HEXCONV_LOOKUP_ORDER)
        foreach(path IN LISTS candidates)
            get_filename_component(file "${path}" NAME)
            string(FIND "${file}" "lib${name}.so" at)
            if(at EQUAL 0)
                list(APPEND ordered "${path}")
                break()
            endif()
        endforeach()
    endforeach()
    # Named even where the executable uses none of their symbols, which --as-needed would drop.
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed ${ordered} -Wl,--pop-state)
endfunction()
