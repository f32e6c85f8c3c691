#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""scripts/build_flags.py against builds whose flags differ from the tested one's.

Each row configures a small CMake project of one program, "radixel", with the
row's compile and link options, and runs the script on the tested build and on
it as the package's. Usage: build_flags_test.py BUILD_FLAGS_PY WORK_DIR
"""
import pathlib
import shutil
import subprocess
import sys

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(fixture CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_executable(radixel main.cpp)
target_compile_options(radixel PRIVATE ${COMPILE})
target_link_options(radixel PRIVATE ${LINK})
"""

HARDENED_COMPILE = "-O2;-fstack-protector-strong"
HARDENED_LINK = "LINKER:-z,relro;LINKER:-z,now"

# (name, the package's compile options, its link options, exit status, what it prints)
ROWS = [
    ("the tested build's own flags", HARDENED_COMPILE, HARDENED_LINK, 0,
     "build_flags: the package's 2 compile and link lines match the tested build's\n"),
    ("a link line without -z relro -z now", HARDENED_COMPILE, "", 1,
     "link radixel:\n  tested:  -Wl,-z,now -Wl,-z,relro\n  package: \n"),
    ("a link line without -z now", HARDENED_COMPILE, "LINKER:-z,relro", 1,
     "link radixel:\n  tested:  -Wl,-z,now -Wl,-z,relro\n  package: -Wl,-z,relro\n"),
    ("a compile line without the stack protector", "-O2", HARDENED_LINK, 1,
     "main.cpp:\n  tested:  -O2 -fstack-protector-strong\n  package: -O2\n"),
    ("only warnings added", HARDENED_COMPILE + ";-Wall;-Wextra", HARDENED_LINK, 0,
     "build_flags: the package's 2 compile and link lines match the tested build's\n"),
]


def configure(work, name, compile_options, link_options):
    build = work / name
    subprocess.run(["cmake", "-S", str(work / "source"), "-B", str(build),
                    f"-DCOMPILE={compile_options}", f"-DLINK={link_options}"],
                   check=True, stdout=subprocess.DEVNULL)
    return build


def main(script, work_dir):
    work = pathlib.Path(work_dir)
    shutil.rmtree(work, ignore_errors=True)
    (work / "source").mkdir(parents=True)
    (work / "source" / "CMakeLists.txt").write_text(PROJECT)
    (work / "source" / "main.cpp").write_text("int main() { return 0; }\n")
    tested = configure(work, "tested", HARDENED_COMPILE, HARDENED_LINK)
    failed = 0
    for number, (name, compile_options, link_options, status, printed) in enumerate(ROWS):
        package = configure(work, f"package{number}", compile_options, link_options)
        run = subprocess.run([sys.executable, script, str(tested), str(package)],
                             capture_output=True, text=True)
        if run.returncode != status or run.stdout != printed:
            print(f"FAIL {name}: status {run.returncode}, not {status}; printed\n{run.stdout}"
                  f"{run.stderr}expected\n{printed}")
            failed += 1
        else:
            print(f"PASS {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
