#ifndef RIVOLINE_SETTINGSSTORE_H
#define RIVOLINE_SETTINGSSTORE_H

#include "settings/SceneSettings.h"
#include "settings/SettingsPlaces.h"

#include <QByteArray>
#include <QString>

// How the settings are read and saved, in their places (SettingsPlaces).
//
// Rivoline.ini lives beside the executable; where that folder cannot be
// written, or where the program has no place beside it (an installed
// program, SettingsPlaces::Mode::UserFolderOnly), the settings go to the
// user's copy instead. That copy exists
// only because a save beside the executable failed, so it holds the newer
// settings and wins when loading, until a save beside the executable
// succeeds again and removes it.
//
// A save never replaces or removes a file it could not read whole: the
// user's other entries would be lost with it.
class SettingsStore
{
public:
    explicit SettingsStore(const SettingsPlaces &places = SettingsPlaces());
    // Other places, for tests. An empty `userPath` means no copy: a save
    // that fails beside the executable then fails.
    SettingsStore(const QString &path, const QString &userPath);

    SettingsPlaces places() const { return SettingsPlaces(m_path, m_userPath); }

    // The settings of the file that wins, or `defaults` where there is none.
    // A key the file lacks reads as an empty value. A file that cannot be
    // read, or a folder in its place, gives `defaults`; of a file larger than
    // anyone would write by hand only the beginning is read, and a key the
    // beginning lacks keeps its default. `error`, when given, then says what
    // was found and what was made of it, as a line for the user (it stays
    // empty otherwise).
    SceneSettings load(const SceneSettings &defaults = SceneSettings(),
                       QString *error = nullptr) const;

    // Writes `settings` into the file that load() would read, keeping its
    // other entries, beside the executable where it can and in the user's
    // copy where it cannot. A file that cannot be read whole fails the save,
    // and anything but a regular file in the way (a folder) is left alone.
    // On failure every file stays as it was, and `error` says what could not
    // be saved where, and why.
    bool save(const SceneSettings &settings, QString *error = nullptr) const;

    // Files larger than this are never read whole, so neither memory nor
    // time grows with them, and never replaced.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

private:
    enum class ReadStatus { Missing, Read, TooLarge, Unreadable, NotAFile };
    static ReadStatus read(const QString &path, QByteArray *bytes, QString *error);
    QString sourceFile() const;

    QString m_path;
    QString m_userPath;
};

#endif
