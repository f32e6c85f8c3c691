#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""The code-generating flags of a build's compile and link lines.

  build_flags.py BUILD_DIR                   prints them for the program's own sources
  build_flags.py TESTED_DIR PACKAGE_DIR      fails unless the package's build compiles
                                             and links each of them as the tested one

Read from BUILD_DIR/compile_commands.json and, for the program's link line, from
CMake's file API (its codemodel reply, asked for in BUILD_DIR/.cmake/api/v1/query:
where no reply is there yet, the query is written and BUILD_DIR configured again to
answer it). Left out:
what does not change the code (warnings, include folders, the file names, the
dependency files, the path maps of reproducible builds); of repeated flags the last
one counts, as for the compiler (-O3 after -O2 is -O3).
"""
import json
import pathlib
import shlex
import subprocess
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


def codemodel(build):
    """CMake's codemodel reply for the build folder, asked for first where it is missing."""
    api = build / ".cmake" / "api" / "v1"
    query = api / "query" / "codemodel-v2"

    def reply():
        indexes = sorted((api / "reply").glob("index-*.json"))
        if not query.exists() or not indexes:
            return None
        answer = json.loads(indexes[-1].read_text())["reply"].get("codemodel-v2")
        return json.loads((api / "reply" / answer["jsonFile"]).read_text()) if answer else None

    model = reply()
    if model is None:
        query.parent.mkdir(parents=True, exist_ok=True)
        query.touch()
        subprocess.run(["cmake", str(build)], check=True, stdout=subprocess.DEVNULL)
        model = reply()
    if model is None:
        raise SystemExit(f"build_flags: cmake answered no codemodel query in {build}")
    return model


def link_line(build, model, target):
    """The flags CMake puts on TARGET's link line, as words."""
    (configuration,) = model["configurations"]
    entries = [entry for entry in configuration["targets"] if entry["name"] == target]
    if not entries:
        raise SystemExit(f"build_flags: no target {target} in {build}")
    details = json.loads((build / ".cmake" / "api" / "v1" / "reply" / entries[0]["jsonFile"]).read_text())
    fragments = details.get("link", {}).get("commandFragments", [])
    return [word for fragment in fragments if fragment["role"] == "flags"
            for word in shlex.split(fragment["fragment"])]


def build_flags(build_dir):
    """{source or "link radixel": flags} for the program's own translation units."""
    build = pathlib.Path(build_dir).resolve()
    model = codemodel(build)
    source_root = pathlib.Path(model["paths"]["source"]).resolve()
    commands = json.loads((build / "compile_commands.json").read_text())
    flags = {}
    for entry in commands:
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        if source.is_relative_to(build):
            # Qt's generated sources, in the build folder: named from there.
            name = "build:" + str(source.relative_to(build))
        else:
            name = str(source.relative_to(source_root))
        flags[name] = code_flags(words)
    # link_flags skips the first word, the compiler of a whole command line.
    flags["link radixel"] = link_flags(["link"] + link_line(build, model, "radixel"))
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
