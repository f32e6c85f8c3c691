# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# radixel_options: what every compiled target of ours links, PRIVATE: C++20 and the
# warnings. They go on targets, never through add_compile_options, so imported
# targets and the code Qt generates beside ours keep their own flags.
add_library(radixel_options INTERFACE)
target_compile_features(radixel_options INTERFACE cxx_std_20)
target_compile_options(radixel_options INTERFACE
    "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra;-Wpedantic>")

# Debian's hardening, as this release's dpkg-buildflags gives it to packages with
# hardening=+all, on every build of ours, so that the build the suite tests and the
# benchmarks measure is the one the package ships: there dpkg-buildflags passes the
# same flags again, and `make deb` fails when the two builds' flags differ
# (scripts/build_flags.py). Releases differ here (trixie added -fstack-clash-protection
# and -fcf-protection), so the flags are read, never written down: what hardening=+all
# gives beyond hardening=-all. The sanitizer and fuzz builds leave them out, since
# glibc's checked copies would hide the copies from the sanitizers.
option(RADIXEL_HARDENING "Debian's hardening flags, from dpkg-buildflags" ON)
if(RADIXEL_HARDENING)
    find_program(RADIXEL_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT RADIXEL_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) gives the hardening flags: "
            "sh scripts/deps.sh build, or configure with -DRADIXEL_HARDENING=OFF")
    endif()
    # radixel_buildflags(<variable> <flags> <hardening>): dpkg-buildflags --get <flags>.
    function(radixel_buildflags variable flags hardening)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening}
                ${RADIXEL_DPKG_BUILDFLAGS} --get ${flags}
            OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(out UNIX_COMMAND "${out}")
        set(${variable} ${out} PARENT_SCOPE)
    endfunction()
    # radixel_hardening(<variable> <flags>): the words hardening=+all adds to <flags>.
    function(radixel_hardening variable flags)
        radixel_buildflags(all ${flags} +all)
        radixel_buildflags(none ${flags} -all)
        list(REMOVE_ITEM all ${none})
        set(${variable} ${all} PARENT_SCOPE)
    endfunction()
    radixel_hardening(hardening_compile CXXFLAGS)
    radixel_hardening(hardening_definitions CPPFLAGS)
    radixel_hardening(hardening_link LDFLAGS)
    target_compile_options(radixel_options INTERFACE ${hardening_compile})
    # glibc's fortified calls need the optimiser; Debug builds would only be warned.
    target_compile_options(radixel_options INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${hardening_definitions}>")
    target_link_options(radixel_options INTERFACE ${hardening_link})
    list(JOIN hardening_compile " " compile)
    list(JOIN hardening_definitions " " definitions)
    list(JOIN hardening_link " " link)
    message(STATUS "Hardening from dpkg-buildflags: ${compile} ${definitions} ${link}")
endif()
