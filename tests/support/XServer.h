#ifndef RIVOLINE_TEST_XSERVER_H
#define RIVOLINE_TEST_XSERVER_H

// Helpers for end-to-end tests that run the real executable on a virtual X
// display of their own and drive it with real X input.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

// An Xvfb server with the given screens (for example "800x600x24"), started
// on a free display number; or another X server (Xephyr inside an Xvfb) with
// the arguments given, in the environment given. Stopped by the destructor.
class XServer
{
public:
    explicit XServer(const QStringList &screens)
    {
        QStringList args;
        for (int i = 0; i < screens.size(); ++i)
            args << "-screen" << QString::number(i) << screens.at(i);
        start("Xvfb", args, QProcessEnvironment::systemEnvironment());
    }
    XServer(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
    {
        start(program, args, environment);
    }
    ~XServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    bool isRunning() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.remove("XAUTHORITY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // Runs a short X client command (xdotool, xwininfo) on this display.
    QString run(const QString &program, const QStringList &args, int *exitCode = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        p.waitForFinished(20000);
        if (exitCode)
            *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // The saver's top-level windows on one X screen of this display, as
    // "WxH+X+Y".
    QStringList saverWindows(int screen) const
    {
        QStringList result;
        for (const QRegularExpressionMatch &m : saverWindowLines(screen))
            result << m.captured(2);
        return result;
    }

    // The X window ids of the same windows.
    QVector<quint32> saverWindowIds(int screen) const
    {
        QVector<quint32> result;
        for (const QRegularExpressionMatch &m : saverWindowLines(screen))
            result << m.captured(1).toUInt(nullptr, 16);
        return result;
    }

private:
    // xwininfo's lines for the saver's top-level windows: the id in hex
    // (1), the geometry (2).
    QVector<QRegularExpressionMatch> saverWindowLines(int screen) const
    {
        const QString tree = run("xwininfo", { "-display", m_display + "." + QString::number(screen),
                                               "-root", "-children" });
        QVector<QRegularExpressionMatch> result;
        const QRegularExpression line(
                "0x([0-9a-f]+) .*\\(\"Rivoline\\.scr\".*\\s(\\d+x\\d+\\+-?\\d+\\+-?\\d+)\\s");
        for (const QString &l : tree.split('\n')) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                result << m;
        }
        return result;
    }

    void start(const QString &program, const QStringList &serverArgs,
               const QProcessEnvironment &environment)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        QStringList args{ "-displayfd", QString::number(fds[1]), "-nolisten", "tcp", "-noreset" };
        m_process.setProgram(program);
        m_process.setArguments(args + serverArgs);
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        ::close(fds[1]);
        QByteArray number;
        char c;
        while (m_process.waitForStarted(5000) && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        ::close(fds[0]);
        if (!number.isEmpty())
            m_display = ":" + QString::fromLatin1(number);
    }

    QProcess m_process; // inherits the write end of the -displayfd pipe
    QString m_display;
};

// Waits up to `ms` for the process to finish; true when it did.
inline bool waitForExit(QProcess &process, int ms)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(ms);
}

#endif
