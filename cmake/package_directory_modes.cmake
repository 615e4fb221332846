# Run by cpack on the staged files before it builds the package (CPACK_PRE_BUILD_SCRIPTS): every folder of the
# package is rwxr-xr-x, as Debian's are, whatever the umask of whoever builds it; those that packaging itself
# makes (usr/, the documentation's) take that umask.
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
        file(CHMOD ${folder} DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
