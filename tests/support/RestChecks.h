#ifndef RIVOLINE_TEST_RESTCHECKS_H
#define RIVOLINE_TEST_RESTCHECKS_H

// What end-to-end tests read to tell whether the program rests while its
// window cannot be seen, and draws again once it can: the CPU time it spends,
// how often it wakes, and what an area of the X screen shows.

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QRect>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>

// How long a resting program's wake-ups are counted, and how many it may
// make meanwhile. Where it has nothing to ask (an X server without DPMS, a
// host whose changes come as events) it makes none of its own; one a second
// (a timer nobody needs) makes six.
constexpr int RestCountMs = 6000;
constexpr int RestingWakeUps = 3;

// CPU time the process has used so far, user and system, in ticks of
// 1/100 s: fields 14 and 15 of /proc/PID/stat. -1 when it cannot be read.
inline qint64 cpuTicks(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it
    // start with the third.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

// The % of one core the process spends over the next `ms`.
inline double cpuPercent(qint64 pid, int ms)
{
    const qint64 before = cpuTicks(pid);
    QTest::qWait(ms);
    const qint64 after = cpuTicks(pid);
    return before < 0 || after < 0 ? -1 : (after - before) * 1000.0 / ms;
}

// How often a process and every thread of it wake from a wait or talk to
// the X server (a request written, a reply read) over a span of time, as
// strace counts the calls that do: started by the constructor, read by
// count(). A program at rest makes none of them on its own.
class WakeUps
{
public:
    WakeUps(qint64 pid, int ms)
    {
        if (QStandardPaths::findExecutable("strace").isEmpty()) {
            m_problem = "strace is missing (scripts/setup.sh installs it)";
            return;
        }
        m_strace.setProcessChannelMode(QProcess::MergedChannels);
        // Interrupted, strace prints its table of the calls it saw.
        m_strace.start("timeout", { "-s", "INT", QString::number(ms / 1000.0, 'f', 1), "strace",
                                    "-f", "-c", "-e",
                                    "trace=poll,ppoll,select,epoll_wait,nanosleep,"
                                    "clock_nanosleep,writev,recvmsg",
                                    "-p", QString::number(pid) });
        m_timeoutMs = ms + 10000;
    }

    // The number of such calls, or -1 (`problem` says why) when they could
    // not be counted.
    int count(QString *problem)
    {
        if (m_problem.isEmpty() && !m_strace.waitForFinished(m_timeoutMs))
            m_problem = "strace did not end";
        const QString output = QString::fromLocal8Bit(m_strace.readAll());
        if (m_problem.isEmpty() && !output.contains("attached"))
            m_problem = "strace could not follow the program: " + output.trimmed();
        if (!m_problem.isEmpty()) {
            *problem = m_problem;
            return -1;
        }
        // "100.00    0.024581          18      1298           total": the
        // calls are the fourth column. With no call at all there is no table.
        const QRegularExpression total(
                "^\\s*[\\d.]+\\s+[\\d.]+\\s+\\d+\\s+(\\d+)\\s+(\\d+\\s+)?total\\s*$",
                QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = total.match(output);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

private:
    QProcess m_strace;
    QString m_problem;
    int m_timeoutMs = 0;
};

// What `area` of the X screen with root `root` shows: its distinct colours,
// how many of its pixels are `colour`, and a digest of all of them, which
// tells whether anything changed between two looks.
struct ScreenArea
{
    int colours = 0;
    int pixelsOf = 0;
    int pixels = 0;
    uint digest = 0;
};

inline ScreenArea readArea(xcb_connection_t *c, xcb_window_t root, const QRect &area,
                           quint32 colour)
{
    ScreenArea result;
    xcb_get_image_reply_t *image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(area.x()), qint16(area.y()),
                          quint16(area.width()), quint16(area.height()), ~0u),
            nullptr);
    if (!image)
        return result;
    // 24-bit depth comes as 32 bits a pixel.
    const auto *data = reinterpret_cast<const quint32 *>(xcb_get_image_data(image));
    result.pixels = xcb_get_image_data_length(image) / 4;
    QSet<quint32> colours;
    for (int i = 0; i < result.pixels; ++i) {
        const quint32 pixel = data[i] & 0xffffff;
        colours.insert(pixel);
        if (pixel == colour)
            ++result.pixelsOf;
    }
    result.colours = colours.size();
    result.digest = qHashBits(data, size_t(result.pixels) * 4);
    std::free(image);
    return result;
}

// Whether the scene is drawn in `area`, which showed `colour` (a window
// over it, or a host's background) until the scene drew there: the floor,
// the grid and the ribbons show in many colours, and none of `colour` is
// left.
inline bool sceneDrawn(const ScreenArea &shown)
{
    return shown.pixels > 0 && shown.colours > 50 && shown.pixelsOf < shown.pixels / 100;
}

#endif
