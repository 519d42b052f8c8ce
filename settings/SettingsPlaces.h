#ifndef RIVOLINE_SETTINGSPLACES_H
#define RIVOLINE_SETTINGSPLACES_H

#include <QString>

// Where Rivoline keeps its files: Rivoline.ini and Rivoline.log beside the
// executable and, for where that folder cannot be written (a saver installed
// for all users), a second place in the user's own folder: Rivoline/ in the
// roaming application data folder on Windows, in $XDG_CONFIG_HOME
// (~/.config) elsewhere. Which of the two is read or written is the
// business of SettingsStore and LogFile.
//
// A program installed by a package manager (below /usr) has only the
// second: root could write beside it, and its settings would become every
// user's and outlive the package.
class SettingsPlaces
{
public:
    enum class Mode {
        // Beside the executable, else in the user's folder.
        BesideExecutable,
        // In the user's folder alone, for every user, root included.
        UserFolderOnly,
    };
    // The mode this program was built for: UserFolderOnly where the build
    // set RIVOLINE_USER_FOLDER_ONLY (the Debian package), else
    // BesideExecutable.
    static Mode builtMode();

    // The standard places of `mode`.
    explicit SettingsPlaces(Mode mode = builtMode());
    // Other places, for tests. An empty `path` means nothing beside the
    // executable; an empty `userPath` means no place in the user's folder.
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
