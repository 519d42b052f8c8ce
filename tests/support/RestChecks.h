#ifndef RIVOLINE_TEST_RESTCHECKS_H
#define RIVOLINE_TEST_RESTCHECKS_H

// What end-to-end tests read to tell whether the program rests while its
// window cannot be seen, and draws again once it can: the CPU time it spends,
// and what an area of the X screen shows.

#include <QFile>
#include <QSet>
#include <QTest>
#include <QRect>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>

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

// What `area` of the X screen with root `root` shows: its distinct colours,
// and how many of its pixels are `colour`.
struct ScreenArea
{
    int colours = 0;
    int pixelsOf = 0;
    int pixels = 0;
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
