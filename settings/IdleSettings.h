#ifndef RIVOLINE_IDLESETTINGS_H
#define RIVOLINE_IDLESETTINGS_H

#include <QString>

// The user's delay before rivoline-idle starts the saver. It has a file of
// its own, Rivoline/idle.ini in the user's configuration folder, beside
// (never inside) the scene's settings, whose lines stay the same on every
// platform. Whether rivoline-idle runs at all is its autostart entry's
// business (AutostartEntry).
class IdleSettings
{
public:
    // In the user's configuration folder.
    IdleSettings();
    explicit IdleSettings(const QString &path);

    QString path() const { return m_path; }

    // The stored delay in seconds; 0 where none is stored, and also where
    // the stored one cannot be used: `problem` then says why (it stays empty
    // otherwise).
    int delaySeconds(QString *problem = nullptr) const;

    // Stores `seconds` (IdleDelay's range), keeping the file's other lines.
    bool setDelaySeconds(int seconds, QString *error = nullptr) const;

private:
    QString m_path;
};

#endif
