#include "settings/IdleSettings.h"

#include "settings/AtomicFile.h"
#include "settings/IdleDelay.h"
#include "settings/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString DelayKey = QStringLiteral("Delay");
// A file of one line; anything this large was not written by hand.
constexpr qint64 MaxFileBytes = 64 * 1024;

// The file's bytes; false (with `why`) when it exists but cannot be read.
bool readFile(const QString &path, QByteArray *bytes, QString *why)
{
    bytes->clear();
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (!info.isFile()) {
        *why = QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1 cannot be read: %2")
                       .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    *bytes = file.read(MaxFileBytes + 1);
    // One byte past the limit is asked for, so that a file of exactly 65536 bytes passes and a
    // longer one is noticed without being read whole.
    if (bytes->size() > MaxFileBytes) {
        *why = QStringLiteral("%1 is larger than %2 KiB")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(MaxFileBytes / 1024);
        bytes->clear();
        return false;
    }
    return true;
}

} // namespace

IdleSettings::IdleSettings()
    : m_path(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
             + QStringLiteral("/Rivoline/idle.ini"))
{
}

IdleSettings::IdleSettings(const QString &path) : m_path(path) {}

int IdleSettings::delaySeconds(QString *problem) const
{
    QByteArray bytes;
    QString why;
    if (!readFile(m_path, &bytes, &why)) {
        if (problem)
            *problem = why;
        return 0;
    }
    const IniDocument ini = IniDocument::parse(bytes);
    const QVariant value = ini.value(DelayKey);
    if (!value.isValid()) {
        // A binary form (@Variant, @DateTime) is never decoded, but it is
        // still a delay the user set that does not count.
        if (ini.contains(DelayKey) && problem)
            *problem = QStringLiteral("%1: Delay: in the toolkit's binary form, not a whole "
                                      "number of seconds")
                               .arg(QDir::toNativeSeparators(m_path));
        return 0;
    }
    const int seconds = IdleDelay::parse(value.toString(), &why);
    if (seconds < 0) {
        if (problem)
            *problem = QStringLiteral("%1: Delay=%2: %3")
                               .arg(QDir::toNativeSeparators(m_path), value.toString(), why);
        return 0;
    }
    return seconds;
}

bool IdleSettings::setDelaySeconds(int seconds, QString *error) const
{
    QByteArray previous;
    QString why;
    // A file that cannot be read whole is never replaced: what else it holds
    // would be lost.
    if (!readFile(m_path, &previous, &why)) {
        if (error)
            *error = why + QStringLiteral("; it was left as it was");
        return false;
    }
    IniDocument ini = IniDocument::parse(previous);
    // The range is the caller's to keep: a number outside it would be stored and then refused by
    // delaySeconds().
    ini.setValue(DelayKey, QString::number(seconds));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (AtomicFile::write(m_path, ini.toBytes(), &why))
        return true;
    if (error)
        *error = QStringLiteral("the delay could not be saved to %1: %2")
                         .arg(QDir::toNativeSeparators(m_path), why);
    return false;
}
