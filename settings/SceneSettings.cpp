#include "settings/SceneSettings.h"

#include "settings/IniDocument.h"

#include <QString>

void SceneSettings::parse(const QByteArray &file, bool whole)
{
    const IniDocument ini = IniDocument::parse(file, whole);
    // A key missing from a beginning may stand in the rest, which was not
    // read: what it holds is unknown, not empty.
    const auto known = [&ini, whole](const char *key) {
        return whole || ini.contains(QLatin1String(key));
    };
    if (known("Color"))
        color = colorFromText(ini.value(QStringLiteral("Color")).toString());
    // Through QString so that a number beyond int's range reads as 0 like any
    // other non-integer, instead of wrapping around to an arbitrary count.
    if (known("Count"))
        count = ini.value(QStringLiteral("Count")).toString().toInt();
    if (known("Plasma"))
        plasma = ini.value(QStringLiteral("Plasma")).toBool();
    if (known("Rotate"))
        rotate = ini.value(QStringLiteral("Rotate")).toBool();
}

QColor SceneSettings::colorFromText(const QString &text)
{
    return QColor(text);
}

QByteArray SceneSettings::serialise(const QByteArray &previous) const
{
    IniDocument ini = IniDocument::parse(previous);
    // The lines the toolkit's writer made of these values, in its order.
    ini.setValue(QStringLiteral("Color"), color.name(QColor::HexArgb));
    ini.setValue(QStringLiteral("Count"), QString::number(count));
    ini.setValue(QStringLiteral("Plasma"), plasma ? QStringLiteral("true") : QStringLiteral("false"));
    ini.setValue(QStringLiteral("Rotate"), rotate ? QStringLiteral("true") : QStringLiteral("false"));
    return ini.toBytes();
}
