#ifndef RIVOLINE_AUTOSTARTENTRY_H
#define RIVOLINE_AUTOSTARTENTRY_H

#include <QByteArray>
#include <QString>

// The XDG autostart entry that starts rivoline-idle at every login:
// rivoline-idle.desktop in the autostart folder of the user's configuration
// folder ($XDG_CONFIG_HOME/autostart), which GNOME, KDE Plasma and the other
// desktops that follow the XDG rules read. Its presence is the user's choice:
// there is no other record of it.
class AutostartEntry
{
public:
    // In the user's configuration folder.
    AutostartEntry();
    explicit AutostartEntry(const QString &path);

    QString path() const { return m_path; }

    // The entry's text for running `command` (an absolute path).
    static QByteArray text(const QString &command);
    // `path` as one argument of a desktop entry's Exec line: quoted and
    // escaped where it holds characters the line reserves.
    static QString execArgument(const QString &path);
    // `text` as a desktop-file string value (TryExec's): escaped, unquoted.
    static QString stringValue(const QString &text);

    // Whether the entry is there and on: a desktop's own autostart settings
    // may turn it off with Hidden=true or X-GNOME-Autostart-enabled=false
    // instead of removing it.
    bool enabled() const;

    // Writes the entry for `command`, or removes it; false with `error` set
    // when that could not be done.
    bool write(const QString &command, QString *error = nullptr) const;
    bool remove(QString *error = nullptr) const;

private:
    QString m_path;
};

#endif
