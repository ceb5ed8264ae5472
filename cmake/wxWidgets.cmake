# SPDX-License-Identifier: GPL-3.0-or-later
# CMake 3.25's FindwxWidgets offers variables, not a target: wrap them.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
execute_process(COMMAND ${wxWidgets_CONFIG_EXECUTABLE} --selected-config
                OUTPUT_VARIABLE kelvo_wx_config OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT kelvo_wx_config MATCHES "gtk3")
    message(FATAL_ERROR "Kelvo Benchmark needs wxWidgets built for GTK3; found '${kelvo_wx_config}'. "
                        "Install libwxgtk3.2-dev (scripts/install-deps.sh).")
endif()
add_library(kelvo_wx INTERFACE)
target_include_directories(kelvo_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kelvo_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kelvo_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kelvo_wx INTERFACE ${wxWidgets_LIBRARIES})
