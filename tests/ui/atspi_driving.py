# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""What the AT-SPI check and the screen-reader check share: finding the program's
windows over AT-SPI, driving it with xdotool, and the ends of a check.

Both run inside tests/ui/atspi_session.sh, which gives them an X display and a
D-Bus session bus.
"""

import subprocess
import sys
import time

# ctest's SKIP_RETURN_CODE for these checks.
SKIPPED = 77
TIMEOUT = 10.0


def fail(check, message):
    print("%s: %s" % (check, message), file=sys.stderr)
    sys.exit(1)


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


def import_pyatspi():
    """pyatspi and GLib, or the check is skipped: they come with Debian's own Python."""
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError as error:
        skip("no pyatspi for %s (%s)" % (sys.executable, error))
    return pyatspi, GLib


pyatspi, GLib = import_pyatspi()


def pump(seconds):
    """Runs the main loop for a while, so that the bus's events reach us."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(check, pid, name, state=pyatspi.STATE_SHOWING):
    """The program's top-level window of that name once it has the state."""
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        app = application(pid)
        for child in app or []:
            if child is not None and child.name == name and child.getState().contains(state):
                return child
        pump(0.1)
    fail(check, "no window named %r" % name)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def help_and_about_then_exit(check, program, key, visit):
    """From the converter: Help File, visit("RXHelp"), the help window's Exit; About
    Radixel, visit("About Radixel"), its OK; then Exit, after which the program must
    end with status 0. key presses keys as xdotool names them."""
    key("alt+h", "f")
    visit("RXHelp")
    key("alt+x")
    # The keys go on to the converter once it has the keyboard back.
    window(check, program.pid, "Radixel ", pyatspi.STATE_ACTIVE)
    key("alt+h", "a")
    visit("About Radixel")
    key("space")
    window(check, program.pid, "Radixel ", pyatspi.STATE_ACTIVE)
    key("alt+x")
    status = program.wait(timeout=TIMEOUT)
    if status != 0:
        fail(check, "the program ended with status %d" % status)


def placeholders(arguments, usage, check):
    """NAME=VALUE arguments as {"@NAME@": VALUE}: the build's version and author."""
    values = {}
    for argument in arguments:
        name, _, value = argument.partition("=")
        if not name or not value:
            fail(check, usage)
        values["@%s@" % name] = value
    return values


def fill(line, values, check):
    for placeholder, value in values.items():
        line = line.replace(placeholder, value)
    if "@RADIXEL_" in line:
        fail(check, "no value for a placeholder in %r" % line)
    return line
