/*
 * Reads INI text the way the toolkit does and writes it back with some keys changed. parse() puts
 * the text into m_text, UTF-16 turned into UTF-8, and nextLine() cuts it into lines that are kept
 * as offsets into m_text and grouped by section. value() and contains() search the general
 * sections, while setValue() just notes the change in m_set, which those look-ups do not see.
 * toBytes() joins both: the set keys first, then the old lines copied byte for byte, less those
 * that isSet() or keepable() rules out.
 */
#include "settings/IniDocument.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstring>

namespace {

// The toolkit compares INI keys without regard to case on Windows only.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity KeyCase = Qt::CaseInsensitive;
const char Eol[] = "\r\n";
#else
constexpr Qt::CaseSensitivity KeyCase = Qt::CaseSensitive;
const char Eol[] = "\n";
#endif

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The next logical line from `pos` on, split as the toolkit splits them: a
// line break inside double quotes or after a backslash continues the line,
// an unquoted ';' starts a comment (skipped whole at the start of a line).
// Returns false at the end of the text.
bool nextLine(const QByteArray &text, int &pos, int &lineStart, int &lineEnd, int &equals,
              bool &selfContained)
{
    const int size = text.size();
    const char *data = text.constData();
    bool inQuotes = false;
    bool danglingEscape = false;
    int escapedBreakEnd = -1;
    equals = -1;

    lineStart = pos;
    while (lineStart < size && isSpace(data[lineStart]))
        ++lineStart;

    int i = lineStart;
    while (i < size) {
        char ch = data[i];
        if (!isSpecial(ch)) {
            ++i;
            continue;
        }
        ++i;
        if (ch == '=') {
            // The first '=' outside quotes parts key from value; later ones belong to the value,
            // so in a=b=c the value is b=c. An escaped one never gets here, as the backslash
            // branch takes the byte after it.
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
                if (escaped == '\n' || escaped == '\r')
                    escapedBreakEnd = i;
            } else {
                danglingEscape = true;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == lineStart + 1) {
                // The blanks and breaks after the comment are skipped too, so that lineStart lands
                // on the next line or comment, and the scan goes on from there.
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                // Stepping back leaves the ';' as the first byte of the next call, which then
                // skips it as a comment. In Delay=300 ; note the line ends before the ';', and its
                // trailing blank is chopped later by unescapeValue().
                --i;
                break;
            }
        }
    }
    pos = i;
    lineEnd = i;
    // A line that ends in an escaped line break would take the line break
    // written after it into the escape (an escaped CR and the LF after it are
    // one break) and run on.
    selfContained = !inQuotes && !danglingEscape && escapedBreakEnd != lineEnd;
    return lineEnd > lineStart;
}

// A key as the toolkit unescapes it: %XX and %UXXXX are characters, a
// backslash is a slash, everything else a Latin-1 character.
QString unescapeKey(const char *data, int from, int to)
{
    QString key;
    key.reserve(to - from);
    int i = from;
    while (i < to) {
        const uchar ch = uchar(data[i]);
        if (ch == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i == to - 1) {
            key += QLatin1Char(char(ch));
            ++i;
            continue;
        }
        int first = i + 1;
        int digits = 2;
        if (data[first] == 'U') {
            ++first;
            digits = 4;
        }
        uint value = 0;
        // The digits must lie before `to`, so a code cut short is not read past the key's end. %20
        // gives a blank and %U20AC a euro sign; for a final %2 the test fails, the percent sign
        // stands for itself and the 2 follows as a plain character.
        bool ok = first + digits <= to;
        for (int d = 0; ok && d < digits; ++d) {
            const int digit = hexDigit(data[first + d]);
            ok = digit >= 0;
            value = value * 16 + uint(digit);
        }
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(ushort(value));
        i = first + digits;
    }
    return key;
}

// Removes blanks from the end but never below `limit`, the length up to which an escape or a
// closing quote has fixed the text.
void chopTrailingBlanks(QString &s, int limit)
{
    int n = s.size();
    while (n > limit && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t')))
        --n;
    s.truncate(n);
}

// A value as the toolkit unescapes it: C-style escapes, double quotes that
// protect blanks and commas, and unquoted commas that make a list. Returns
// true for a list, whose items are then in `list`.
bool unescapeValue(const char *data, int from, int to, bool utf8, QString &result,
                   QStringList &list)
{
    static const char simpleEscapes[][2] = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' },
                                              { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' },
                                              { 'v', '\v' }, { '"', '"' },  { '?', '?' },
                                              { '\'', '\'' }, { '\\', '\\' } };
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool chop = true; // the toolkit leaves trailing blanks where the value ends inside an escape
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && (data[i] == ' ' || data[i] == '\t'))
            ++i;
    };

    skipBlanks();
    // Everything before chopLimit survives the chopping. For x\t followed by two blanks the escape
    // sets it to 2, so the tab stays and only the two blanks go.
    int chopLimit = result.size();
    while (i < to) {
        const char ch = data[i];
        if (ch == '\\') {
            ++i;
            if (i >= to) {
                chop = false;
                break;
            }
            const char escaped = data[i++];
            bool simple = false;
            for (const auto &pair : simpleEscapes) {
                if (escaped == pair[0]) {
                    result += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                chopLimit = result.size();
                continue;
            }
            // An escape that matches nothing below adds no text: \q vanishes, \x without a hex
            // digit loses just those two characters, and an escaped line break joins the two
            // lines.
            int base = 0;
            uint code = 0;
            if (escaped == 'x') {
                if (i >= to) {
                    chop = false;
                    break;
                }
                if (hexDigit(data[i]) >= 0)
                    base = 16;
            } else if (escaped >= '0' && escaped <= '7') {
                base = 8;
                code = uint(escaped - '0');
            } else if (escaped == '\n' || escaped == '\r') {
                if (i < to && (data[i] == '\n' || data[i] == '\r') && data[i] != escaped)
                    ++i;
            }
            if (base != 0) {
                // Unsigned, so that a long run of digits wraps instead of
                // overflowing; a character keeps the low 16 bits either way.
                for (;;) {
                    const int digit = i < to ? hexDigit(data[i]) : -1;
                    if (digit < 0 || digit >= base)
                        break;
                    // All digits that follow are taken: \101 runs through 1, 8 and 65 and gives A,
                    // and \x41b is the single character 0x41b.
                    code = code * uint(base) + uint(digit);
                    ++i;
                }
                result += QChar(ushort(code));
                if (i >= to) {
                    chop = false;
                    break;
                }
            }
            chopLimit = result.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = result.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // An item with quotes anywhere in it is not chopped, since the flag stays set until
            // the next comma. The value 1, 2 ,"a,b" gives the three items 1, 2 and a,b, the blank
            // after the 2 being removed here.
            if (!quoted)
                chopTrailingBlanks(result, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(result);
            result.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // At least one byte is taken, because the run may start with a quoted comma, which
            // would otherwise hold the loop in place. It ends only before an ASCII byte or at the
            // value's end, so its end never cuts a UTF-8 character.
            int j = i + 1;
            while (j < to && data[j] != '\\' && data[j] != '"' && data[j] != ',')
                ++j;
            result += utf8 ? QString::fromUtf8(data + i, j - i) : QString::fromLatin1(data + i, j - i);
            i = j;
        }
    }
    if (chop && !quoted)
        chopTrailingBlanks(result, chopLimit);
    if (isList)
        list.append(result);
    return isList;
}

// How many arguments the toolkit finds in "@Rect(1 2 3 4)" and its kind.
int argumentCount(const QString &s, int open)
{
    // Counts separators, not words: "@Size(1  2)" with two blanks gives 3, so textToVariant()
    // leaves it as plain text.
    int count = 0;
    for (int i = open + 1; i < s.size(); ++i)
        count += s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char(')');
    return count;
}

QStringList arguments(const QString &s, int open)
{
    // Leaves out the closing bracket, which the caller has checked for: in "@Size(640 480)" with
    // `open` at 5, the 7 characters from 6 on remain, 640 480. A part that is not a number becomes
    // 0 in toInt().
    return s.mid(open + 1, s.size() - open - 2).split(QLatin1Char(' '));
}

// Shared by textToVariant(), which gives no value for these forms, and keepable(), which keeps
// them out of the saved text.
bool isBinaryForm(const QString &s)
{
    return s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("));
}

// What the toolkit makes of one unescaped value, minus its binary decoder.
QVariant textToVariant(const QString &s)
{
    if (!s.startsWith(QLatin1Char('@')))
        return s;
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return s.mid(11, s.size() - 12).toLatin1();
        if (s.startsWith(QLatin1String("@String(")))
            return s.mid(8, s.size() - 9);
        if (isBinaryForm(s))
            return QVariant();
        if (s.startsWith(QLatin1String("@Rect(")) && argumentCount(s, 5) == 4) {
            const QStringList a = arguments(s, 5);
            return QRect(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(),
                         a.value(3).toInt());
        }
        if (s.startsWith(QLatin1String("@Size(")) && argumentCount(s, 5) == 2) {
            const QStringList a = arguments(s, 5);
            return QSize(a.value(0).toInt(), a.value(1).toInt());
        }
        if (s.startsWith(QLatin1String("@Point(")) && argumentCount(s, 6) == 2) {
            const QStringList a = arguments(s, 6);
            return QPoint(a.value(0).toInt(), a.value(1).toInt());
        }
        if (s == QLatin1String("@Invalid()"))
            return QVariant();
    }
    // A doubled '@' stands for text that starts with one: "@@home" is read as "@home".
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    return s;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray &text, bool whole)
{
    IniDocument ini;
    const auto *bytes = reinterpret_cast<const uchar *>(text.constData());
    if (text.size() >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe)
                             || (bytes[0] == 0xfe && bytes[1] == 0xff))) {
        const bool little = bytes[0] == 0xff;
        // The mark is one unit of two bytes and is not counted, and an odd byte at the end is left
        // out: 7 bytes give 7 / 2 - 1 = 2 units.
        const int units = text.size() / 2 - 1;
        QString decoded(units, Qt::Uninitialized);
        QChar *out = decoded.data();
        for (int u = 0; u < units; ++u) {
            const uchar a = bytes[2 + 2 * u];
            const uchar b = bytes[3 + 2 * u];
            out[u] = QChar(little ? ushort(a | b << 8) : ushort(b | a << 8));
        }
        // Held as UTF-8 from here on, so that nextLine(), which looks at single bytes, can work on
        // it; toBytes() then writes UTF-8 with its mark.
        ini.m_text = decoded.toUtf8();
        ini.m_utf8 = true;
    } else if (text.startsWith("\xef\xbb\xbf")) {
        ini.m_text = text.mid(3);
        ini.m_utf8 = true;
    } else {
        ini.m_text = text;
    }
    if (!whole) {
        // Drops an unfinished last line: "A=1\nB=2" keeps its first 4 bytes, "A=1\n". With no
        // break at all both searches give -1 and nothing is left.
        const int lastBreak = qMax(ini.m_text.lastIndexOf('\n'), ini.m_text.lastIndexOf('\r'));
        ini.m_text.truncate(lastBreak + 1);
    }

    ini.m_sections.append(Section());
    // The lines found below are offsets into m_text, so it must not change after this point.
    const char *data = ini.m_text.constData();
    int pos = 0;
    Line line;
    while (nextLine(ini.m_text, pos, line.from, line.to, line.equals, line.selfContained)) {
        if (data[line.from] == '[') {
            Section section;
            section.header = line;
            section.header.equals = -1;
            // Looked for within the line only: a search to the end of the
            // text for every header would make many headers quadratic.
            const char *close = static_cast<const char *>(
                    std::memchr(data + line.from, ']', size_t(line.to - line.from)));
            const int nameEnd = close ? int(close - data) : line.to;
            const QByteArray name = ini.m_text.mid(line.from + 1, nameEnd - line.from - 1).trimmed();
            section.general = name.toLower() == "general";
            ini.m_sections.append(section);
        } else if (line.equals >= 0) {
            // A line without '=' is not recorded, so toBytes() does not write it back.
            ini.m_sections.last().entries.append(line);
        }
    }
    return ini;
}

bool IniDocument::hasKey(const Line &line, const QString &key) const
{
    int end = line.equals;
    while (end > line.from && (m_text.at(end - 1) == ' ' || m_text.at(end - 1) == '\t'))
        --end;
    const char *raw = m_text.constData() + line.from;
    const int size = end - line.from;
    // Most keys stand as themselves; comparing their bytes saves building
    // a string for every entry on every look-up.
    if (!std::memchr(raw, '%', size_t(size)) && !std::memchr(raw, '\\', size_t(size))) {
        if (size != key.size())
            return false;
        for (int i = 0; i < size; ++i) {
            const QChar c = QLatin1Char(raw[i]);
            if (KeyCase == Qt::CaseSensitive ? c != key.at(i) : c.toLower() != key.at(i).toLower())
                return false;
        }
        return true;
    }
    return unescapeKey(m_text.constData(), line.from, end).compare(key, KeyCase) == 0;
}

QVariant IniDocument::valueOf(const Line &line) const
{
    QString string;
    QStringList list;
    if (unescapeValue(m_text.constData(), line.equals + 1, line.to, m_utf8, string, list))
        return list;
    return textToVariant(string);
}

QVariant IniDocument::value(const QString &key) const
{
    // Searched from the end backwards, so that the last of several equal keys wins, also across
    // repeated [General] sections: Delay=5 and then Delay=9 gives 9.
    for (auto section = m_sections.crbegin(); section != m_sections.crend(); ++section) {
        if (!section->general)
            continue;
        for (auto entry = section->entries.crbegin(); entry != section->entries.crend(); ++entry) {
            if (hasKey(*entry, key))
                return valueOf(*entry);
        }
    }
    return QVariant();
}

// True also for a key whose value() is invalid, such as one in a binary form, so the two together
// tell that case from a missing key.
bool IniDocument::contains(const QString &key) const
{
    for (const Section &section : m_sections) {
        if (!section.general)
            continue;
        for (const Line &entry : section.entries) {
            if (hasKey(entry, key))
                return true;
        }
    }
    return false;
}

// Key and text go out as they stand, without escaping, so the caller must pass them in the form
// the file needs. Setting a key again replaces the earlier text, so m_set holds each key once.
void IniDocument::setValue(const QString &key, const QString &text)
{
    for (QPair<QString, QString> &set : m_set) {
        if (set.first.compare(key, KeyCase) == 0) {
            set.second = text;
            return;
        }
    }
    m_set.append(qMakePair(key, text));
}

bool IniDocument::isSet(const Line &line) const
{
    for (const QPair<QString, QString> &set : m_set) {
        if (hasKey(line, set.first))
            return true;
    }
    return false;
}

bool IniDocument::keepable(const Line &line) const
{
    if (!line.selfContained)
        return false;
    // A binary form needs an '@', given as itself or by an escape.
    const char *value = m_text.constData() + line.equals + 1;
    const size_t size = size_t(line.to - line.equals - 1);
    // \x40Variant( unescapes to "@Variant(", which is why a backslash also leads to the full
    // check.
    if (!std::memchr(value, '@', size) && !std::memchr(value, '\\', size))
        return true;
    QString string;
    QStringList list;
    if (!unescapeValue(m_text.constData(), line.equals + 1, line.to, m_utf8, string, list))
        return !isBinaryForm(string);
    // The toolkit decodes the items of a list as well, once one of them
    // starts with a single '@'.
    for (const QString &item : qAsConst(list)) {
        if (isBinaryForm(item))
            return false;
    }
    return true;
}

// With Delay set to 600, a [General] section holding Delay=300 and Other=1 comes out as [General],
// Delay=600, Other=1. Comments and the blank lines between entries are not carried over, and all
// general sections are joined into one at the top.
QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    if (m_utf8)
        out += "\xef\xbb\xbf";
    const auto appendLine = [&out, this](const Line &line) {
        out.append(m_text.constData() + line.from, line.to - line.from);
        out += Eol;
    };

    QByteArray general;
    for (const QPair<QString, QString> &set : m_set)
        general += set.first.toUtf8() + '=' + set.second.toUtf8() + Eol;
    for (const Section &section : m_sections) {
        if (!section.general)
            continue;
        for (const Line &entry : section.entries) {
            // The set lines are already in front and value() takes the last match, so an old line
            // for the same key would win over the new one if it were kept.
            if (!isSet(entry) && keepable(entry)) {
                general.append(m_text.constData() + entry.from, entry.to - entry.from);
                general += Eol;
            }
        }
    }
    bool first = true;
    if (!general.isEmpty()) {
        out += QByteArray("[General]") + Eol + general;
        first = false;
    }

    for (const Section &section : m_sections) {
        // A section goes with its header: entries written without it would fall under the section
        // before.
        if (section.general || !section.header.selfContained)
            continue;
        QByteArray entries;
        for (const Line &entry : section.entries) {
            if (keepable(entry)) {
                entries.append(m_text.constData() + entry.from, entry.to - entry.from);
                entries += Eol;
            }
        }
        if (entries.isEmpty())
            continue;
        if (!first)
            out += Eol;
        first = false;
        appendLine(section.header);
        out += entries;
    }
    return out;
}
