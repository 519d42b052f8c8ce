#ifndef RIVOLINE_QTIDLECONTROL_H
#define RIVOLINE_QTIDLECONTROL_H

#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QProcess;
class QSpinBox;

// "Start Rivoline after N minutes without input": rivoline-idle for a
// Wayland session, where no screen-saver daemon runs the saver. Turning it on
// writes the autostart entry that starts the command at every login, and
// starts it for this session; turning it off removes the entry and ends the
// session's instance. The minutes are the user's delay, kept as soon as they
// are changed; a running instance is started anew to take them.
//
// Whether the session offers a source of idleness is asked of the command
// without waiting for it (it may wait for the compositor or the session
// bus); the dialog adds the control once it says so. What goes wrong is
// said in a line below the switch (and on standard error).
class QtIdleControl : public QWidget
{
    Q_OBJECT

public:
    // `command` is rivoline-idle's absolute path.
    QtIdleControl(const QString &command, const IdleSettings &settings,
                  const AutostartEntry &entry, QWidget *parent = nullptr);
    ~QtIdleControl() override;

    // rivoline-idle beside the running program, as the package and a build
    // both place it.
    static QString commandBesideProgram();
    // Asks `command` whether it finds a source of idleness in this session
    // (the compositor, and on GNOME the session bus), and returns at once.
    // `answered` is called once with the answer, from the event loop; false
    // where there is no Wayland session, no such command, or no answer
    // within seconds. Never once `context` is gone.
    static void whenOffered(const QString &command, QObject *context,
                            const std::function<void(bool offered)> &answered);

    // The minutes shown for a delay in seconds: whole minutes, rounded up.
    static int minutesFor(int seconds);

    // What the line below the switch says; empty while nothing went wrong.
    QString problem() const;

private:
    void turn(bool on);
    void restart();
    void stop();
    // Runs the command with `option` (--restart or --stop) once the one
    // running has ended.
    void queue(const QString &option);
    void runNext();
    QStringList argumentsFor(const QString &option) const;
    // Shows `problem`, the whole line, and prints `detail` on standard error.
    void say(const QString &problem, const QString &detail);

    QString m_command;
    IdleSettings m_settings;
    AutostartEntry m_entry;
    QCheckBox *m_box = nullptr;
    QSpinBox *m_minutes = nullptr;
    QLabel *m_problem = nullptr;
    // The session's instance is asked one command at a time: a --stop that
    // ran while a --restart was still starting would find none to end, and
    // the new one would run for the rest of the session. --restart is run
    // with --background, which ends once its instance runs.
    QProcess *m_running = nullptr;
    QString m_runningOption;
    // The option of the command that waits for its turn, empty for none.
    // Only the last wish waits: each command leaves the session as it alone
    // would, whatever ran before it.
    QString m_next;
    // A running instance takes the new delay once the user stopped changing it.
    QTimer m_restart;
};

#endif
