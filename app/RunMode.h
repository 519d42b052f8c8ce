#ifndef RIVOLINE_RUNMODE_H
#define RIVOLINE_RUNMODE_H

#include <QString>
#include <QStringList>

// The three things a screen-saver host can ask of the executable.
enum class RunMode { Saver, Preview, Settings };

struct RunRequest
{
    RunMode mode = RunMode::Settings;
    // Preview only: the host window's handle as the host wrote it (decimal);
    // empty when the host gave none.
    QString hostHandle;
    // Saver and preview: the arguments after the mode and the handle, the
    // options for this run (SceneOptions). Empty for the settings dialog,
    // which takes none.
    QStringList options;
};

// Decides the run mode from the application's argument list (program path
// first). Only the second character of the first argument counts, case
// folded, so "/s", "-S" and "/save" all select the saver. Anything that is not
// a saver or preview request opens the settings dialog. The preview's handle
// is the next argument, unless that is an option (it begins with a dash):
// then it is what follows a colon in the mode argument ("/p:1234"), if
// anything does.
RunRequest runRequest(const QStringList &arguments);

#endif
