# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# radixel_options: what every compiled target of ours links, PRIVATE: C++20 and the
# warnings. They go on targets, never through add_compile_options, so imported
# targets and the code Qt generates beside ours keep their own flags.
add_library(radixel_options INTERFACE)
target_compile_features(radixel_options INTERFACE cxx_std_20)
target_compile_options(radixel_options INTERFACE
    "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra;-Wpedantic>")

# Debian's hardening (bookworm's dpkg-buildflags with hardening=+all) on every build of
# ours, so that the build the suite tests and the benchmarks measure is the one the
# package ships: there dpkg-buildflags passes the same flags again, and `make deb`
# fails when the two builds' flags differ (scripts/build_flags.py). PIE is the
# compiler's default on Debian. The sanitizer and fuzz builds leave it out, since
# glibc's checked copies would hide the copies from the sanitizers.
option(RADIXEL_HARDENING "Stack protector, fortified glibc calls, read-only relocations" ON)
if(RADIXEL_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    target_compile_options(radixel_options INTERFACE -fstack-protector-strong)
    # glibc's fortified calls need the optimiser; Debug builds would only be warned.
    target_compile_definitions(radixel_options INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>")
    target_link_options(radixel_options INTERFACE "LINKER:-z,relro" "LINKER:-z,now")
endif()
