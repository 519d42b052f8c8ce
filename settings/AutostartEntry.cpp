/*
 * Keeps one small desktop entry on disk and holds no state but its path, so each call looks at the
 * disk afresh. Writing builds the whole text from the command, which goes in twice under two
 * different escaping rules, and hands it to AtomicFile, so an earlier entry is replaced rather
 * than edited. Checking reads the file back and looks only for the marks that turn it off; it does
 * not compare the command.
 */
#include "settings/AutostartEntry.h"

#include "settings/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Much larger than any entry; what lies beyond is not read.
constexpr qint64 MaxEntryBytes = 64 * 1024;

} // namespace

AutostartEntry::AutostartEntry()
    : m_path(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
             + QStringLiteral("/autostart/rivoline-idle.desktop"))
{
}

AutostartEntry::AutostartEntry(const QString &path) : m_path(path) {}

QString AutostartEntry::execArgument(const QString &path)
{
    // The characters that make an Exec argument need quotes; inside them,
    // four more need a backslash. The line is also a desktop-file string, in
    // which a backslash is written twice, and a percent sign starts a field
    // code unless doubled.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // Every character that gets a backslash below is also in the reserved set, so those escapes
    // only ever stand inside quotes. A percent sign alone is doubled but needs no quotes.
    bool quote = false;
    for (const QChar c : path)
        quote = quote || reserved.contains(c);
    QString argument;
    // A reader undoes the string escapes first and the quoting second, so a backslash becomes four
    // and a dollar sign gets two before it. For example, /opt/a$b 50% comes out as "/opt/a\\$b
    // 50%%", quotes included.
    for (const QChar c : path) {
        if (c == QLatin1Char('%'))
            argument += QStringLiteral("%%");
        else if (c == QLatin1Char('\\'))
            argument += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            argument += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\n'))
            argument += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            argument += QStringLiteral("\\t");
        else
            argument += c;
    }
    return quote ? QLatin1Char('"') + argument + QLatin1Char('"') : argument;
}

// Only the first blank needs the \s form, since any after it no longer follow the '=': two blanks
// and an a become \s, a blank and the a. A leading tab is already \t by then.
QString AutostartEntry::stringValue(const QString &text)
{
    QString value;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    // Blanks after the '=' would be dropped by every reader.
    if (value.startsWith(QLatin1Char(' ')))
        value.replace(0, 1, QStringLiteral("\\s"));
    return value;
}

// Both values go into a single arg() call, which fills the places in one pass; chained calls would
// take a %2 within the path for a place of their own.
QByteArray AutostartEntry::text(const QString &command)
{
    // TryExec: once the package is gone, the entry left in the user's folder
    // starts nothing rather than failing at every login.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Rivoline when idle\n"
                          "Comment=Starts the Rivoline screen saver when the session is idle\n"
                          "TryExec=%1\n"
                          "Exec=%2\n"
                          "Icon=rivoline\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
            .arg(stringValue(command), execArgument(command))
            .toUtf8();
}

// The entry counts as on unless a line says otherwise, so a file with neither key is on, while a
// missing or unreadable one is off.
bool AutostartEntry::enabled() const
{
    const QFileInfo info(m_path);
    if (!info.isFile())
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool inEntry = false;
    const QList<QByteArray> lines = file.read(MaxEntryBytes).split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Keys before the first header or in another group, such as a desktop action, do not
            // count.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inEntry || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true")
            || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    return true;
}

// The new text has no Hidden line, so writing also turns on an entry that a desktop had switched
// off.
bool AutostartEntry::write(const QString &command, QString *error) const
{
    // The result is not needed here: without the folder, AtomicFile fails at creating its
    // temporary file and reports why.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString why;
    if (AtomicFile::write(m_path, text(command), &why))
        return true;
    if (error)
        *error = QStringLiteral("the autostart entry could not be written to %1: %2")
                         .arg(QDir::toNativeSeparators(m_path), why);
    return false;
}

bool AutostartEntry::remove(QString *error) const
{
    QFile file(m_path);
    // An entry already gone is a success. exists() follows links and is false for a dangling one,
    // so the link is tested for separately and still removed.
    if (!QFileInfo(m_path).exists() && !QFileInfo(m_path).isSymLink())
        return true;
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("the autostart entry %1 could not be removed: %2")
                         .arg(QDir::toNativeSeparators(m_path), file.errorString());
    return false;
}
