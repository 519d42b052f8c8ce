#ifndef RIVOLINE_QTIDLECONTROL_H
#define RIVOLINE_QTIDLECONTROL_H

#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QSpinBox;

// "Start Rivoline after N minutes without input": rivoline-idle for a
// Wayland session, where no screen-saver daemon runs the saver. Turning it on
// writes the autostart entry that starts the command at every login, and
// starts it for this session; turning it off removes the entry and ends the
// session's instance. The minutes are the user's delay, kept as soon as they
// are changed; a running instance is started anew to take them.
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
    // Whether `command` finds a source of idleness in this session (it asks
    // the compositor, and on GNOME the session bus); false where there is no
    // Wayland session, or no such command.
    static bool offered(const QString &command);

    // The minutes shown for a delay in seconds: whole minutes, rounded up.
    static int minutesFor(int seconds);

private:
    void turn(bool on);
    void restart();
    bool runToEnd(const QStringList &arguments);

    QString m_command;
    IdleSettings m_settings;
    AutostartEntry m_entry;
    QCheckBox *m_box = nullptr;
    QSpinBox *m_minutes = nullptr;
    // A running instance takes the new delay once the user stopped changing it.
    QTimer m_restart;
};

#endif
