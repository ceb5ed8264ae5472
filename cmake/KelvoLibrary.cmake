# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder builds a small static library from its own sources. Files ending
# in _ui.cpp hold window code and are built into the window program instead
# (app/CMakeLists.txt), so the benchmark logic never depends on the toolkit.
function(kelvo_logic_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_ui\\.cpp$")
    foreach(skip IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${skip})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
