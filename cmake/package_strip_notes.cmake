# Run by cpack on the staged files before it builds the package (CPACK_PRE_BUILD_SCRIPTS).
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_HEXCONV_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
