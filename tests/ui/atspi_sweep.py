#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""Radixel answers every question a screen reader may ask, at once, and stays idle.

Goes through the program's windows (title, converter, help, about) and calls every
text, editable text, value and action method of every accessible object in each, at the edges of
its arguments (-2, -1, 0, the length, one past it and the largest offset), the
boundary queries for every boundary. Each call must be answered (a value or an
error) within 100 ms, and the program must use next to no CPU in the second after
each window's sweep: a query that never returns leaves it busy. Prints the slowest
answer. Runs inside tests/ui/atspi_session.sh.

Usage: atspi_sweep.py RADIXEL
"""

import functools
import os
import subprocess
import sys
import time

import atspi_driving
from atspi_driving import pump, pyatspi

CHECK = "atspi_sweep"
fail = functools.partial(atspi_driving.fail, CHECK)
window = functools.partial(atspi_driving.window, CHECK)

# The longest any answer may take.
ANSWER_LIMIT = 0.1
# A hung program would keep a D-Bus call for its default 25 s: fail in 2 s instead.
CALL_TIMEOUT_MS = 2000
LARGEST = 2 ** 31 - 1
# CPU ticks (of /proc/PID/stat, 100 a second) the program may use in a second of idling.
IDLE_TICKS = 10
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
GRANULARITIES = [pyatspi.TEXT_GRANULARITY_CHAR, pyatspi.TEXT_GRANULARITY_WORD, pyatspi.TEXT_GRANULARITY_SENTENCE,
                 pyatspi.TEXT_GRANULARITY_LINE, pyatspi.TEXT_GRANULARITY_PARAGRAPH]


class Sweep:
    """Times every call; remembers the slowest and the ones over the limit."""

    def __init__(self):
        self.calls = 0
        self.slowest = (0.0, "")
        self.late = []

    def call(self, what, method, *arguments):
        start = time.monotonic()
        try:
            method(*arguments)
        except Exception:  # an error is an answer too, unless it came from the time-out
            pass
        took = time.monotonic() - start
        if took >= CALL_TIMEOUT_MS / 1000:
            fail("%s%r: no answer in %d ms" % (what, arguments, CALL_TIMEOUT_MS))
        self.calls += 1
        if took > self.slowest[0]:
            self.slowest = (took, "%s%r" % (what, arguments))
        if took > ANSWER_LIMIT:
            self.late.append("%s%r: %.0f ms" % (what, arguments, took * 1000))

    def node(self, node, label):
        interfaces = node.get_interfaces()
        if "Text" in interfaces:
            self.text(node.queryText(), label)
        if "EditableText" in interfaces:
            self.editable(node.queryEditableText(), node.queryText(), label)
        if "Value" in interfaces:
            self.value(node.queryValue(), label)
        if "Action" in interfaces:
            self.action(node.queryAction(), label)
        for index, child in enumerate(node):
            if child is not None:
                self.node(child, "%s/%d %s" % (label, index, child.getRoleName()))

    def text(self, text, label):
        length = text.characterCount
        caret = text.caretOffset
        offsets = [-2, -1, 0, length, length + 1, LARGEST]
        what = label + " Text."
        for offset in offsets:
            for boundary in BOUNDARIES:
                for name in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                    self.call(what + name, getattr(text, name), offset, boundary)
            for granularity in GRANULARITIES:
                self.call(what + "getStringAtOffset", text.getStringAtOffset, offset, granularity)
            self.call(what + "getCharacterAtOffset", text.getCharacterAtOffset, offset)
            self.call(what + "getCharacterExtents", text.getCharacterExtents, offset, pyatspi.DESKTOP_COORDS)
            self.call(what + "getAttributeRun", text.getAttributeRun, offset, False)
            self.call(what + "getAttributeRun", text.getAttributeRun, offset, True)
            self.call(what + "getAttributes", text.getAttributes, offset)
            self.call(what + "getAttributeValue", text.getAttributeValue, offset, "font-family")
            self.call(what + "getSelection", text.getSelection, offset)
            for other in offsets:
                self.call(what + "getText", text.getText, offset, other)
                # Qt 6.4's bridge asks for every character's box up to the end, in an int
                # loop that never ends at the largest one: not asked past the text.
                if other != LARGEST:
                    self.call(what + "getRangeExtents", text.getRangeExtents, offset, other, pyatspi.DESKTOP_COORDS)
                self.call(what + "scrollSubstringTo", text.scrollSubstringTo, offset, other, pyatspi.SCROLL_ANYWHERE)
            for point in (-LARGEST, -1, 0, LARGEST):
                self.call(what + "getOffsetAtPoint", text.getOffsetAtPoint, point, point, pyatspi.DESKTOP_COORDS)
        self.call(what + "getDefaultAttributes", text.getDefaultAttributes)
        self.call(what + "getDefaultAttributeSet", text.getDefaultAttributeSet)
        self.call(what + "getNSelections", text.getNSelections)
        # Not getBoundedRanges: Qt 6.4's bridge cannot write its answer and sends none.
        # What moves the caret or the selection, then the caret back where it stood.
        for offset in offsets:
            self.call(what + "setCaretOffset", text.setCaretOffset, offset)
            self.call(what + "addSelection", text.addSelection, offset, length)
            self.call(what + "setSelection", text.setSelection, 0, 0, offset)
            self.call(what + "removeSelection", text.removeSelection, offset)
        self.call(what + "removeSelection", text.removeSelection, 0)
        self.call(what + "setCaretOffset", text.setCaretOffset, caret)

    def editable(self, editable, text, label):
        """Every edit at the edges, then the text as it was."""
        length = text.characterCount
        shown = text.getText(0, -1)
        offsets = [-2, -1, 0, length, length + 1, LARGEST]
        what = label + " EditableText."
        for offset in offsets:
            self.call(what + "insertText", editable.insertText, offset, "", 0)
            self.call(what + "pasteText", editable.pasteText, offset)
            for other in offsets:
                for name in ("copyText", "cutText", "deleteText"):
                    self.call(what + name, getattr(editable, name), offset, other)
        self.call(what + "setTextContents", editable.setTextContents, shown)

    def value(self, value, label):
        what = label + " Value."
        for name in ("get_currentValue", "get_minimumValue", "get_maximumValue", "get_minimumIncrement"):
            self.call(what + name, getattr(value, name))
        current = value.currentValue
        for edge in (-float(LARGEST), -1.0, 0.0, float(LARGEST)):
            self.call(what + "set_currentValue", value.set_currentValue, edge)
        self.call(what + "set_currentValue", value.set_currentValue, current)

    def action(self, action, label):
        what = label + " Action."
        count = action.nActions
        self.call(what + "getActions", action.getActions)
        for index in [-2, -1, 0, count - 1, count, count + 1, LARGEST]:
            for name in ("getName", "getDescription", "getKeyBinding", "getLocalizedName"):
                self.call(what + name, getattr(action, name), index)
        # Only where there is no action: the real ones would leave the window.
        for index in [-2, -1, count, count + 1, LARGEST]:
            self.call(what + "doAction", action.doAction, index)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid, encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def sweep_window(sweep, program, name, state=pyatspi.STATE_SHOWING):
    found = window(program.pid, name, state)
    sweep.node(found, repr(name))
    if program.poll() is not None:
        fail("the program ended during the sweep of %r" % name)
    before = cpu_ticks(program.pid)
    pump(1.0)
    used = cpu_ticks(program.pid) - before
    print("%s: %d CPU ticks in the second after its sweep" % (name, used))
    if used > IDLE_TICKS:
        fail("the program used %d CPU ticks in the second after the sweep of %r" % (used, name))


def xdotool(*arguments):
    atspi_driving.xdotool(*arguments)
    pump(0.3)


def run(binary):
    pyatspi.setTimeout(CALL_TIMEOUT_MS, 15000)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([binary], env=env)
    sweep = Sweep()
    try:
        sweep_window(sweep, program, "Trade Mark")
        title = window(program.pid, "Trade Mark")
        actions = title[0].queryAction()
        actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Press"))
        window(program.pid, "Radixel ", pyatspi.STATE_ACTIVE)
        xdotool("type", "--delay", "10", "255")
        xdotool("key", "Return")
        sweep_window(sweep, program, "Radixel ", pyatspi.STATE_ACTIVE)
        atspi_driving.help_and_about_then_exit(
            CHECK, program, functools.partial(xdotool, "key"),
            lambda name: sweep_window(sweep, program, name, pyatspi.STATE_ACTIVE))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    if sweep.calls == 0:
        fail("no call made")
    if sweep.late:
        fail("%d answers took longer than %d ms:\n  %s" % (len(sweep.late), ANSWER_LIMIT * 1000,
                                                           "\n  ".join(sweep.late)))
    print("atspi_sweep: %d calls, the slowest %.1f ms: %s" % (sweep.calls, sweep.slowest[0] * 1000,
                                                             sweep.slowest[1]))


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_sweep.py RADIXEL")
    run(sys.argv[1])


if __name__ == "__main__":
    main()
