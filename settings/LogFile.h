#ifndef RIVOLINE_LOGFILE_H
#define RIVOLINE_LOGFILE_H

#include "settings/SettingsPlaces.h"

#include <QString>

// Rivoline.log: what went wrong with OpenGL or the floor's shader, for the
// user to read; the program never reads it. It lives where the settings do.
class LogFile
{
public:
    explicit LogFile(const SettingsPlaces &places = SettingsPlaces());

    // Replaces the log's content with `text`, beside the executable or,
    // where that cannot be written, in the user's folder. False when neither
    // could be written.
    bool write(const QString &text) const;

private:
    SettingsPlaces m_places;
};

#endif
