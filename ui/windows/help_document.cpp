// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "help_document.h"

#include "fonts.h"
#include "rtf_reader.h"
#include "text_bridge.h"

#include <QBrush>
#include <QColor>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace radixel {

namespace {

// Turns RTF bytes into the content of a QTextDocument. LoadRtf has the reader build a model of
// paragraphs and runs, then writes it through one cursor, a text block per paragraph. Each run's
// format comes from CharFormat, which looks up fonts and colours in the model's tables and adds
// fallback faces by font family.
const rtf::Font *FindFont(const rtf::Document &document, int number)
{
    const auto found = std::find_if(document.fonts.begin(), document.fonts.end(),
                                    [number](const rtf::Font &font) { return font.number == number; });
    // The pointer leads into the document's own table, so it holds only while that table is
    // unchanged. If a number occurs twice, the first entry wins.
    return found == document.fonts.end() ? nullptr : &*found;
}

// Faces tried after the font table's name, chosen by the table's family.
QStringList Fallbacks(const std::string &family, QFont::StyleHint *hint)
{
    if (family == "roman") {
        *hint = QFont::Serif;
        return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")};
    }
    if (family == "modern") {
        *hint = QFont::TypeWriter;
        return {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")};
    }
    *hint = QFont::SansSerif;
    return MsSansSerifFamilies();
}

QTextCharFormat CharFormat(const rtf::Document &document, const rtf::CharFormat &format)
{
    QTextCharFormat result;
    // A negative number means the run names no font. If the table lacks the default too, no family
    // is set and Qt's own choice stands.
    const int fontNumber = format.font >= 0 ? format.font : document.defaultFont;
    if (const rtf::Font *font = FindFont(document, fontNumber)) {
        QFont::StyleHint hint = QFont::AnyStyle;
        QStringList families = Fallbacks(font->family, &hint);
        const QString name = ToQString(font->name);
        // Keeps the table's name from being listed twice: "Tinos" in the roman family leaves its
        // fourth-listed company and moves to the front.
        families.removeAll(name);
        if (!name.isEmpty())
            families.prepend(name);
        result.setFontFamilies(families);
        result.setFontStyleHint(hint);
    }
    // Dividing by 2.0 keeps half sizes: 27 half-points give 13.5, where integer division would
    // give 13.
    result.setFontPointSize(format.halfPoints / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    // Index 0, an empty table entry or one past the table all leave the reader's own colour.
    if (format.color > 0 && static_cast<std::size_t>(format.color) < document.colors.size()) {
        const rtf::Color &color = document.colors[static_cast<std::size_t>(format.color)];
        if (!color.automatic)
            result.setForeground(QColor(color.red, color.green, color.blue));
    }
    return result;
}

} // namespace

void LoadRtf(QTextDocument *document, const QByteArray &rtf)
{
    // The parameter does not hide the namespace of the same name, since a name before :: is looked
    // up only among namespaces and types.
    const rtf::Document model =
        rtf::ReadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    document->clear();
    QTextCursor cursor(document);
    // One edit block: the layout runs once at its end, not after every run.
    cursor.beginEditBlock();
    bool first = true;
    for (const rtf::Paragraph &paragraph : model.paragraphs) {
        // The block's character format gives a paragraph without runs its line height, here from a
        // default format.
        const QTextCharFormat blockFormat =
            CharFormat(model, paragraph.runs.empty() ? rtf::CharFormat{} : paragraph.runs.front().format);
        // A cleared document already holds one empty block, which the first paragraph takes;
        // inserting another would leave a blank line on top. Three paragraphs thus need two
        // insertions.
        if (first)
            cursor.setBlockCharFormat(blockFormat);
        else
            cursor.insertBlock(QTextBlockFormat(), blockFormat);
        first = false;
        // insertText keeps every blank; HTML would collapse them.
        for (const rtf::Run &run : paragraph.runs)
            cursor.insertText(ToQString(run.text), CharFormat(model, run.format));
    }
    cursor.endEditBlock();
}

} // namespace radixel
