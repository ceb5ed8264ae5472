# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Kelvo Benchmark like a Linux application: the executables in bin/,
# the read-only reference databases in share/kelvo-benchmark/ (where
# platform/program_folder.cpp looks for them, beside bin/), and the desktop
# entry, icons, AppStream metainfo and man pages where desktops find them.
include(GNUInstallDirs)

set(KELVO_APP_ID org.kelvo.benchmark)
set(KELVO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvo-benchmark)
set(kelvo_linux ${PROJECT_SOURCE_DIR}/res/linux)
set(kelvo_generated ${CMAKE_BINARY_DIR}/linux)

foreach(program kelvo-benchmark kelvo-cli)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

# The folder is installed even while it holds no database: its presence is
# what tells the program that it runs from an install.
install(DIRECTORY DESTINATION ${KELVO_DATA_DIR})
file(GLOB kelvo_databases CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/databases/*.kvr)
if(kelvo_databases)
    install(FILES ${kelvo_databases} DESTINATION ${KELVO_DATA_DIR})
endif()

install(FILES ${kelvo_linux}/kelvo-benchmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${kelvo_linux}/${KELVO_APP_ID}.metainfo.xml
               ${kelvo_generated}/${KELVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${kelvo_generated}/${KELVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

file(GLOB kelvo_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/pictures/icon-*.png)
foreach(icon IN LISTS kelvo_icons)
    string(REGEX REPLACE ".*/icon-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} RENAME kelvo-benchmark.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/res/icons/kelvo-benchmark.svg)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/kelvo-benchmark.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# Man pages carry the project's version and are installed compressed, as
# Debian's man pages are.
set(kelvo_man_pages kelvo-benchmark)
if(TARGET kelvo-cli)
    list(APPEND kelvo_man_pages kelvo-cli)
endif()
set(kelvo_compressed_pages)
foreach(page IN LISTS kelvo_man_pages)
    set(page_file ${kelvo_generated}/${page}.1)
    configure_file(${kelvo_linux}/${page}.1 ${page_file} @ONLY)
    add_custom_command(OUTPUT ${page_file}.gz
                       COMMAND gzip -9 -n -c ${page_file} > ${page_file}.gz
                       DEPENDS ${page_file}
                       COMMENT "Compressing the man page ${page}.1")
    list(APPEND kelvo_compressed_pages ${page_file}.gz)
endforeach()
add_custom_target(kelvo_man_pages ALL DEPENDS ${kelvo_compressed_pages})
install(FILES ${kelvo_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's machine-readable form of the licence and the package's changelog,
# where packages keep them.
set(kelvo_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kelvo-benchmark)
configure_file(${kelvo_linux}/changelog ${kelvo_generated}/changelog @ONLY)
add_custom_command(OUTPUT ${kelvo_generated}/changelog.gz
                   COMMAND gzip -9 -n -c ${kelvo_generated}/changelog > ${kelvo_generated}/changelog.gz
                   DEPENDS ${kelvo_generated}/changelog
                   COMMENT "Compressing the package's changelog")
add_custom_target(kelvo_changelog ALL DEPENDS ${kelvo_generated}/changelog.gz)
install(FILES ${kelvo_linux}/copyright ${kelvo_generated}/changelog.gz DESTINATION ${kelvo_doc_dir})

if(BUILD_TESTING)
    # Installs into a scratch prefix and checks the layout and the desktop files there.
    add_test(NAME install
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR}
                     ${KELVO_APP_ID})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
