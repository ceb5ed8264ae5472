# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every
# build that is not instrumented: the programs, the package made of them and
# the benchmarks that time their kernels. scripts/check-hardening.sh checks
# the result with hardening-check and lintian.
option(KELVO_HARDENING "Build with Debian's hardening flags" ON)

if(KELVO_HARDENING AND NOT KELVO_SANITIZE AND NOT KELVO_FUZZ)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
    # The checked functions need the optimiser; a Debug build goes without them.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
