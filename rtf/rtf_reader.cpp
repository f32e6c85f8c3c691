// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "rtf_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace radixel::rtf {
namespace {

constexpr std::size_t kMaxWordLength = 32;
// Groups opened past this many are read flat, in the state of the last one.
constexpr std::size_t kMaxOpenGroups = 1024;
constexpr int kMaxFallbackSkip = 16;
// Half-points, so 24 is 12 points; used when \fs has no positive number.
constexpr int kDefaultHalfPoints = 24;
constexpr char16_t kReplacement = u'\uFFFD';

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones keep their C1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// What a control word does. Many words share one kind, and ApplyWord switches on the kind, so a
// new synonym only needs a row in kWords.
enum class Kind {
    Unknown,
    FontTableDest,
    ColorTableDest,
    SkippedDest,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Font,
    FontSize,
    ForeColor,
    Par,
    Pard,
    Character,
    UnicodeSkip,
    Unicode,
    AnsiCodePage,
    DefaultFont,
    Red,
    Green,
    Blue,
    FontFamily,
    FontCharset,
};

// One row of kWords; character is used only by rows of Kind::Character.
struct Word {
    std::string_view name;
    Kind kind;
    char16_t character = 0;
};

// Sorted by name for the binary search in FindWord.
constexpr std::array kWords = {
    Word{"annotation", Kind::SkippedDest},
    Word{"ansicpg", Kind::AnsiCodePage},
    Word{"atnauthor", Kind::SkippedDest},
    Word{"atnid", Kind::SkippedDest},
    Word{"b", Kind::Bold},
    Word{"bkmkend", Kind::SkippedDest},
    Word{"bkmkstart", Kind::SkippedDest},
    Word{"blue", Kind::Blue},
    Word{"bullet", Kind::Character, u'\u2022'},
    Word{"cf", Kind::ForeColor},
    Word{"colorschememapping", Kind::SkippedDest},
    Word{"colortbl", Kind::ColorTableDest},
    Word{"comment", Kind::SkippedDest},
    Word{"datastore", Kind::SkippedDest},
    Word{"deff", Kind::DefaultFont},
    Word{"emdash", Kind::Character, u'\u2014'},
    Word{"endash", Kind::Character, u'\u2013'},
    Word{"f", Kind::Font},
    Word{"falt", Kind::SkippedDest},
    Word{"fbidi", Kind::FontFamily},
    Word{"fcharset", Kind::FontCharset},
    Word{"fdecor", Kind::FontFamily},
    Word{"filetbl", Kind::SkippedDest},
    Word{"fldinst", Kind::SkippedDest},
    Word{"fmodern", Kind::FontFamily},
    Word{"fnil", Kind::FontFamily},
    Word{"fonttbl", Kind::FontTableDest},
    Word{"footer", Kind::SkippedDest},
    Word{"footerf", Kind::SkippedDest},
    Word{"footerl", Kind::SkippedDest},
    Word{"footerr", Kind::SkippedDest},
    Word{"footnote", Kind::SkippedDest},
    Word{"froman", Kind::FontFamily},
    Word{"fs", Kind::FontSize},
    Word{"fscript", Kind::FontFamily},
    Word{"fswiss", Kind::FontFamily},
    Word{"ftech", Kind::FontFamily},
    Word{"ftncn", Kind::SkippedDest},
    Word{"ftnsep", Kind::SkippedDest},
    Word{"ftnsepc", Kind::SkippedDest},
    Word{"generator", Kind::SkippedDest},
    Word{"green", Kind::Green},
    Word{"header", Kind::SkippedDest},
    Word{"headerf", Kind::SkippedDest},
    Word{"headerl", Kind::SkippedDest},
    Word{"headerr", Kind::SkippedDest},
    Word{"i", Kind::Italic},
    Word{"info", Kind::SkippedDest},
    Word{"latentstyles", Kind::SkippedDest},
    Word{"ldblquote", Kind::Character, u'\u201C'},
    Word{"line", Kind::Character, u'\u2028'},
    Word{"listoverridetable", Kind::SkippedDest},
    Word{"listtable", Kind::SkippedDest},
    Word{"lquote", Kind::Character, u'\u2018'},
    Word{"object", Kind::SkippedDest},
    Word{"panose", Kind::SkippedDest},
    Word{"par", Kind::Par},
    Word{"pard", Kind::Pard},
    Word{"pict", Kind::SkippedDest},
    Word{"plain", Kind::Plain},
    Word{"private", Kind::SkippedDest},
    Word{"rdblquote", Kind::Character, u'\u201D'},
    Word{"red", Kind::Red},
    Word{"revtbl", Kind::SkippedDest},
    Word{"rquote", Kind::Character, u'\u2019'},
    Word{"rsidtbl", Kind::SkippedDest},
    Word{"stylesheet", Kind::SkippedDest},
    Word{"tab", Kind::Character, u'\t'},
    Word{"themedata", Kind::SkippedDest},
    Word{"u", Kind::Unicode},
    Word{"uc", Kind::UnicodeSkip},
    Word{"ul", Kind::Underline},
    Word{"uld", Kind::Underline},
    Word{"uldash", Kind::Underline},
    Word{"uldb", Kind::Underline},
    Word{"ulnone", Kind::UnderlineNone},
    Word{"ulth", Kind::Underline},
    Word{"ulw", Kind::Underline},
    Word{"ulwave", Kind::Underline},
    Word{"userprops", Kind::SkippedDest},
    Word{"xmlnstbl", Kind::SkippedDest},
};

// A row out of order would make the binary search miss words, so the build stops instead.
static_assert(std::is_sorted(kWords.begin(), kWords.end(),
                             [](const Word &a, const Word &b) { return a.name < b.name; }));
// ReadWord keeps at most kMaxWordLength letters and treats longer words as unknown, so a longer
// name here could never match.
static_assert(std::all_of(kWords.begin(), kWords.end(),
                          [](const Word &w) { return w.name.size() <= kMaxWordLength; }));

// FindWord returns a reference, so its "not found" answer has to be an object that outlives the
// call.
constexpr Word kUnknownWord{"", Kind::Unknown};

// Exact, case-sensitive lookup. lower_bound gives the first name not less than the one sought, so
// the equality test is still needed: "bold" lands on "bullet" and comes back as kUnknownWord.
const Word &FindWord(std::string_view name)
{
    const auto it = std::lower_bound(kWords.begin(), kWords.end(), name,
                                     [](const Word &w, std::string_view n) { return w.name < n; });
    return (it != kWords.end() && it->name == name) ? *it : kUnknownWord;
}

// Destinations are the only words a \* may introduce without the group being skipped; see
// ReadWord.
constexpr bool IsDestination(Kind kind)
{
    return kind == Kind::FontTableDest || kind == Kind::ColorTableDest || kind == Kind::SkippedDest;
}

constexpr bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Returns 0 to 15, or -1 for a byte that is no hex digit, which ReadHexByte takes as the end of
// the number.
constexpr int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The UTF-16 unit a \uN names: N is a signed 16-bit number, so -32768 to -1
// stand for 32768 to 65535. Any other value names no character.
constexpr char16_t UnicodeUnit(int param)
{
    if (param >= -32768 && param < 0)
        return static_cast<char16_t>(param + 65536);
    if (param >= 0 && param <= 65535)
        return static_cast<char16_t>(param);
    return kReplacement;
}

// Only \uN makes surrogates, so a pair is two \uN with nothing shown between
// them; a half without its partner names no character.
void ReplaceUnpairedSurrogates(std::u16string &text)
{
    // A valid pair is stepped over as a whole, so its low half is not taken for a lone one. The
    // text is one run, so halves in different runs count as unpaired.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
            text[i] = kReplacement;
    }
}

// Code pages other than 1252 are read as Latin-1.
constexpr char16_t DecodeByte(unsigned char byte, int codePage)
{
    // Example: \'93 is byte 0x93, index 19 in the table, which gives U+201C.
    if (codePage == 1252 && byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return static_cast<char16_t>(byte);
}

// Where the characters of a group go. Color tables keep no characters, only their component words
// and ';' matter.
enum class Sink { Text, FontTable, ColorTable };

// Everything a group inherits from its parent and gives back when it closes. OpenGroup copies it
// whole, so a field added here is scoped to groups without further work.
struct GroupState {
    CharFormat format;
    int fallbackCount = 1; // \ucN
    Sink sink = Sink::Text;
};

// The font table entry being read. It is kept outside GroupState because one entry can be spread
// over nested groups.
struct PendingFont {
    Font font;
    bool any = false;
    std::size_t depth = 0; // group count when the entry began; its closing ends the entry
};

// The colour table entry being read; any is set by the first \red, \green or \blue and tells a
// real colour from an empty entry.
struct PendingColor {
    Color color;
    bool any = false;
};

// Single use: Read moves the finished document out. It holds only a view of the input, so the
// bytes must outlive it.
class Reader {
public:
    // The base state is pushed here and CloseGroup never pops it, so State() has an element to
    // return at any time.
    explicit Reader(std::string_view input) : m_in(input) { m_groups.emplace_back(); }

    Document Read()
    {
        while (m_pos < m_in.size() && !m_ended) {
            const auto c = static_cast<unsigned char>(m_in[m_pos++]);
            switch (c) {
            case '{': OpenGroup(); break;
            case '}': CloseGroup(); break;
            case '\\': ReadControl(); break;
            case '\r':
            case '\n': break;
            default:
                // The byte already taken belongs to the text, so it is put back for ReadText to
                // see the whole stretch.
                --m_pos;
                ReadText();
                break;
            }
        }
        // Text after the last \par still makes a paragraph, but a final \par adds no empty one
        // after it.
        if (!m_paragraph.runs.empty())
            m_doc.paragraphs.push_back(std::move(m_paragraph));
        for (Paragraph &paragraph : m_doc.paragraphs)
            for (Run &run : paragraph.runs)
                ReplaceUnpairedSurrogates(run.text);
        for (Font &font : m_doc.fonts)
            ReplaceUnpairedSurrogates(font.name);
        return std::move(m_doc);
    }

private:
    // The reference is good only until the next push or pop on m_groups.
    GroupState &State() { return m_groups.back(); }
    bool AtTopLevel() const { return m_groups.size() == 1 && m_overflow == 0; }

    // Starts a group with a copy of its parent's state. Inside a skipped group only the nesting is
    // counted, so that CloseGroup can find the brace that ends the skipping.
    void OpenGroup()
    {
        m_ignorable = false;
        m_fallbackLeft = 0;
        if (m_skipping) {
            ++m_skipNesting;
            return;
        }
        // True only for a group that opens before any other top-level content; line ends between
        // tokens do not count as content.
        if (AtTopLevel() && !m_topLevelContent)
            m_inDocumentGroup = true;
        // The base state takes one place, so this allows kMaxOpenGroups real groups; deeper ones
        // are only counted.
        if (m_groups.size() <= kMaxOpenGroups)
            m_groups.push_back(m_groups.back());
        else
            ++m_overflow;
    }

    // Undoes OpenGroup in reverse: nested skipped groups first, then groups past the cap, then
    // real ones. Each '}' must undo exactly one '{', or later text would get the wrong format.
    void CloseGroup()
    {
        m_ignorable = false;
        m_fallbackLeft = 0;
        if (m_skipping) {
            if (m_skipNesting > 0) {
                --m_skipNesting;
                return;
            }
            // This brace closes the skipped group itself, which was opened normally before
            // skipping began, so control goes on to remove it below.
            m_skipping = false;
        }
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_groups.size() == 1)
            return; // a '}' with no open group
        // Saves an entry that lacks its ';'. With the table at group count 2 and an entry begun at
        // 3, a nested group closing at 4 leaves the entry open, and the one closing at 3 finishes
        // it.
        if (State().sink == Sink::FontTable && m_pendingFont.any && m_groups.size() <= m_pendingFont.depth)
            FinishFont();
        else if (State().sink == Sink::ColorTable && m_pendingColor.any)
            FinishColor();
        // Must follow the checks above, which need the closing group's sink and the old group
        // count.
        m_groups.pop_back();
        // Anything after the group that holds the whole document is ignored.
        if (m_groups.size() == 1 && m_inDocumentGroup)
            m_ended = true;
    }

    // Drops the rest of the current group. The count starts at 0 because the group is already
    // open, so its own '}' ends the skipping.
    void StartSkipping()
    {
        m_skipping = true;
        m_skipNesting = 0;
    }

    // Returns true when the token is eaten as \uN fallback.
    bool TakeFallback()
    {
        // A control word, a control symbol and a \'hh each use up one count, whatever their
        // length; ReadText takes one count per byte.
        if (m_fallbackLeft == 0)
            return false;
        --m_fallbackLeft;
        return true;
    }

    void NoteTopLevel()
    {
        if (AtTopLevel())
            m_topLevelContent = true;
    }

    // Reads the text bytes up to the next brace, backslash or line end in one go.
    void ReadText()
    {
        // find_first_of gives npos when nothing is found, and min turns that into the end of the
        // input.
        const std::size_t end = std::min(m_in.find_first_of("{}\\\r\n", m_pos), m_in.size());
        std::string_view text = m_in.substr(m_pos, end - m_pos);
        m_pos = end;
        if (m_skipping)
            return;
        NoteTopLevel();
        m_ignorable = false;
        const std::size_t dropped = std::min(text.size(), static_cast<std::size_t>(m_fallbackLeft));
        m_fallbackLeft -= static_cast<int>(dropped);
        text.remove_prefix(dropped);
        if (text.empty())
            return;
        // Tables are read byte by byte because a ';' in the middle of the text ends an entry.
        if (State().sink != Sink::Text) {
            for (const char c : text)
                ReadTableByte(static_cast<unsigned char>(c));
            return;
        }
        std::u16string &out = CurrentRun().text;
        // Each byte makes exactly one UTF-16 unit, so the run can grow once and be filled in
        // place.
        std::size_t at = out.size();
        out.resize(at + text.size());
        for (const char c : text)
            out[at++] = DecodeByte(static_cast<unsigned char>(c), m_doc.codePage);
    }

    // Only a ';' written as plain text ends an entry. One written as \'3b goes straight to AddChar
    // and becomes part of the font name.
    void ReadTableByte(unsigned char c)
    {
        if (c != ';')
            AddChar(DecodeByte(c, m_doc.codePage));
        else if (State().sink == Sink::FontTable)
            FinishFont();
        else
            FinishColor();
    }

    // Call this only when there is a character to add, since it may create a run. Formats are
    // compared here and not when they change, so "a{\b }c" stays one run, while "a{\b b}c" makes
    // three.
    Run &CurrentRun()
    {
        auto &runs = m_paragraph.runs;
        const CharFormat &format = State().format;
        if (runs.empty() || !(runs.back().format == format))
            runs.push_back(Run{{}, format});
        return runs.back();
    }

    void AddChar(char16_t ch)
    {
        switch (State().sink) {
        case Sink::Text: CurrentRun().text.push_back(ch); break;
        case Sink::FontTable:
            m_pendingFont.font.name.push_back(ch);
            NoteFontEntry();
            break;
        case Sink::ColorTable: break;
        }
    }

    // Records the group count at the first sign of an entry, be it a name character or a font
    // word; later calls leave it alone so that CloseGroup knows which group the entry began in.
    void NoteFontEntry()
    {
        if (!m_pendingFont.any)
            m_pendingFont.depth = m_groups.size();
        m_pendingFont.any = true;
    }

    // A ';' with nothing before it adds no font, unlike in the colour table.
    void FinishFont()
    {
        if (m_pendingFont.any)
            m_doc.fonts.push_back(std::move(m_pendingFont.font));
        m_pendingFont = {};
    }

    // Adds an entry even when it is empty, because \cfN counts positions. In
    // "{\colortbl;\red255;}" the first ';' makes automatic entry 0 and the second makes red entry
    // 1.
    void FinishColor()
    {
        m_pendingColor.color.automatic = !m_pendingColor.any;
        m_doc.colors.push_back(m_pendingColor.color);
        m_pendingColor = {};
    }

    // Handles what follows a backslash: a letter starts a word, an apostrophe a hex byte, and any
    // other byte is a symbol by itself. A backslash that ends the input is dropped.
    void ReadControl()
    {
        if (m_pos >= m_in.size())
            return;
        const auto c = static_cast<unsigned char>(m_in[m_pos]);
        if (IsLetter(c)) {
            ReadWord();
            return;
        }
        ++m_pos;
        if (c == '\'') {
            ReadHexByte();
            return;
        }
        if (m_skipping)
            return;
        NoteTopLevel();
        m_ignorable = false;
        if (TakeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}': AddChar(static_cast<char16_t>(c)); break;
        case '~': AddChar(u'\u00A0'); break;
        case '_': AddChar(u'\u2011'); break;
        case '*': m_ignorable = true; break;
        // A backslash before a line end acts as \par. With "\r\n" the '\r' ends the paragraph and
        // Read then ignores the '\n', so only one is made.
        case '\r':
        case '\n': EndParagraph(); break;
        default: break; // \- and the symbols this reader does not show
        }
    }

    void ReadHexByte()
    {
        int value = 0;
        int digits = 0;
        // The digits are consumed even inside a skipped group, so the position stays right for the
        // next token.
        while (digits < 2 && m_pos < m_in.size()) {
            const int h = HexValue(static_cast<unsigned char>(m_in[m_pos]));
            if (h < 0)
                break;
            value = value * 16 + h;
            ++digits;
            ++m_pos;
        }
        if (m_skipping)
            return;
        NoteTopLevel();
        m_ignorable = false;
        // An incomplete \'h shows nothing, yet it still uses up one fallback count.
        if (TakeFallback() || digits < 2)
            return;
        AddChar(DecodeByte(static_cast<unsigned char>(value), m_doc.codePage));
    }

    // Reads letters, an optional signed number and one delimiting space. The whole token is
    // consumed before any flag is looked at, so skipped and dropped words leave the position
    // correct.
    void ReadWord()
    {
        std::array<char, kMaxWordLength> letters{};
        std::size_t length = 0;
        bool overlong = false;
        while (m_pos < m_in.size() && IsLetter(static_cast<unsigned char>(m_in[m_pos]))) {
            // Letters past the buffer are read but not stored; overlong then keeps the cut-off
            // name from matching a shorter word.
            if (length < letters.size())
                letters[length++] = m_in[m_pos];
            else
                overlong = true;
            ++m_pos;
        }

        bool negative = false;
        // A '-' belongs to the word only when a digit follows; otherwise it is text.
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(static_cast<unsigned char>(m_in[m_pos + 1]))) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        std::int64_t magnitude = 0;
        // 2147483648, one above INT_MAX, so that INT_MIN can still be reached with a minus sign.
        constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
        while (m_pos < m_in.size() && IsDigit(static_cast<unsigned char>(m_in[m_pos]))) {
            hasParam = true;
            // Stops growing at kLimit, so any number of digits is read without overflow.
            if (magnitude < kLimit)
                magnitude = std::min(kLimit, magnitude * 10 + (m_in[m_pos] - '0'));
            ++m_pos;
        }
        const std::int64_t signedValue = negative ? -magnitude : magnitude;
        const int param = static_cast<int>(std::clamp<std::int64_t>(signedValue, INT_MIN, INT_MAX));
        // Just one space is the delimiter; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;

        const std::string_view name(letters.data(), length);
        if (!overlong && name == "bin") {
            // Binary data is never text, not even inside a skipped group.
            const auto count = static_cast<std::size_t>(std::max(param, 0));
            // Limited to the bytes that remain, so a count that is too large ends at the end of
            // the input.
            m_pos += std::min(count, m_in.size() - m_pos);
        }
        if (m_skipping)
            return;
        NoteTopLevel();
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        if (TakeFallback())
            return;
        const Word &word = overlong ? kUnknownWord : FindWord(name);
        // After \*, a word that is unknown or no destination drops its whole group; known
        // destinations go on to ApplyWord.
        if (ignorable && !IsDestination(word.kind)) {
            StartSkipping();
            return;
        }
        ApplyWord(word, name, hasParam, param);
    }

    // Pushes even a paragraph without runs, so "\par\par" keeps its blank line. Inside a table it
    // does nothing.
    void EndParagraph()
    {
        if (State().sink != Sink::Text)
            return;
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        m_paragraph = {};
    }

    // Turns the current group into a table. The sink sits in the group state, so closing the group
    // brings back the parent's sink.
    void StartTable(Sink sink)
    {
        // Past the nesting cap a table's group could not be told apart from its parent.
        if (m_overflow > 0) {
            StartSkipping();
            return;
        }
        State().sink = sink;
        m_pendingFont = {};
        m_pendingColor = {};
    }

    // Carries out one word on the top group's state or on the document. It runs only for words
    // that are neither skipped nor fallback.
    void ApplyWord(const Word &word, std::string_view name, bool hasParam, int param)
    {
        GroupState &state = State();
        CharFormat &format = state.format;
        // A toggle without a number turns on: \b and \b1 are bold, \b0 is not.
        const bool on = !hasParam || param != 0;
        switch (word.kind) {
        case Kind::Unknown:
        case Kind::Pard: break;
        case Kind::FontTableDest: StartTable(Sink::FontTable); break;
        case Kind::ColorTableDest: StartTable(Sink::ColorTable); break;
        case Kind::SkippedDest: StartSkipping(); break;
        case Kind::Plain:
            format = CharFormat{};
            format.font = m_plainFont;
            break;
        case Kind::Bold: format.bold = on; break;
        case Kind::Italic: format.italic = on; break;
        case Kind::Underline: format.underline = on; break;
        case Kind::UnderlineNone: format.underline = false; break;
        case Kind::Font:
            if (state.sink == Sink::FontTable) {
                // In the font table \fN names the entry being defined; elsewhere it selects a
                // font. Negative numbers become 0, as -1 means no font.
                m_pendingFont.font.number = std::max(param, 0);
                NoteFontEntry();
            } else {
                format.font = std::max(param, 0);
            }
            break;
        case Kind::FontSize: format.halfPoints = (hasParam && param > 0) ? param : kDefaultHalfPoints; break;
        case Kind::ForeColor: format.color = std::max(param, 0); break;
        case Kind::Par: EndParagraph(); break;
        case Kind::Character: AddChar(word.character); break;
        case Kind::UnicodeSkip: state.fallbackCount = hasParam ? std::clamp(param, 0, kMaxFallbackSkip) : 1; break;
        case Kind::Unicode: {
            if (!hasParam)
                break;
            AddChar(UnicodeUnit(param));
            // Set after the character is added; the tokens that follow are then dropped up to this
            // count.
            m_fallbackLeft = state.fallbackCount;
            break;
        }
        case Kind::AnsiCodePage:
            // Takes effect from here on; bytes already decoded are not read again.
            if (hasParam)
                m_doc.codePage = param;
            break;
        case Kind::DefaultFont:
            m_doc.defaultFont = std::max(param, 0);
            m_plainFont = m_doc.defaultFont;
            // Gives the current group the default font unless one was already chosen.
            if (format.font < 0)
                format.font = m_plainFont;
            break;
        case Kind::Red:
        case Kind::Green:
        case Kind::Blue:
            if (state.sink == Sink::ColorTable) {
                const int value = std::clamp(param, 0, 255);
                Color &color = m_pendingColor.color;
                (word.kind == Kind::Red ? color.red : word.kind == Kind::Green ? color.green : color.blue) = value;
                m_pendingColor.any = true;
            }
            break;
        case Kind::FontFamily:
            if (state.sink == Sink::FontTable) {
                // Drops the leading 'f', which every FontFamily row of kWords has: "fswiss"
                // becomes "swiss".
                m_pendingFont.font.family = std::string(name.substr(1));
                NoteFontEntry();
            }
            break;
        case Kind::FontCharset:
            if (state.sink == Sink::FontTable) {
                m_pendingFont.font.charset = param;
                NoteFontEntry();
            }
            break;
        }
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    Document m_doc;
    // The paragraph being filled; EndParagraph or the end of Read moves it to the document.
    Paragraph m_paragraph;
    std::vector<GroupState> m_groups;  // [0] is outside every group, then one per open group
    std::size_t m_overflow = 0;        // open groups past the cap
    // While set, tokens change nothing in the document; braces are still counted and \bin data is
    // still jumped over.
    bool m_skipping = false;
    std::size_t m_skipNesting = 0;     // groups open inside the skipped one
    bool m_ignorable = false;          // a \* waits for its control word
    int m_fallbackLeft = 0;            // \uN fallback characters still to drop
    int m_plainFont = -1;              // the font \plain restores
    bool m_topLevelContent = false;    // something was read outside every group
    bool m_inDocumentGroup = false;    // the input opened with the document's own group
    bool m_ended = false;
    PendingFont m_pendingFont;
    PendingColor m_pendingColor;
};

} // namespace

// The result owns its strings, so the input bytes may go away once this returns.
Document ReadRtf(std::string_view bytes)
{
    return Reader(bytes).Read();
}

} // namespace radixel::rtf
