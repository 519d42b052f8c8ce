#include "settings/SettingsStore.h"

#include "settings/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A link to nothing counts as missing: saving creates the file it names.
bool present(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

SettingsStore::SettingsStore(const SettingsPlaces &places)
    : m_path(places.path()), m_userPath(places.userPath())
{
}

SettingsStore::SettingsStore(const QString &path, const QString &userPath)
    : m_path(path), m_userPath(userPath)
{
}

SettingsStore::ReadStatus SettingsStore::read(const QString &path, QByteArray *bytes,
                                              QString *error)
{
    bytes->clear();
    const QFileInfo info(path);
    if (!present(path))
        return ReadStatus::Missing;
    // Only a regular file is opened: a named pipe in its place would block
    // the open, and a device could be endless.
    if (!info.isFile()) {
        *error = QStringLiteral("%1 is not a regular file").arg(shown(path));
        return ReadStatus::NotAFile;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(shown(path), file.errorString());
        return ReadStatus::Unreadable;
    }
    *bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(shown(path), file.errorString());
        bytes->clear();
        return ReadStatus::Unreadable;
    }
    if (bytes->size() > MaxFileBytes) {
        bytes->truncate(int(MaxFileBytes));
        *error = QStringLiteral("%1 is larger than %2 MiB")
                         .arg(shown(path))
                         .arg(MaxFileBytes / (1024 * 1024));
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Read;
}

QString SettingsStore::sourceFile() const
{
    if (!m_userPath.isEmpty() && present(m_userPath))
        return m_userPath;
    return m_path;
}

SceneSettings SettingsStore::load(const SceneSettings &defaults, QString *error) const
{
    QByteArray bytes;
    QString why;
    SceneSettings settings = defaults;
    switch (read(sourceFile(), &bytes, &why)) {
    case ReadStatus::Missing:
        break;
    case ReadStatus::Read:
        settings.parse(bytes);
        break;
    case ReadStatus::TooLarge:
        // Its beginning holds what a hand-made file keeps; the cut line
        // is left out, and what the beginning lacks keeps its default.
        settings.parse(bytes, false);
        why += QStringLiteral("; only its beginning is read");
        break;
    case ReadStatus::Unreadable:
    case ReadStatus::NotAFile:
        // Nothing of it is known: not even that it lacks a key.
        why += QStringLiteral("; none of its settings are used");
        break;
    }
    if (error)
        *error = why;
    return settings;
}

bool SettingsStore::save(const SceneSettings &settings, QString *error) const
{
    const auto failed = [&](const QString &where, const QString &why) {
        if (error)
            *error = QStringLiteral("the settings could not be saved to %1: %2")
                             .arg(shown(where), why);
        return false;
    };

    const QString source = sourceFile();
    QByteArray previous;
    QString why;
    const ReadStatus sourceStatus = read(source, &previous, &why);
    switch (sourceStatus) {
    case ReadStatus::Missing:
    case ReadStatus::Read:
    case ReadStatus::NotAFile:
        break;
    case ReadStatus::TooLarge:
    case ReadStatus::Unreadable:
        return failed(source, why + QStringLiteral("; it was left as it was"));
    }
    const QByteArray bytes = settings.serialise(previous);

    // Beside the executable, unless what stands there is not a file that
    // could be read: that is never replaced. (An installed program has no
    // place there.)
    QString besideWhy;
    ReadStatus beside = sourceStatus;
    if (source != m_path) {
        QByteArray unused;
        beside = read(m_path, &unused, &besideWhy);
    } else {
        besideWhy = why;
    }
    const bool besideReplaceable = beside == ReadStatus::Missing || beside == ReadStatus::Read;
    if (!m_path.isEmpty() && besideReplaceable && AtomicFile::write(m_path, bytes, &besideWhy)) {
        // A copy left by an earlier failure would win over this file when
        // loading, so it goes. Should it stay anyway, it is brought up to
        // date, so that the two never disagree.
        if (source == m_userPath && !QFile::remove(m_userPath))
            AtomicFile::write(m_userPath, bytes);
        return true;
    }
    if (m_userPath.isEmpty())
        return failed(m_path, besideWhy);

    QString userWhy;
    QDir().mkpath(QFileInfo(m_userPath).absolutePath());
    if (AtomicFile::write(m_userPath, bytes, &userWhy))
        return true;
    if (m_path.isEmpty())
        return failed(m_userPath, userWhy);
    return failed(m_userPath, userWhy + QStringLiteral("; nor beside the program, to %1: %2")
                                                .arg(shown(m_path), besideWhy));
}
