#ifndef RIVOLINE_SCENESETTINGS_H
#define RIVOLINE_SCENESETTINGS_H

#include <QByteArray>
#include <QColor>
#include <QString>

// The four settings that steer the scene, and the INI file that keeps them.
// Every scene widget reads and writes its own copy through this; where no
// scene can be drawn, the settings dialog keeps them here by themselves, so
// that they are read and saved the same way.
struct SceneSettings
{
    QColor color = QColor(0, 255, 0, 50);
    int count = 5;
    bool plasma = true;
    bool rotate = false;

    // Rivoline.ini beside the executable.
    static QString filePath();
    // The toolkit's per-user place for INI files: the roaming application
    // data folder on Windows, $XDG_CONFIG_HOME (~/.config) elsewhere; the
    // file is Rivoline/Rivoline.ini there.
    static QString userFilePath();

    // Reads the settings from the bytes of a settings file, or from its
    // beginning when `whole` is false. A key the file lacks, and a value in
    // one of the toolkit's binary forms, read as an empty value.
    void parse(const QByteArray &file, bool whole = true);
    // The bytes of a settings file that holds these settings and keeps the
    // other entries of `previous`, an earlier file (see IniDocument::toBytes).
    QByteArray serialise(const QByteArray &previous, bool whole = true) const;

    // Reads the file at `path`, or the copy at `userPath` when there is one:
    // that copy exists only because the last save beside the executable
    // failed, so it holds the newer settings. With neither file the values
    // stay as they are; a key missing from a file reads as an empty value.
    // An empty `userPath` means no copy.
    void load(const QString &path, const QString &userPath);
    // Writes to `path`, keeping the other entries of the file that load()
    // would read; where that fails (a folder the user may not write to), to
    // `userPath` instead. The file is replaced whole or not at all. Nothing
    // is reported.
    void save(const QString &path, const QString &userPath) const;
};

#endif
