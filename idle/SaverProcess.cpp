/*
 * Runs one saver as a child process and turns its end into a single ended() signal. The
 * constructor wires QProcess's two ways of ending to that signal before start() can be called. The
 * destructor goes through stop(), so a saver does not outlive its object.
 */
#include "idle/SaverProcess.h"

SaverProcess::SaverProcess(QObject *parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                if (status == QProcess::CrashExit)
                    emit ended(false, QStringLiteral("ended by a signal"));
                else if (code != 0)
                    emit ended(false, QStringLiteral("ended with status %1").arg(code));
                else
                    emit ended(true, QString());
            });
    // QProcess sends no finished() for a program that never started, so that case is reported
    // here. Other errors are left out, because a crash also arrives through finished() and would
    // be reported twice.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit ended(false, QStringLiteral("could not be started: ") + m_process.errorString());
    });
}

SaverProcess::~SaverProcess()
{
    stop(1000);
}

bool SaverProcess::start(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments, QIODevice::NotOpen);
    return m_process.waitForStarted(5000);
}

bool SaverProcess::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

void SaverProcess::terminate()
{
    m_process.terminate();
}

void SaverProcess::kill()
{
    m_process.kill();
}

// Blocks for up to twice `graceMs`: the destructor's 1000 can take two seconds. The second wait
// lets QProcess collect the killed child.
void SaverProcess::stop(int graceMs)
{
    if (!running())
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(graceMs)) {
        m_process.kill();
        m_process.waitForFinished(graceMs);
    }
}
