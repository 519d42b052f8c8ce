#include "scene/SceneSettings.h"

#include "scene/IniDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace {

// Far beyond any settings file; what lies further in a larger file is not
// read, so that neither memory nor time grows with it.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

// The file the settings come from: the user's copy where there is one (it
// exists only because the last save beside the executable failed, so it
// holds the newer settings), else the one beside the executable, else none.
QString sourceFile(const QString &path, const QString &userPath)
{
    if (!userPath.isEmpty() && QFileInfo(userPath).isFile())
        return userPath;
    if (QFileInfo::exists(path))
        return path;
    return QString();
}

// Only a regular file is opened: a named pipe in its place would block the
// open, and a device could be endless. Anything else reads as a file without
// keys.
QByteArray readFile(const QString &path, bool *whole)
{
    *whole = true;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        bytes.truncate(int(MaxFileBytes));
        *whole = false;
    }
    return bytes;
}

// Written beside the old file and renamed over it, so that the file is never
// left half-written; a failed write leaves the old one as it was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

QString SceneSettings::filePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Rivoline.ini");
}

QString SceneSettings::userFilePath()
{
    // Only the toolkit's name for the file; nothing is read through it.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rivoline"),
                     QStringLiteral("Rivoline"))
            .fileName();
}

void SceneSettings::parse(const QByteArray &file, bool whole)
{
    const IniDocument ini = IniDocument::parse(file, whole);
    color = QColor(ini.value(QStringLiteral("Color")).toString());
    // Through QString so that a number beyond int's range reads as 0 like any
    // other non-integer, instead of wrapping around to an arbitrary count.
    count = ini.value(QStringLiteral("Count")).toString().toInt();
    plasma = ini.value(QStringLiteral("Plasma")).toBool();
    rotate = ini.value(QStringLiteral("Rotate")).toBool();
}

QByteArray SceneSettings::serialise(const QByteArray &previous, bool whole) const
{
    IniDocument ini = IniDocument::parse(previous, whole);
    // The lines the toolkit's writer made of these values, in its order.
    ini.setValue(QStringLiteral("Color"), color.name(QColor::HexArgb));
    ini.setValue(QStringLiteral("Count"), QString::number(count));
    ini.setValue(QStringLiteral("Plasma"), plasma ? QStringLiteral("true") : QStringLiteral("false"));
    ini.setValue(QStringLiteral("Rotate"), rotate ? QStringLiteral("true") : QStringLiteral("false"));
    return ini.toBytes();
}

void SceneSettings::load(const QString &path, const QString &userPath)
{
    const QString source = sourceFile(path, userPath);
    if (source.isEmpty())
        return;
    bool whole = true;
    const QByteArray bytes = readFile(source, &whole);
    parse(bytes, whole);
}

void SceneSettings::save(const QString &path, const QString &userPath) const
{
    const QString source = sourceFile(path, userPath);
    bool whole = true;
    const QByteArray bytes = serialise(source.isEmpty() ? QByteArray() : readFile(source, &whole),
                                       whole);
    if (writeFile(path, bytes)) {
        // Beside the executable again: a copy left by an earlier failure
        // would win over this file when loading, so it goes. Should it stay
        // anyway, it is brought up to date, so that the two never disagree.
        if (!userPath.isEmpty() && QFileInfo::exists(userPath) && !QFile::remove(userPath))
            writeFile(userPath, bytes);
        return;
    }
    // If this fails too, there is no one to tell; both files stay as they
    // were.
    if (!userPath.isEmpty())
        writeFile(userPath, bytes);
}
