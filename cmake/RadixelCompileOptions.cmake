# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Compile options for the project's own targets. They go on targets, never through
# add_compile_options, so imported targets and the code Qt generates beside ours
# keep their own flags.

# radixel_warnings(<target>...): the warnings every compiled target of ours builds with.
function(radixel_warnings)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE
            "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra;-Wpedantic>")
        set_property(TARGET ${target} PROPERTY RADIXEL_WARNINGS ON)
    endforeach()
endfunction()

# radixel_optimize(<target>...): -O3 for code whose speed the exhaustive check and the
# benchmarks depend on. Only GCC and Clang take the flag, and only the optimised
# configurations get it: Debug and MinSizeRel keep their own levels.
function(radixel_optimize)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE
            "$<$<AND:$<CXX_COMPILER_ID:GNU,Clang,AppleClang>,$<CONFIG:Release,RelWithDebInfo>>:-O3>")
    endforeach()
endfunction()

# radixel_check_warnings(<directory>): stops the configuration when a target compiled
# in <directory> or below has not been given radixel_warnings(). Object libraries
# are left out: Qt makes them from generated sources.
function(radixel_check_warnings directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(warned ${target} RADIXEL_WARNINGS)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT warned)
            message(FATAL_ERROR "Target ${target} (${directory}) builds without the project's "
                "warnings: add radixel_warnings(${target}) after it.")
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        radixel_check_warnings(${subdirectory})
    endforeach()
endfunction()
