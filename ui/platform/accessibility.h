// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QMenuBar;
class QString;

namespace radixel {

// Has the screen reader say the message once, politely, without moving the focus
// and without showing anything. Where Qt has no announcement event (before 6.8),
// an invisible notification child of the window is named with the message and
// shown again, which Orca speaks as "notification" and the message.
void Announce(QWidget *window, const QString &message);

// The window's invisible notification for Announce; a plain widget otherwise.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);
};

// F10 opens the menu bar for the keyboard, as in GNOME and KDE programs: the first
// item highlighted, arrows and access keys go on from there, and Escape or F10 gives
// the keyboard back. F10 then reaches no field, so it never runs a field's sequence.
void OpenMenuBarWithF10(QMenuBar *bar);

// The interfaces assistive tools get for the program's own kinds of widget: the
// Announcer a notification; line-shaped frames (horizontal and vertical rules)
// separators, not empty frames; line edits a LineEditAccessible, whose text is read
// whole; text views a TextViewAccessible. Idempotent; before the first such widget of a window is made.
void InstallAccessibleInterfaces();

// Assistive tools are not told of the selection a line edit makes or clears as it
// gains or loses the focus: Orca would say "Text unselected." on every Tab out of a
// field and the new field's value before its name. What the focus tells (the field's
// name, its text and what of it is selected) stays. Nor are they told of changes to
// the names, texts and values of a window that is not shown yet. Idempotent; once, at start.
void HoldBackMisleadingUpdates();

} // namespace radixel
