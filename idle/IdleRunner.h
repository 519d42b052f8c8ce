#ifndef RIVOLINE_IDLERUNNER_H
#define RIVOLINE_IDLERUNNER_H

#include "idle/IdleCycle.h"
#include "idle/SaverProcess.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

class IdleSource;

// Carries out IdleCycle's commands: hears the source, starts and ends the
// saver process, and keeps the time of the cycle's deadlines.
class IdleRunner : public QObject
{
    Q_OBJECT

public:
    // `saver` is an absolute path, run with `arguments`.
    IdleRunner(IdleSource *source, const QString &saver, const QStringList &arguments,
               QObject *parent = nullptr);
    ~IdleRunner() override;

    bool saverRunning() const { return m_process.running(); }
    qint64 saverProcessId() const { return m_process.processId(); }
    // How many savers were started so far.
    int saversStarted() const { return m_started; }

    // Ends a running saver (terminated, then killed) before the command ends.
    void stopSaver();

signals:
    // One line for standard error.
    void said(const QString &line);

private:
    void carryOut(IdleCycle::Command command);
    void rearm();
    qint64 now() const { return m_clock.elapsed(); }

    IdleSource *m_source;
    QString m_saver;
    QStringList m_arguments;
    IdleCycle m_cycle;
    SaverProcess m_process;
    QTimer m_deadline;
    QElapsedTimer m_clock;
    int m_started = 0;
};

#endif
