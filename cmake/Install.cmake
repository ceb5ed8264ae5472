# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Kelvo Benchmark like a Linux application: the executables in bin/,
# the read-only reference databases in share/kelvo-benchmark/ (where
# platform/folders/program_folder.cpp looks for them, beside bin/), and the desktop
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
# The databases as the build merged them, contributed records included.
if(KELVO_MERGED_DATABASES)
    install(FILES ${KELVO_MERGED_DATABASES} DESTINATION ${KELVO_DATA_DIR})
endif()

install(FILES ${kelvo_linux}/kelvo-benchmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${kelvo_linux}/${KELVO_APP_ID}.metainfo.xml.in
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
# Debian's man pages are. The sources that CMake fills in end in .in.
set(kelvo_man_pages kelvo-benchmark)
if(TARGET kelvo-cli)
    list(APPEND kelvo_man_pages kelvo-cli)
endif()
set(kelvo_compressed_pages)
foreach(page IN LISTS kelvo_man_pages)
    set(page_file ${kelvo_generated}/${page}.1)
    configure_file(${kelvo_linux}/${page}.1.in ${page_file} @ONLY)
    add_custom_command(OUTPUT ${page_file}.gz
                       COMMAND gzip -9 -n -c ${page_file} > ${page_file}.gz
                       DEPENDS ${page_file}
                       COMMENT "Compressing the man page ${page}.1")
    list(APPEND kelvo_compressed_pages ${page_file}.gz)
endforeach()
add_custom_target(kelvo_man_pages ALL DEPENDS ${kelvo_compressed_pages})
install(FILES ${kelvo_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The metrics service and its timer, installed but not enabled: a machine
# joins the fleet's schedule when its administrator enables the timer.
if(TARGET kelvo-cli)
    set(KELVO_SYSTEMD_UNIT_DIR lib/systemd/system CACHE STRING
        "Where the systemd units are installed, below the prefix")
    # The service names kelvo-cli by the prefix the install goes to (a
    # package's /usr, a scratch prefix), known only when the install runs.
    set(service kelvo-cli-metrics.service)
    install(CODE "
        set(KELVO_CLI_PATH \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kelvo-cli\")
        configure_file(\"${kelvo_linux}/${service}.in\" \"${kelvo_generated}/units/${service}\" @ONLY)
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KELVO_SYSTEMD_UNIT_DIR}\"
             TYPE FILE FILES \"${kelvo_generated}/units/${service}\")")
    install(FILES ${kelvo_linux}/kelvo-cli-metrics.timer DESTINATION ${KELVO_SYSTEMD_UNIT_DIR})
endif()
# Debian's machine-readable form of the licence and the package's changelog,
# where packages keep them.
set(kelvo_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kelvo-benchmark)
configure_file(${kelvo_linux}/changelog.in ${kelvo_generated}/changelog @ONLY)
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
