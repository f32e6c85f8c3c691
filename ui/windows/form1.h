// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

#include <array>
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

    // Loads the fonts this window shows, and the font system with them, so that
    // its first frame need not wait for them: for a moment when nothing else waits.
    static void loadFonts();

private:
    void createMenus();
    void exitClick();
    void helpFileClick();
    void aboutClick();

    // Runs the field's sequence on its text as it stood before the key.
    void textKeyPress(Field typedInto);
    // After Enter has converted the field: the other fields' contents, heard.
    void textReturnPressed(Field typedInto);
    // Writes the texts in order, then the four fields' descriptions.
    void applyWrites(const FieldWrites &writes);

    EntryField *field(Field which) const { return m_fields[static_cast<std::size_t>(which)]; }

    // Text1 to Text4, indexed by Field.
    std::array<EntryField *, 4> m_fields{};

    // The working value: set by the decimal, octal and hexadecimal sequences,
    // read by the binary writer only.
    double m_workingValue = 0;
};

} // namespace radixel
