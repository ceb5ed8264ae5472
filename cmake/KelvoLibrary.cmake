# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder builds a small static library from the sources it lists. Files
# ending in _ui.cpp hold window code and are built into the window program
# instead (app/CMakeLists.txt), so the benchmark logic never depends on the
# toolkit.
function(kelvo_logic_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
