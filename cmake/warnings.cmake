# Every target of ours compiles with the same strict warnings, as errors.
add_library(tbdm_warnings INTERFACE)
add_library(tbdatamerge::warnings ALIAS tbdm_warnings)
if(MSVC)
    target_compile_options(tbdm_warnings INTERFACE /W4 /WX /utf-8 /permissive-)
else()
    target_compile_options(tbdm_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
        -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
        -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 reports impossible overlaps inside std::string at -O3 (its bug 105329).
        target_compile_options(tbdm_warnings INTERFACE -Wno-restrict)
    endif()
endif()
