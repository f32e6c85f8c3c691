#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""Radixel as a screen reader meets it: the AT-SPI tree of every window and what
the converter tells when a conversion writes the overflow messages.

Runs the program, goes through its windows with the keyboard and the mouse
(xdotool) and compares the dump with the expected one. Each field's text is
dumped with its text attribute run at offset 0, which a screen reader builds the
line it speaks from: the run must span the whole text. Runs inside
tests/ui/atspi_session.sh.

Usage: atspi_check.py RADIXEL EXPECTED_DUMP [NAME=VALUE ...] [--write]
  NAME=VALUE  fills @NAME@ in EXPECTED_DUMP: the version and the author come
              from the build's one definition of them.
  --write     writes the dump to EXPECTED_DUMP instead of comparing, with each
              VALUE turned back into its @NAME@.
"""

import difflib
import functools
import os
import subprocess
import sys

import atspi_driving
from atspi_driving import placeholders, pump, pyatspi

CHECK = "atspi_check"
fail = functools.partial(atspi_driving.fail, CHECK)
window = functools.partial(atspi_driving.window, CHECK)


def role_name(node):
    """The node's role in pyatspi's words, the same on every release: at-spi's own
    names for a role change between releases (2.56 calls a push button "button")."""
    return pyatspi.role.ROLE_NAMES[pyatspi.Role(int(node.getRole()))]


def dump(node, depth=0):
    lines = ["%s%s %r %r" % ("  " * depth, role_name(node), node.name, node.description)]
    for child in node:
        lines += dump(child, depth + 1)
    return lines


def xdotool(*arguments):
    atspi_driving.xdotool(*arguments)
    pump(0.2)


def field_texts(form):
    """Each field's text and its attribute run at 0, which must be 0 to the text's length."""
    lines = []
    for child in form[1]:
        if child.getRole() == pyatspi.ROLE_TEXT:
            text = child.queryText()
            _, start, end = text.getAttributeRun(0, False)
            lines.append("%r = %r, run at 0: %d to %d" % (child.name, text.getText(0, -1), start, end))
    return lines


def run(binary):
    descriptions = []

    def heard(event):
        descriptions.append("description of %r: %r" % (event.source.name, event.source.description))

    # A message for the screen reader to say: Qt 6.8 and later send it as an announcement
    # event; before, the program shows a notification named with it.
    def announced(event):
        descriptions.append("announced %r" % event.any_data)

    def shown(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            descriptions.append("announced %r" % event.source.name)

    # Told of the converter's fields and captions while it opens: it is built before
    # it is shown, and a change told then may be taken for one made after.
    opening = None

    def told_while_opening(event):
        if opening is not None and event.source.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL):
            opening.append("told while opening: %s of %r" % (event.type, event.source.name))

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(told_while_opening, "object:text-caret-moved", "object:text-changed",
                                           "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(announced, "object:announcement")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([binary], env=env)
    out = []
    try:
        title = window(program.pid, "Trade Mark")
        out += ["# The title window"] + dump(title)
        # The way on for any assistive tool: the picture's action that does what a click does.
        picture = title[0]
        actions = picture.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        out += ["actions of %r: %s" % (picture.name, ", ".join(names))]
        if "Press" not in names:
            fail("the title picture offers no Press action")
        opening = []
        actions.doAction(names.index("Press"))

        form = window(program.pid, "Radixel ")
        pump(0.3)
        out += ["# The converter window"] + dump(form) + opening
        opening = None
        descriptions.clear()
        # Above the limit: one change, however often the messages are written again.
        xdotool("type", "--delay", "10", "2147483648")
        xdotool("key", "Return", "Return")
        out += ["# 2147483648 and Enter twice in the decimal field"] + field_texts(form) + descriptions
        descriptions.clear()
        xdotool("key", "ctrl+a", "7", "Return")
        out += ["# 7 and Enter in its place"] + field_texts(form) + descriptions
        xdotool("key", "ctrl+a", "2", "5", "5", "Return")
        out += ["# 255 and Enter in its place"] + field_texts(form)

        headings = {"RXHelp": "# The help window", "About Radixel": "# The about box"}

        def visit(name):
            out.extend([headings[name]] + dump(window(program.pid, name)))

        atspi_driving.help_and_about_then_exit(CHECK, program, functools.partial(xdotool, "key"), visit)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    return out


def main():
    usage = "usage: atspi_check.py RADIXEL EXPECTED_DUMP [NAME=VALUE ...] [--write]"
    if len(sys.argv) < 3:
        fail(usage)
    binary, expected_file = sys.argv[1], sys.argv[2]
    write = sys.argv[-1] == "--write"
    values = placeholders(sys.argv[3:len(sys.argv) - write], usage, CHECK)
    actual = run(binary)
    if write:
        text = "\n".join(actual) + "\n"
        # Longest first, so that no value is taken for a part of a longer one.
        for placeholder, value in sorted(values.items(), key=lambda item: -len(item[1])):
            text = text.replace(value, placeholder)
        with open(expected_file, "w", encoding="utf-8") as out:
            out.write("# SPDX-FileCopyrightText: The Radixel developers\n# SPDX-License-Identifier: MIT\n")
            out.write(text)
        return
    with open(expected_file, encoding="utf-8") as source:
        expected = [line.rstrip("\n") for line in source if not line.startswith("# SPDX")]
    expected = [atspi_driving.fill(line, values, CHECK) for line in expected]
    if actual != expected:
        sys.stdout.writelines(difflib.unified_diff([l + "\n" for l in expected], [l + "\n" for l in actual],
                                                   "expected", "actual"))
        fail("the accessibility tree differs from %s" % expected_file)
    print("atspi_check: %d lines as expected" % len(actual))


if __name__ == "__main__":
    main()
