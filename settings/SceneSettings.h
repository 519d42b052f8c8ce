#ifndef RIVOLINE_SCENESETTINGS_H
#define RIVOLINE_SCENESETTINGS_H

#include <QByteArray>
#include <QColor>
#include <QString>

// The four settings that steer the scene, as one value, and the text of the
// INI file that keeps them. Where the file lives, and how it is read and
// saved, is SettingsStore's business.
struct SceneSettings
{
    // The walkers a user can ask for, in the dialog or on the command line;
    // a hand-edited file may hold any count.
    static constexpr int MinCount = 2;
    static constexpr int MaxCount = 100;

    QColor color = QColor(0, 255, 0, 50);
    int count = 5;
    bool plasma = true;
    bool rotate = false;

    // Reads the settings from the bytes of a settings file, or from its
    // beginning when `whole` is false. A key the file lacks, and a value in
    // one of the toolkit's binary forms, read as an empty value; a key that
    // a beginning lacks keeps the value it had.
    void parse(const QByteArray &file, bool whole = true);
    // A colour written as the file writes it: #rrggbb, #aarrggbb and the
    // other forms with a number sign, or a colour name. Invalid where the
    // text is none of these.
    static QColor colorFromText(const QString &text);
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
