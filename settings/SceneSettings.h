#ifndef RIVOLINE_SCENESETTINGS_H
#define RIVOLINE_SCENESETTINGS_H

#include <QByteArray>
#include <QColor>

// The four settings that steer the scene, as one value, and the text of the
// INI file that keeps them. Where the file lives, and how it is read and
// saved, is SettingsStore's business.
struct SceneSettings
{
    QColor color = QColor(0, 255, 0, 50);
    int count = 5;
    bool plasma = true;
    bool rotate = false;

    // Reads the settings from the bytes of a settings file, or from its
    // beginning when `whole` is false. A key the file lacks, and a value in
    // one of the toolkit's binary forms, read as an empty value.
    void parse(const QByteArray &file, bool whole = true);
    // The bytes of a settings file that holds these settings and keeps the
    // other entries of `previous`, an earlier file (see IniDocument::toBytes).
    QByteArray serialise(const QByteArray &previous) const;

    bool operator==(const SceneSettings &other) const
    {
        return color == other.color && count == other.count && plasma == other.plasma
                && rotate == other.rotate;
    }
    bool operator!=(const SceneSettings &other) const { return !(*this == other); }
};

#endif
