// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

#include <cstdint>

namespace radixel {

class EntryField;
class FieldWrites;
enum class Field : std::uint8_t;

// The converter window: four entry fields, their captions and the hand picture.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

private:
    void createMenus();
    void exitClick();
    void helpFileClick();
    void aboutClick();

    void text1KeyPress();
    void text2KeyPress();
    void text3KeyPress();
    void text4KeyPress();
    // Writes the texts in order; the field typed into describes the overflow messages among them.
    void applyWrites(Field typedInto, const FieldWrites &writes);

    EntryField *m_text1 = nullptr;
    EntryField *m_text2 = nullptr;
    EntryField *m_text3 = nullptr;
    EntryField *m_text4 = nullptr;

    // The working value: set by the decimal, octal and hexadecimal sequences,
    // read by the binary writer only.
    double m_workingValue = 0;
};

} // namespace radixel
