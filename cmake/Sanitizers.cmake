# SPDX-License-Identifier: GPL-3.0-or-later
# Instrumented builds for CI's reliability checks (Makefile: sanitize, tsan, fuzz).
#   KELVO_SANITIZE=address,undefined  the whole test suite under ASan and UBSan
#   KELVO_SANITIZE=thread             the logic library's tests under TSan
#   KELVO_FUZZ=ON                     libFuzzer targets of the readers (clang only)
set(KELVO_SANITIZE "" CACHE STRING "Sanitizers for every target, as -fsanitize takes them")
option(KELVO_FUZZ "Build the fuzz targets in fuzz/ (needs clang)" OFF)

if(KELVO_SANITIZE)
    # A report must fail its test, never scroll past as a warning.
    set(kelvo_sanitize_flags -fsanitize=${KELVO_SANITIZE} -fno-sanitize-recover=all
                             -fno-omit-frame-pointer)
    add_compile_options(${kelvo_sanitize_flags})
    add_link_options(${kelvo_sanitize_flags})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis sees the sanitizers' checks as paths that skip
        # initialisation and warns inside libstdc++'s own optional and function.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

if(KELVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KELVO_FUZZ needs clang++ (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    # Every library gets the coverage hooks; only the fuzz targets link the
    # fuzzer's own main (fuzz/CMakeLists.txt).
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
