#ifndef RIVOLINE_SCENEOPTIONS_H
#define RIVOLINE_SCENEOPTIONS_H

#include "settings/SceneSettings.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// The options of the saver's and the preview's command line, after the run
// mode: each one given wins over the settings file for this run only, and
// nothing of them is ever saved.
//
//   --count N        walkers, MinCount to MaxCount
//   --color COLOR    the grid's colour, in any form the settings file takes
//   --plasma, --no-plasma, --rotate, --no-rotate
//   --fps            the frame-rate overlay
//
// One dash does as well as two, as screen-saver daemons write them, and a
// value may also follow an equals sign (--count=20). A later option wins
// over an earlier one. An option that cannot be used (a value out of range
// or unreadable, a missing value, an unknown option) is left out with a
// line in `problems`, and the value stays as the file (or an earlier option)
// gave it: a daemon's saver must run whatever it was given.
struct SceneOptions
{
    std::optional<QColor> color;
    std::optional<int> count;
    std::optional<bool> plasma;
    std::optional<bool> rotate;
    bool frameRate = false;
    // One line for each argument left out, saying why.
    QStringList problems;

    static SceneOptions parse(const QStringList &arguments);
    // `file`, the settings file's values, with those of the options given.
    SceneSettings appliedTo(const SceneSettings &file) const;
};

#endif
