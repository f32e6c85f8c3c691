#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""Runs Debian's Orca with its debug log written line by line.

Orca opens its --debug-file with Python's default buffering, so what it said
reaches the file only in blocks of several kilobytes, often long after it was
said. This wrapper loads Orca's own launcher, has it open that file
line-buffered and then runs it unchanged, with the same arguments.

It also lets this Orca run beside an Orca of the same user on another session
bus (a developer's own desktop): the launcher would refuse to start then.
"""

import builtins
import functools
import sys
from importlib.machinery import SourceFileLoader
from importlib.util import module_from_spec, spec_from_loader

LAUNCHER = "/usr/bin/orca"

loader = SourceFileLoader("orca_launcher", LAUNCHER)
launcher = module_from_spec(spec_from_loader("orca_launcher", loader))
loader.exec_module(launcher)
# The launcher's only open() is the one of the debug file.
launcher.open = functools.partial(builtins.open, buffering=1)
launcher.otherOrcas = lambda: []
sys.argv[0] = LAUNCHER
sys.exit(launcher.main())
