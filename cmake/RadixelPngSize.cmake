# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The one reader of a PNG's size, for the build and the install check alike:
#   include(cmake/RadixelPngSize.cmake)
#   radixel_png_size(FILE WIDTH_VAR HEIGHT_VAR)
#   cmake -DPNG=FILE -P cmake/RadixelPngSize.cmake   # prints WIDTHxHEIGHT
# A PNG's width and height are the big-endian words at bytes 16 and 20, after the
# signature and the IHDR chunk's length and type.
function(radixel_png_size file width_var height_var)
    file(READ "${file}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 24 8 chunk_type)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk_type STREQUAL "49484452")
        message(FATAL_ERROR "${file} is no PNG")
    endif()
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    set(${width_var} ${width} PARENT_SCOPE)
    set(${height_var} ${height} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    radixel_png_size("${PNG}" width height)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${width}x${height}")
endif()
