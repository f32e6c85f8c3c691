#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""What a blind user hears: drives the real program with xdotool under the Orca
screen reader and compares what Orca says, step by step, with the steps file.

Starts speech-dispatcher on libao's null driver, so that nothing waits for a sound
server, and Orca with its debug log, in a private HOME; runs inside
tests/ui/atspi_session.sh --window-manager, which gives it an X server with
openbox and a D-Bus session bus.

Usage: screen_reader_check.py RADIXEL STEPS [NAME=VALUE ...] [--log FILE]
  NAME=VALUE  fills @NAME@ in STEPS: the build's version and author.
  --log FILE  keeps Orca's whole debug log there.

The steps file: a line "step NAME" begins each step, then what it does and what
Orca says meanwhile, one line each:
  start             runs the program
  click X Y TITLE   a left click at X, Y in the window titled TITLE
  key KEY...        key presses, by xdotool's names
  type TEXT         types TEXT
  hear UTTERANCE    Orca says UTTERANCE, whole, in the step
  never UTTERANCE   Orca never says UTTERANCE, whole, in the step
  nothing else      Orca says nothing in the step but the utterances it hears
An utterance that Orca logged over several lines is one line here, its lines joined
by a blank; the blank after a key's echo is left off.
A line that begins with "orca>=N " or "orca<N " (several in a row must all hold)
counts only under an Orca of such a major version: where Orca releases say a step
differently, each way is written whole, for the releases that say it.
"""

import ctypes
import functools
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import atspi_driving
from atspi_driving import TIMEOUT, placeholders, skip, xdotool

CHECK = "screen_reader_check"
fail = functools.partial(atspi_driving.fail, CHECK)
HERE = os.path.dirname(os.path.abspath(__file__))
ORCA = os.path.join(HERE, "orca_line_buffered.py")
# How long Orca must stay silent before a step is compared: its echo of a key and
# what the program's events make it say come within a few hundred milliseconds.
QUIET = 1.0

RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
# The utterance, then its voice as a dictionary: flat in Orca 43, nested in Orca 48,
# right after the quote in Orca 51.
SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'\s*\{.*\}$", re.S)
CONTINUED = " " * 18


def utterances(log_text):
    """What Orca said, one string an utterance, from its debug log."""
    records = []
    for line in log_text.split("\n"):
        if RECORD.match(line):
            records.append(line)
        elif records and line.startswith(CONTINUED):
            records[-1] += " " + line[len(CONTINUED):]
    said = []
    for record in records:
        match = SPEECH.match(record)
        if match:
            said.append(match.group(1).rstrip())
    return said


class Orca:
    """speech-dispatcher and Orca in a private home, and what Orca has said."""

    def __init__(self, work):
        self.work = work
        self.log = os.path.join(work, "orca.log")
        home = os.path.join(work, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        os.environ.update(HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                          XDG_CACHE_HOME=os.path.join(home, ".cache"))
        with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as out:
            out.write("default_driver=null\n")
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w", encoding="utf-8") as out:
            out.write('AudioOutputMethod "libao"\n'
                      'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"\n'
                      'DefaultModule espeak-ng\nDefaultLanguage "en"\n')
        socket = os.path.join(work, "speechd.sock")
        self.children = []
        self.children.append(self.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--socket-path",
                                         socket, "--log-dir", work], "speechd.out"))
        self.wait_for(lambda: os.path.exists(socket), "speech-dispatcher did not start", "speechd.out")
        os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self.children.append(self.spawn(["/usr/bin/python3", ORCA, "--debug-file", self.log], "orca.out"))
        self.wait_for(lambda: "Screen reader on." in self.said(0), "Orca did not start", "orca.out", 30)

    def spawn(self, command, output):
        with open(os.path.join(self.work, output), "w", encoding="utf-8") as out:
            return subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)

    def wait_for(self, condition, message, output, seconds=TIMEOUT):
        end = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > end:
                self.stop()
                with open(os.path.join(self.work, output), encoding="utf-8", errors="replace") as out:
                    fail(message + ":\n" + out.read())
            time.sleep(0.1)

    def mark(self):
        """Where the log stands now: what Orca says from here on belongs to the step."""
        return os.path.getsize(self.log)

    def said(self, mark):
        try:
            with open(self.log, "rb") as log:
                log.seek(mark)
                return utterances(log.read().decode("utf-8", errors="replace"))
        except FileNotFoundError:
            return []

    def heard_in_step(self, mark, expected):
        """What Orca said since mark, once it said every expected utterance (or ten
        seconds passed) and then stayed silent for QUIET seconds."""
        end = time.monotonic() + TIMEOUT
        while not set(expected) <= set(self.said(mark)) and time.monotonic() < end:
            time.sleep(0.1)
        heard = self.said(mark)
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < QUIET:
            time.sleep(0.1)
            now = self.said(mark)
            if len(now) != len(heard):
                heard, quiet_since = now, time.monotonic()
        return heard

    def stop(self):
        # Orca may hang on the way out of a session whose programs are gone.
        for child in reversed(self.children):
            stop(child)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


VARIANT = re.compile(r"orca(>=|<)(\d+) ")


def orca_major():
    """The installed Orca's major version."""
    from orca import orca_platform
    return int(orca_platform.version.split(".")[0])


def for_this_orca(line, major):
    """The line without its version conditions, or None where one does not hold."""
    while match := VARIANT.match(line):
        bound = int(match.group(2))
        if (major >= bound) != (match.group(1) == ">="):
            return None
        line = line[match.end():]
    return line


def read_steps(path, values, major):
    """The steps as (name, actions, hear, never, only), actions as (verb, rest), as
    Orca of that major version says them."""
    steps = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            line = for_this_orca(line, major)
            if line is None:
                continue
            verb, _, rest = line.partition(" ")
            rest = atspi_driving.fill(rest, values, CHECK)
            if verb == "step":
                steps.append([rest, [], [], [], False])
            elif not steps:
                fail("%s:%d: %r before the first step" % (path, number, line))
            elif verb in ("start", "click", "key", "type"):
                steps[-1][1].append((verb, rest))
            elif verb == "hear":
                steps[-1][2].append(rest)
            elif verb == "never":
                steps[-1][3].append(rest)
            elif line == "nothing else":
                steps[-1][4] = True
            else:
                fail("%s:%d: unknown line %r" % (path, number, line))
    return steps


# xdotool's names of the modifiers.
MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}


@functools.cache
def keyboard():
    """libX11 and XTest on the display, for the keyboard's map and its keys."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
    x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display %r" % os.environ.get("DISPLAY"))
    return x11, xtest, display


def keycode(name):
    """The keycode whose first level is the key of that name."""
    x11, _, display = keyboard()
    keysym = x11.XStringToKeysym(MODIFIERS.get(name, name).encode())
    if not keysym:
        fail("no key named %r" % name)
    low, high = ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
    for code in range(low.value, high.value + 1):
        if x11.XkbKeycodeToKeysym(display, code, 0, 0) == keysym:
            return code
    fail("no key has %r on its first level" % name)


def press(keys):
    """Presses each key ("ctrl+a", "KP_Divide") with XTest, held some 75 ms as a hand
    holds it: a release a few ms after the press reaches the registry while Orca's
    left-click command waits on it, and both stall up to 3 s. By the
    key's own keycode, with no modifier but those named: xdotool reaches a keypad or
    function key through its Ctrl+Alt level on newer keyboard maps, holding Alt, and
    Orca hears Alt+KP_Divide for KP_Divide."""
    x11, xtest, display = keyboard()
    for key in keys:
        codes = [keycode(name) for name in key.split("+")]
        # Each press and release 75 ms after the one before, releases in the order of the
        # presses, as xdotool's --delay 150 sends them: a key of a chord that comes with
        # its modifier in one go is lost while the registry holds the modifier.
        for down in (True, False):
            for code in codes:
                xtest.XTestFakeKeyEvent(display, code, down, 0)
                x11.XFlush(display)
                time.sleep(0.075)


def act(verb, rest, binary, programs, work):
    if verb == "start":
        with open(os.path.join(work, "program.out"), "w", encoding="utf-8") as out:
            programs.append(subprocess.Popen([binary], stdout=out, stderr=subprocess.STDOUT,
                                             env=dict(os.environ, QT_QPA_PLATFORM="xcb")))
    elif verb == "click":
        x, y, title = rest.split(" ", 2)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--limit", "1", "--name",
                                "^%s$" % re.escape(title)], capture_output=True, text=True, timeout=TIMEOUT)
        if found.returncode != 0 or not found.stdout.strip():
            fail("no window named %r" % title)
        xdotool("mousemove", "--window", found.stdout.split()[0], x, y, "click", "1")
    elif verb == "key":
        press(rest.split())
    elif verb == "type":
        xdotool("type", "--delay", "150", rest)


def run(binary, steps, work):
    """Runs the steps; returns how many differed from the file."""
    orca = Orca(work)
    programs = []
    failures = 0
    try:
        for name, actions, hear, never, only in steps:
            mark = orca.mark()
            for verb, rest in actions:
                act(verb, rest, binary, programs, work)
            heard = orca.heard_in_step(mark, hear)
            print("== " + name)
            for utterance in heard:
                print("   heard: %r" % utterance)
            missing = [u for u in hear if u not in heard]
            unwanted = [u for u in heard if u in never or (only and u not in hear)]
            for utterance in missing:
                print("   MISSING: %r" % utterance)
            for utterance in unwanted:
                print("   UNWANTED: %r" % utterance)
            failures += bool(missing or unwanted)
        for program in programs:
            try:
                program.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                print("== the program did not end after the last step")
                failures += 1
    finally:
        for program in programs:
            stop(program)
        orca.stop()
    return failures


def main():
    usage = "usage: screen_reader_check.py RADIXEL STEPS [NAME=VALUE ...] [--log FILE]"
    arguments = sys.argv[1:]
    keep_log = None
    if "--log" in arguments:
        at = arguments.index("--log")
        keep_log = arguments[at + 1] if at + 1 < len(arguments) else fail(usage)
        del arguments[at:at + 2]
    if len(arguments) < 2:
        fail(usage)
    binary, steps_file = os.path.abspath(arguments[0]), arguments[1]
    for tool in ("/usr/bin/orca", "speech-dispatcher"):
        if not shutil.which(tool):
            skip("%s is not installed" % tool)
    major = orca_major()
    steps = read_steps(steps_file, placeholders(arguments[2:], usage, CHECK), major)
    if not steps:
        fail("no steps in %s" % steps_file)
    with tempfile.TemporaryDirectory() as work:
        failures = run(binary, steps, work)
        if keep_log:
            shutil.copyfile(os.path.join(work, "orca.log"), keep_log)
    if failures:
        fail("%d of %d steps differ from %s" % (failures, len(steps), steps_file))
    print("screen_reader_check: %d steps as expected of Orca %d" % (len(steps), major))


if __name__ == "__main__":
    main()
