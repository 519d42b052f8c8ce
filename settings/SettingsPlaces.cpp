/*
 * Turns a mode, or two given paths, into where the settings file and the log stand. The
 * constructors fill just the two settings paths; the log paths are worked out from them on each
 * call, so a place that is empty for the settings is empty for the log too.
 */
#include "settings/SettingsPlaces.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString IniName = QStringLiteral("Rivoline.ini");
const QString LogName = QStringLiteral("Rivoline.log");

QString besideExecutable(const QString &name)
{
    // applicationDirPath() needs a QCoreApplication object to exist first.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QString sibling(const QString &path, const QString &name)
{
    // Without the check, an empty path would gain a slash and a name and pass for a real place.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
}

} // namespace

SettingsPlaces::Mode SettingsPlaces::builtMode()
{
#ifdef RIVOLINE_USER_FOLDER_ONLY
    return Mode::UserFolderOnly;
#else
    return Mode::BesideExecutable;
#endif
}

SettingsPlaces::SettingsPlaces(Mode mode)
    : m_path(mode == Mode::BesideExecutable ? besideExecutable(IniName) : QString()),
      // Only the toolkit's name for the file; nothing is read through it.
      m_userPath(QSettings(QSettings::IniFormat, QSettings::UserScope,
                           QStringLiteral("Rivoline"), QStringLiteral("Rivoline"))
                         .fileName())
{
}

SettingsPlaces::SettingsPlaces(const QString &path, const QString &userPath)
    : m_path(path), m_userPath(userPath)
{
}

QString SettingsPlaces::logPath() const
{
    return sibling(m_path, LogName);
}

QString SettingsPlaces::userLogPath() const
{
    return sibling(m_userPath, LogName);
}
