# Toolchain file of the fuzz preset: the clang that this Debian release ships as its own, whose version
# scripts/llvm-version knows.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/llvm-version
    OUTPUT_VARIABLE hexconv_llvm_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CMAKE_CXX_COMPILER clang++-${hexconv_llvm_version})
