/*
 * Encodes the text as UTF-8 and tries the two log places in turn; an empty path or a failed write
 * moves on to the user's folder, created first if missing.
 */
#include "settings/LogFile.h"

#include "settings/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

LogFile::LogFile(const SettingsPlaces &places) : m_places(places) {}

bool LogFile::write(const QString &text) const
{
    const QByteArray bytes = text.toUtf8();
    const QString beside = m_places.logPath();
    if (!beside.isEmpty() && AtomicFile::write(beside, bytes))
        return true;
    const QString user = m_places.userLogPath();
    if (user.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(user).absolutePath());
    return AtomicFile::write(user, bytes);
}
