#ifndef RIVOLINE_SAVERPRIORITY_H
#define RIVOLINE_SAVERPRIORITY_H

#include "app/RunMode.h"

#include <QByteArray>
#include <QList>

// The saver draws while its user is away, often beside work the user left
// running (a build, a render), and at the same priority it would take that
// work's share of the processors. The runs that draw while the user is away
// (the saver, and the preview, which the X11 daemons run in their window)
// give way to it; the settings dialog, which the user is looking at, keeps
// its priority. The rules are decided here without a system; ProcessPriority
// does what they say.
namespace SaverPriority {

// Whether a run of this mode gives way to the user's work.
bool yieldsToUserWork(RunMode mode);

// Where the process stands among the sessions (Linux).
struct ProcessPlace
{
    bool sessionLeader = false;       // its pid is its session's id
    bool groupLeader = false;         // its pid is its process group's id
    bool controllingTerminal = false; // it was started from a terminal
};

// Whether the process should start a session of its own, which gives it
// an autogroup of its own that it can then lower without lowering anybody
// else. Not from a terminal, whose Ctrl-C and hang-up reach only the
// terminal's own session; not when it leads a process group, where the
// system refuses; not when it leads its session already.
bool startsOwnSession(const ProcessPlace &place);

// The autogroup's name in the text of /proc/PID/autogroup
// ("/autogroup-37 nice 0"); empty when the text is not of that form.
QByteArray autogroupName(const QByteArray &text);

// The nice value in the same text; `fallback` when the text is not of that
// form.
int autogroupNice(const QByteArray &text, int fallback);

// Whether the autogroup named `own` holds no process but ours, given the
// autogroup texts of every other process that could be read. Lowering an
// autogroup lowers all its processes: the daemon's, the desktop session's, a
// terminal's jobs when they share it.
bool autogroupIsOwn(const QByteArray &own, const QList<QByteArray> &otherTexts);

// Decides from the command line (as main received it) and lowers the process
// where the run gives way. Call first thing in main: on Linux priorities
// belong to threads, and a thread starts with the priority of the thread
// that made it, so the toolkit's and the OpenGL driver's threads (which do
// the drawing on a machine without a graphics card) inherit it only when
// they come later.
void yieldForRun(int argc, char *argv[]);

// Call once the application object exists: when the run that gave way
// quits (the user is back, or the daemon stops it), it takes back what it
// can, so that its windows go without waiting for the user's work.
void raiseWhenQuitting();

} // namespace SaverPriority

#endif
