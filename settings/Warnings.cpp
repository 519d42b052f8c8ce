/*
 * Encodes the prefixed message in the local 8-bit encoding and flushes it at once.
 */
#include "settings/Warnings.h"

#include <QByteArray>

#include <cstdio>

void Warnings::print(const QString &message)
{
    const QByteArray line = (QStringLiteral("Rivoline: ") + message + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
