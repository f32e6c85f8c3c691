#!/usr/bin/python3
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
"""When a screen-reader user hears how to go on from the title: seconds from the
title window's map to the first words of the way on ("To go on") and to "keypad
slash", Orca's left-click command.

Runs Orca as tests/ui/screen_reader_check.py does, inside tests/ui/atspi_session.sh
--window-manager. Orca there speaks into libao's null driver, which plays nothing in
real time, so the time heard is rebuilt: Orca's utterances after the map, at the
times its debug log gives, go through one speech queue, each taking as long as
espeak-ng takes to say it at the rate and punctuation Orca set; the way on is heard
when the text before it in its utterance has been said.

Usage: title_way_on.py RADIXEL [RUNS]
"""

import datetime
import os
import re
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ui"))
import screen_reader_check  # noqa: E402
from screen_reader_check import Orca, stop  # noqa: E402

TITLE = "^Trade Mark$"
MARKS = ("To go on", "keypad slash")
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{[^{}]*\}$", re.S)
SPEAKING = re.compile(r"SD rate (-?\d+), pitch -?\d+, volume \d+, language (\S+)")
# speech-dispatcher's espeak-ng module: rate 0 is EspeakNormalRate, 100 EspeakMaxRate,
# and Orca's punctuation "most" speaks the characters of EspeakPunctuationList.
NORMAL_RATE, MAX_RATE, MIN_RATE = 170, 449, 80
PUNCTUATION = "@+_"


def seconds_of_day(hours, minutes, seconds):
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def spoken(log_text):
    """(seconds of the day, utterance) for each utterance in Orca's log."""
    records = []
    for line in log_text.split("\n"):
        if screen_reader_check.RECORD.match(line):
            records.append(line)
        elif records and line.startswith(screen_reader_check.CONTINUED):
            records[-1] += "\n" + line[len(screen_reader_check.CONTINUED):]
    out = []
    for record in records:
        match = STAMP.match(record)
        if match:
            out.append((seconds_of_day(*match.groups()[:3]), match.group(4)))
    return out


def voice(log_text):
    """espeak-ng's words a minute and language for Orca's last settings."""
    found = SPEAKING.findall(log_text)
    rate, language = (int(found[-1][0]), found[-1][1]) if found else (0, "en-us")
    top = MAX_RATE if rate >= 0 else MIN_RATE
    return round(NORMAL_RATE + (top - NORMAL_RATE) * abs(rate) / 100), language


def duration(text, words_a_minute, language, work):
    if not text.strip():
        return 0.0
    path = os.path.join(work, "say.wav")
    subprocess.run(["espeak-ng", "-v", language, "-s", str(words_a_minute), "--punct=" + PUNCTUATION, "-w", path,
                    text], check=True)
    with wave.open(path) as sound:
        return sound.getnframes() / sound.getframerate()


def once(binary, work):
    orca = Orca(work)
    program = None
    try:
        # Orca has long finished its own start-up speech when a user starts a program.
        time.sleep(3)
        mark = orca.mark()
        program = subprocess.Popen([binary], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        end = time.monotonic() + 10
        while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                             capture_output=True).returncode != 0:
            if time.monotonic() > end:
                raise SystemExit("no title window")
            time.sleep(0.005)
        now = datetime.datetime.now()
        mapped = now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6
        orca.heard_in_step(mark, [])
        time.sleep(2)
        with open(orca.log, "rb") as log:
            log.seek(mark)
            text = log.read().decode("utf-8", errors="replace")
    finally:
        if program:
            stop(program)
        orca.stop()
    rate, language = voice(text)
    free_at = mapped
    heard = {}
    starts = []
    for queued, utterance in spoken(text):
        start = max(queued, free_at)
        starts.append("%.1f s %r" % (start - mapped, utterance[:12]))
        for phrase in MARKS:
            at = utterance.find(phrase)
            if at >= 0 and phrase not in heard:
                heard[phrase] = start + duration(utterance[:at], rate, language, work) - mapped
        free_at = start + duration(utterance, rate, language, work)
    return starts, heard, rate


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit("usage: title_way_on.py RADIXEL [RUNS]")
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    for run in range(runs):
        with tempfile.TemporaryDirectory() as work:
            starts, heard, rate = once(binary, work)
        print("run %d, %d words a minute: %s; utterances begin at %s" % (
            run + 1, rate, ", ".join("%r heard at %.1f s" % (p, heard[p]) for p in MARKS if p in heard),
            ", ".join(starts)))


if __name__ == "__main__":
    main()
