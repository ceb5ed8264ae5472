# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --build <build> --target package` (or cpack in the build folder)
# makes kelvo-benchmark_<version>_<arch>.deb of the install rules in
# Install.cmake; dpkg-shlibdeps works out the libraries it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo-benchmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvo Benchmark project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "time the CPU, the FPU, 2D drawing and a disk, and compare the scores")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Until the project has a public home, its address is in the reserved
# .invalid domain, which never delivers mail (see docs/window-program.md, Install).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvo Benchmark developers <kelvo-benchmark@kelvo.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit's own texts (its dialogs' buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, wx3.2-i18n")
# The summary above is the package's one-line synopsis; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kelvo Benchmark times four devices of this machine - the CPU, the FPU, the 2D
drawing path and a disk partition - turns their rates into one score per test
and places this machine between the nearest better and worse devices of a
reference database. kelvo-cli runs the same tests from the command line.")

include(CPack)
