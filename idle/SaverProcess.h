#ifndef RIVOLINE_SAVERPROCESS_H
#define RIVOLINE_SAVERPROCESS_H

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// One saver process: started by absolute path with its own argument list,
// never through a shell, with the command's standard output and error.
class SaverProcess : public QObject
{
    Q_OBJECT

public:
    explicit SaverProcess(QObject *parent = nullptr);
    ~SaverProcess() override;

    // False when `program` could not be started; ended() then follows too.
    bool start(const QString &program, const QStringList &arguments);
    bool running() const;
    // The running process's id, 0 where none runs.
    qint64 processId() const { return m_process.processId(); }
    void terminate();
    void kill();
    // Ends a running saver for good: terminate, and kill after `graceMs`.
    void stop(int graceMs);

signals:
    // The process is gone. `how` says in words how it ended, for a line on
    // standard error when that was not with status 0.
    void ended(bool cleanly, const QString &how);

private:
    QProcess m_process;
};

#endif
