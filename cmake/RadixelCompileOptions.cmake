# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# radixel_options: what every compiled target of ours links, PRIVATE: C++20 and the
# warnings. They go on targets, never through add_compile_options, so imported
# targets and the code Qt generates beside ours keep their own flags.
add_library(radixel_options INTERFACE)
target_compile_features(radixel_options INTERFACE cxx_std_20)
target_compile_options(radixel_options INTERFACE
    "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra;-Wpedantic>")
