# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The project's facts, each defined here once. The top-level CMakeLists.txt includes
# this file before project(); the shell scripts read the same values by running it:
#   cmake -P cmake/RadixelFacts.cmake   # prints NAME='value' lines for sh's eval
# debian/changelog carries the version and the date in its own format, and
# debian/control the Qt version; the debian_facts test compares them with these.

# The version: project(VERSION), the about box, the title picture, the man page, the
# metainfo's release.
set(RADIXEL_VERSION 1.01)
# The day of that release: the man page's header and the metainfo's release.
set(RADIXEL_RELEASE_DATE 2026-12-20)
# The author, named beside the version in the about box and on the title picture.
set(RADIXEL_AUTHOR "Velloran")
# The one application ID: desktop file, icon, AppStream file and the program's own.
set(RADIXEL_APP_ID org.radixel.Radixel)
# The oldest Qt the windows build with (Debian 12's); debian/control asks for it too.
set(RADIXEL_QT_MINIMUM 6.4)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(name IN ITEMS RADIXEL_VERSION RADIXEL_RELEASE_DATE RADIXEL_AUTHOR RADIXEL_APP_ID RADIXEL_QT_MINIMUM)
        if("${${name}}" MATCHES "'")
            message(FATAL_ERROR "${name} holds a single quote, which the shell form cannot carry")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}='${${name}}'")
    endforeach()
endif()
