#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""The code-generating flags of a build's compile and link lines.

  build_flags.py BUILD_DIR                   prints them for the program's own sources
  build_flags.py TESTED_DIR PACKAGE_DIR      fails unless the package's build compiles
                                             and links each of them as the tested one

Read from BUILD_DIR/compile_commands.json and the program's link line. Left out:
what does not change the code (warnings, include folders, the file names, the
dependency files, the path maps of reproducible builds); of repeated flags the last
one counts, as for the compiler (-O3 after -O2 is -O3).
"""
import json
import pathlib
import shlex
import sys

# Flags followed by a separate argument that names a file or folder.
WITH_PATH = {"-o", "-c", "-MF", "-MT", "-MQ", "-I", "-isystem", "-iquote", "-include"}
PATH_PREFIXES = ("-I", "-ffile-prefix-map=", "-fdebug-prefix-map=", "-fmacro-prefix-map=")


# What a link line passes on to the linker; the compile flags a link line repeats
# (CMAKE_CXX_FLAGS is on both) shape no code there.
LINK_FLAGS = ("-Wl,", "-pie", "-no-pie", "-static", "-shared", "-rdynamic", "-fsanitize", "-flto",
              "-fuse-ld", "-fprofile", "-fcoverage")


def link_flags(words):
    """The flags of a link line that reach the linker or the runtime, as a sorted tuple."""
    return tuple(word for word in code_flags(words) if word.startswith(LINK_FLAGS))


def code_flags(words):
    """The flags of one command line that shape the code, as a sorted tuple."""
    kept = {}
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in WITH_PATH:
            skip = True
            continue
        if not word.startswith("-") or word.startswith(PATH_PREFIXES):
            continue
        if word.startswith("-W") and not word.startswith("-Wl,"):
            continue
        if word in ("-MD", "-MMD"):
            continue
        # The last optimisation level and the last value of a definition win.
        if word.startswith("-O"):
            key = "-O"
        elif word.startswith("-D"):
            key = word.split("=", 1)[0]
        else:
            key = word
        kept.pop(key, None)
        kept[key] = word
    return tuple(sorted(kept.values()))


def build_flags(build_dir):
    """{source or "link radixel": flags} for the program's own translation units."""
    build = pathlib.Path(build_dir).resolve()
    commands = json.loads((build / "compile_commands.json").read_text())
    source_root = None
    flags = {}
    for entry in commands:
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if source_root is None:
            cache = (build / "CMakeCache.txt").read_text().splitlines()
            home = [line.split("=", 1)[1] for line in cache if line.startswith("CMAKE_HOME_DIRECTORY:")]
            source_root = pathlib.Path(home[0]).resolve()
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        if source.is_relative_to(build):
            # Qt's generated sources, in the build folder: named from there.
            name = "build:" + str(source.relative_to(build))
        else:
            name = str(source.relative_to(source_root))
        flags[name] = code_flags(words)
    link = build / "ui" / "CMakeFiles" / "radixel.dir" / "link.txt"
    flags["link radixel"] = link_flags(shlex.split(link.read_text()))
    return flags


def main(argv):
    if len(argv) == 2:
        for name, flags in sorted(build_flags(argv[1]).items()):
            print(f"{name}: {' '.join(flags)}")
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tested, package = build_flags(argv[1]), build_flags(argv[2])
    wrong = 0
    for name, flags in sorted(package.items()):
        if name not in tested:
            print(f"{name}: in the package's build, not in the tested build ({argv[1]})")
            wrong += 1
        elif tested[name] != flags:
            print(f"{name}:\n  tested:  {' '.join(tested[name])}\n  package: {' '.join(flags)}")
            wrong += 1
    if wrong:
        print(f"build_flags: {wrong} of {len(package)} compile and link lines of the package "
              "differ from the tested build's", file=sys.stderr)
        return 1
    print(f"build_flags: the package's {len(package)} compile and link lines match the tested build's")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
