#include "scene/SceneSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

void read(SceneSettings *s, const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    s->color = QColor(settings.value(QStringLiteral("Color")).toString());
    // Through QString so that a number beyond int's range reads as 0 like any
    // other non-integer, instead of wrapping around to an arbitrary count.
    s->count = settings.value(QStringLiteral("Count")).toString().toInt();
    s->plasma = settings.value(QStringLiteral("Plasma")).toBool();
    s->rotate = settings.value(QStringLiteral("Rotate")).toBool();
}

bool write(const SceneSettings &s, const QString &path)
{
    // QSettings writes through a temporary file and a rename, so the file is
    // never left half-written; a failed write leaves the old one as it was.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Color"), s.color.name(QColor::HexArgb));
    settings.setValue(QStringLiteral("Count"), s.count);
    settings.setValue(QStringLiteral("Plasma"), s.plasma);
    settings.setValue(QStringLiteral("Rotate"), s.rotate);
    settings.sync();
    // A file that was there but could not be parsed also reports an error
    // (and then hides a failed write behind it); counting that as a failure
    // at worst leaves an identical copy in the user's folder.
    return settings.status() == QSettings::NoError;
}

} // namespace

QString SceneSettings::filePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Rivoline.ini");
}

QString SceneSettings::userFilePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rivoline"),
                     QStringLiteral("Rivoline"))
            .fileName();
}

void SceneSettings::load(const QString &path, const QString &userPath)
{
    if (!userPath.isEmpty() && QFileInfo(userPath).isFile())
        read(this, userPath);
    else if (QFile::exists(path))
        read(this, path);
}

void SceneSettings::save(const QString &path, const QString &userPath) const
{
    if (write(*this, path)) {
        // Beside the executable again: a copy left by an earlier failure
        // would win over this file when loading, so it goes. Should it stay
        // anyway, it is brought up to date, so that the two never disagree.
        if (!userPath.isEmpty() && QFileInfo::exists(userPath) && !QFile::remove(userPath))
            write(*this, userPath);
        return;
    }
    // If this fails too, there is no one to tell; both files stay as they
    // were.
    if (!userPath.isEmpty())
        write(*this, userPath);
}
