/*
 * Turns the command line into optional overrides and lays them over the values of the settings
 * file. parse() walks the arguments from left to right: optionName() strips the dashes and splits
 * off a value after "=", isKnown() decides whether the name is one of ours, and a value is checked
 * before it is stored. An argument that fails a step leaves a line in problems and the loop goes
 * on. appliedTo() later takes from the file whatever no option has set.
 */
#include "settings/SceneOptions.h"

namespace {

// The option's name without its dashes and without a value after "=";
// empty for an argument that is no option.
QString optionName(const QString &argument, QString *inlineValue, bool *hasInlineValue)
{
    *hasInlineValue = false;
    if (!argument.startsWith(QLatin1Char('-')))
        return QString();
    // A lone "-" or "--" leaves an empty name, which parse() reports as unknown.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // The first "=" splits, so "--color=a=b" gives the name "color" and the value "a=b".
    const int equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        *inlineValue = name.mid(equals + 1);
        *hasInlineValue = true;
        name.truncate(equals);
    }
    return name;
}

// An argument as a problem's line shows it: whatever it holds, the line
// stays one line.
QString printable(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    return text;
}

bool isKnown(const QString &name)
{
    // Names stand here without dashes and compare case-sensitively, so "--Count" is unknown. A
    // flag added here needs its own branch in parse(), or it falls into the last one, which sets
    // rotate.
    static const QStringList names{ QStringLiteral("count"),    QStringLiteral("color"),
                                    QStringLiteral("plasma"),   QStringLiteral("no-plasma"),
                                    QStringLiteral("rotate"),   QStringLiteral("no-rotate"),
                                    QStringLiteral("fps") };
    return names.contains(name);
}

} // namespace

SceneOptions SceneOptions::parse(const QStringList &arguments)
{
    SceneOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString value;
        bool hasValue = false;
        const QString name = optionName(argument, &value, &hasValue);
        if (name.isEmpty() || !isKnown(name)) {
            options.problems << QStringLiteral("%1: unknown option, ignored").arg(printable(argument));
            continue;
        }
        const bool takesValue = name == QLatin1String("count") || name == QLatin1String("color");
        if (!takesValue) {
            // "--fps=1" is refused whole; the message then names "--fps", the part before the
            // first "=".
            if (hasValue) {
                options.problems << QStringLiteral("%1: %2 takes no value, ignored")
                                            .arg(printable(argument),
                                                 printable(argument.section(QLatin1Char('='), 0, 0)));
                continue;
            }
            if (name == QLatin1String("fps"))
                options.frameRate = true;
            else if (name.endsWith(QLatin1String("plasma")))
                options.plasma = name == QLatin1String("plasma");
            else
                options.rotate = name == QLatin1String("rotate");
            continue;
        }

        // The next argument is the value, unless it is another option of
        // ours: "--count --fps" lacks a count but still shows the frame rate.
        if (!hasValue) {
            bool nextHasValue = false;
            QString unused;
            // "--count -5" takes "-5" as its value, since "5" is no known name, and the range
            // check then refuses it.
            const bool nextIsOption = i + 1 < arguments.size()
                    && isKnown(optionName(arguments.at(i + 1), &unused, &nextHasValue));
            if (i + 1 >= arguments.size() || nextIsOption) {
                options.problems << QStringLiteral("%1 needs a value, ignored").arg(argument);
                continue;
            }
            // Stepping i past the value keeps the loop from reading it again as an argument of its
            // own.
            value = arguments.at(++i);
        }
        const QString shown = printable(hasValue ? argument : argument + QLatin1Char(' ') + value);
        if (name == QLatin1String("count")) {
            bool ok = false;
            // toInt() also clears ok for an empty text, as in "--count=", and for a number beyond
            // int's range.
            const int count = value.toInt(&ok);
            if (!ok)
                options.problems << QStringLiteral("%1: not a whole number, ignored")
                                            .arg(shown);
            else if (count < SceneSettings::MinCount || count > SceneSettings::MaxCount)
                options.problems << QStringLiteral("%1: not from %2 to %3, ignored")
                                            .arg(shown)
                                            .arg(SceneSettings::MinCount)
                                            .arg(SceneSettings::MaxCount);
            else
                options.count = count;
        } else {
            const QColor color = SceneSettings::colorFromText(value);
            if (color.isValid())
                options.color = color;
            else
                options.problems << QStringLiteral("%1: not a colour (#rrggbb, #aarrggbb or a "
                                                   "colour name), ignored")
                                            .arg(shown);
        }
    }
    return options;
}

SceneSettings SceneOptions::appliedTo(const SceneSettings &file) const
{
    SceneSettings settings = file;
    // An option of false still counts as given: value_or() asks whether the optional holds a
    // value, so --no-plasma wins over true in the file.
    settings.color = color.value_or(file.color);
    settings.count = count.value_or(file.count);
    settings.plasma = plasma.value_or(file.plasma);
    settings.rotate = rotate.value_or(file.rotate);
    return settings;
}
