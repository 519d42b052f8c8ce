#ifndef RIVOLINE_INIDOCUMENT_H
#define RIVOLINE_INIDOCUMENT_H

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

// A settings file in the toolkit's INI dialect, read and written as text.
// The toolkit's own reader decodes every value of a section when it first
// reads one, and hands values in its binary forms (@Variant(...),
// @DateTime(...)) to a decoder that trusts the lengths it finds there, so
// that a few hand-made bytes crash it; its writer reads the old file again
// before it writes. This class reads the same lines, quoting and escapes as
// the toolkit does for every value given as text, never decodes a binary
// form, and writes the file without ever handing its old content back to the
// toolkit.
//
// The work is linear in the size of the file; callers bound that size.
class IniDocument
{
public:
    // `text` is the whole file, or only its beginning when `whole` is false:
    // then whatever follows its last line break is ignored, as a cut line
    // could read as a different value. A byte-order mark selects UTF-8 or
    // UTF-16 (little or big endian); without one, bytes are Latin-1 as the
    // toolkit reads them.
    static IniDocument parse(const QByteArray &text, bool whole = true);

    // The value the toolkit's reader gives the top-level key (one in the
    // General section or before any section): a string, a string list for a
    // value with unquoted commas, the toolkit's @ByteArray, @String, @Rect,
    // @Size, @Point and @Invalid forms as it makes of them, and an invalid
    // variant where the file lacks the key or holds it in a binary form.
    QVariant value(const QString &key) const;
    // Whether the file holds the top-level key at all, in whatever form.
    bool contains(const QString &key) const;

    // Replaces every top-level entry of `key` with the line `key=text`, which
    // goes first in the General section, after those set before. `key` and
    // `text` must stand in the file as themselves (letters, digits, '#', '-'),
    // as Rivoline's own values do.
    void setValue(const QString &key, const QString &text);

    // The file with the values set and every other entry kept as its line
    // stood, in its section, except where keeping it is unsafe: an entry in
    // a binary form (which would crash the toolkit's reader, and with it an
    // older Rivoline) and a last line whose open quote or trailing backslash
    // would swallow the lines written after it. Comments and lines without
    // '=' go, as with the toolkit's writer. UTF-8 throughout, with a
    // byte-order mark where the file read had one (UTF-8 or UTF-16), so that
    // text beyond ASCII keeps its meaning for the toolkit's reader.
    QByteArray toBytes() const;

private:
    struct Line
    {
        int from = 0;       // first byte, after leading blanks
        int to = 0;         // one past the last byte, before the line break
        int equals = -1;    // position of the separating '=', -1 in a header
        bool selfContained = true; // ends on its own line break when rewritten
    };
    struct Section
    {
        Line header;          // from == to for the lines before any header
        bool general = true;  // the toolkit's top level
        QVector<Line> entries;
    };

    bool hasKey(const Line &line, const QString &key) const;
    QVariant valueOf(const Line &line) const;
    bool isSet(const Line &line) const;
    bool keepable(const Line &line) const;

    QByteArray m_text; // the file as UTF-8 (or Latin-1), without byte-order mark
    bool m_utf8 = false;
    QVector<Section> m_sections;
    QVector<QPair<QString, QString>> m_set;
};

#endif
