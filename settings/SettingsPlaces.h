#ifndef RIVOLINE_SETTINGSPLACES_H
#define RIVOLINE_SETTINGSPLACES_H

#include <QString>

// Where Rivoline keeps its files: Rivoline.ini and Rivoline.log beside the
// executable and, for where that folder cannot be written (a saver installed
// for all users), a second place in the user's own folder: Rivoline/ in the
// roaming application data folder on Windows, in $XDG_CONFIG_HOME
// (~/.config) elsewhere. Which of the two is read or written is the
// business of SettingsStore and LogFile.
class SettingsPlaces
{
public:
    // The standard places, beside the executable and in the user's folder.
    SettingsPlaces();
    // Other places, for tests. An empty `userPath` means no place in the
    // user's folder.
    SettingsPlaces(const QString &path, const QString &userPath);

    QString path() const { return m_path; }
    QString userPath() const { return m_userPath; }
    // Rivoline.log in the same two folders.
    QString logPath() const;
    QString userLogPath() const;

private:
    QString m_path;
    QString m_userPath;
};

#endif
