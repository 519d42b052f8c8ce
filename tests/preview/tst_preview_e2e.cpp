// The real executable in preview mode on a private X display. The test plays
// the screen-saver host: it creates the host window itself, with a connection
// of its own, and reads every position, size and window tree back from the X
// server rather than from the program.

#include "support/RestChecks.h"
#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QImage>
#include <QSet>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

namespace {

constexpr int HostWidth = 320;
constexpr int HostHeight = 240;
// Magenta: neither the floor, the grid nor a ribbon is ever drawn in it, so
// any of it left on screen is host showing through.
constexpr quint32 HostBackground = 0xff00ff;
// Grey desktop around the host, for the screenshot: the scene's own
// background is black.
constexpr quint32 RootBackground = 0x808080;

// Start-up of a GL program on a loaded two-core machine, with room to spare.
constexpr int StartupMs = limitMs(15000);
// The preview looks for its host at every frame and at least once a second:
// it ends within about a second of the host going, with room for a loaded
// machine.
constexpr int HostGoneExitMs = limitMs(1500);
// A clean end that comes at all; only a hang takes longer.
constexpr int ExitMs = limitMs(5000);
// The preview follows its host's size within half a second; room for a
// loaded machine.
constexpr int FollowMs = limitMs(1500);

} // namespace

class PreviewE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void embedsAndEndsWithHost_data();
    void embedsAndEndsWithHost();
    void ignoresInput();
    void badHandlesEndQuietly_data();
    void badHandlesEndQuietly();
    void signalsEndCleanly_data();
    void signalsEndCleanly();
    void hostGoneDuringStartup_data();
    void hostGoneDuringStartup();
    void sceneFillsHost();
    void followsHostSize_data();
    void followsHostSize();
    void endsAtOnceWhereNothingEmbeds();
    void restsWhileHostHidden_data();
    void restsWhileHostHidden();
    void sentEventsIgnored_data();
    void sentEventsIgnored();

private:
    // A host window, mapped unless `mapped` is false, a child of `parent`
    // (the root when 0).
    xcb_window_t createHost(int x, int y, bool mapped = true, xcb_window_t parent = 0);
    void resizeHost(xcb_window_t host, const QSize &size);
    void destroyHost(xcb_window_t host);
    QVector<xcb_window_t> children(xcb_window_t window) const;
    QRect geometry(xcb_window_t window) const;
    bool isViewable(xcb_window_t window) const;
    // The first child of the host that is viewable (or, unless `viewable`,
    // mapped in a host that is not), 0 when none appears in time.
    xcb_window_t waitForPreview(xcb_window_t host, QProcess &process, bool viewable = true);
    // Waits for the process to end while watching the root window for new
    // viewable top-level windows. Returns the time taken in milliseconds, or
    // -1 when the process is still running after `ms`.
    qint64 watchUntilExit(QProcess &process, int ms, bool *toplevelAppeared);
    // scaleFactor: the toolkit's QT_SCALE_FACTOR in the preview's
    // environment, none when empty.
    bool startPreview(QProcess &process, const QStringList &arguments,
                      const QString &scaleFactor = QString());

    // A copy of the executable in the test's own directory, so that the
    // settings file it reads beside itself is ours (absent: the defaults)
    // and not whatever another test left beside the build's executable.
    QString m_executable;
    QScopedPointer<XServer> m_server;
    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    QVector<xcb_window_t> m_hosts;
    QVector<xcb_pixmap_t> m_pixmaps;
};

void PreviewE2ETest::initTestCase()
{
    m_executable = QDir::current().absoluteFilePath("Rivoline.scr");
    QFile::remove(m_executable);
    QFile::remove(QDir::current().absoluteFilePath("Rivoline.ini"));
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, m_executable));

    m_server.reset(new XServer({ "640x480x24" }));
    QVERIFY2(m_server->isRunning(), "Xvfb did not start");
    m_x = xcb_connect(qPrintable(m_server->display()), nullptr);
    QVERIFY(m_x && !xcb_connection_has_error(m_x));
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
}

void PreviewE2ETest::cleanupTestCase()
{
    if (m_x)
        xcb_disconnect(m_x);
    m_server.reset();
}

void PreviewE2ETest::cleanup()
{
    // Hosts that a failed test left behind; some are already gone.
    for (xcb_window_t host : qAsConst(m_hosts))
        std::free(xcb_request_check(m_x, xcb_destroy_window_checked(m_x, host)));
    for (xcb_pixmap_t pixmap : qAsConst(m_pixmaps))
        xcb_free_pixmap(m_x, pixmap);
    xcb_flush(m_x);
    m_hosts.clear();
    m_pixmaps.clear();
}

xcb_window_t PreviewE2ETest::createHost(int x, int y, bool mapped, xcb_window_t parent)
{
    const xcb_window_t host = xcb_generate_id(m_x);
    const quint32 values[] = { HostBackground };
    xcb_create_window(m_x, XCB_COPY_FROM_PARENT, host, parent ? parent : m_root, qint16(x),
                      qint16(y), HostWidth, HostHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
    if (mapped)
        xcb_map_window(m_x, host);
    xcb_flush(m_x);
    m_hosts.append(host);
    return host;
}

void PreviewE2ETest::destroyHost(xcb_window_t host)
{
    xcb_destroy_window(m_x, host);
    xcb_flush(m_x);
}

QVector<xcb_window_t> PreviewE2ETest::children(xcb_window_t window) const
{
    QVector<xcb_window_t> result;
    xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(m_x, xcb_query_tree(m_x, window), nullptr);
    if (!reply)
        return result;
    const xcb_window_t *list = xcb_query_tree_children(reply);
    result.reserve(xcb_query_tree_children_length(reply));
    for (int i = 0; i < xcb_query_tree_children_length(reply); ++i)
        result.append(list[i]);
    std::free(reply);
    return result;
}

QRect PreviewE2ETest::geometry(xcb_window_t window) const
{
    xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
    if (!reply)
        return QRect();
    const QRect rect(reply->x, reply->y, reply->width, reply->height);
    std::free(reply);
    return rect;
}

static int mapState(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const int state = reply ? int(reply->map_state) : int(XCB_MAP_STATE_UNMAPPED);
    std::free(reply);
    return state;
}

bool PreviewE2ETest::isViewable(xcb_window_t window) const
{
    return mapState(m_x, window) == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t PreviewE2ETest::waitForPreview(xcb_window_t host, QProcess &process, bool viewable)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartupMs && process.state() == QProcess::Running) {
        for (xcb_window_t child : children(host)) {
            const int state = mapState(m_x, child);
            if (state == XCB_MAP_STATE_VIEWABLE
                || (!viewable && state == XCB_MAP_STATE_UNVIEWABLE))
                return child;
        }
        QTest::qWait(20);
    }
    return 0;
}

qint64 PreviewE2ETest::watchUntilExit(QProcess &process, int ms, bool *toplevelAppeared)
{
    const QVector<xcb_window_t> before = children(m_root);
    const QSet<xcb_window_t> known(before.cbegin(), before.cend());
    *toplevelAppeared = false;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning) {
        for (xcb_window_t window : children(m_root)) {
            if (!known.contains(window) && isViewable(window))
                *toplevelAppeared = true;
        }
        if (clock.elapsed() >= ms)
            return -1;
        process.waitForFinished(20);
    }
    return clock.elapsed();
}

// What a preview that ended badly said: with it in the test's log, a
// sanitizer's report shows there, and so does a crash of the leak checker
// itself, which the test command recognises and runs again.
static QString exitReport(QProcess &process)
{
    return QString("exit code %1; its output:\n%2")
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(process.readAll()));
}

void PreviewE2ETest::resizeHost(xcb_window_t host, const QSize &size)
{
    const quint32 values[] = { quint32(size.width()), quint32(size.height()) };
    xcb_configure_window(m_x, host, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(m_x);
}

bool PreviewE2ETest::startPreview(QProcess &process, const QStringList &arguments,
                                  const QString &scaleFactor)
{
    QProcessEnvironment environment = m_server->environment();
    if (!scaleFactor.isEmpty())
        environment.insert("QT_SCALE_FACTOR", scaleFactor);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_executable, arguments);
    return process.waitForStarted(limitMs(5000));
}

void PreviewE2ETest::embedsAndEndsWithHost_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("throughShell");

    QTest::newRow("separate handle") << QStringList{ "/p", "{id}" } << false;
    QTest::newRow("upper case, colon") << QStringList{ "/P:{id}" } << false;
    QTest::newRow("extras ignored")
            << QStringList{ "/p", "{id}", "-root", "extra", "--window-id", "0" } << false;
    // How an X11 screen-saver daemon runs a hack: through /bin/sh, with the
    // window in hexadecimal in the environment.
    QTest::newRow("XSCREENSAVER_WINDOW via sh")
            << QStringList{ "'{exe}' /p $((XSCREENSAVER_WINDOW))" } << true;
}

void PreviewE2ETest::embedsAndEndsWithHost()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, throughShell);

    const xcb_window_t host = createHost(100, 100);
    arguments.replaceInStrings("{id}", QString::number(host));
    arguments.replaceInStrings("{exe}", m_executable);

    QProcess process;
    if (throughShell) {
        QProcessEnvironment env = m_server->environment();
        env.insert("XSCREENSAVER_WINDOW", "0x" + QString::number(host, 16));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("/bin/sh", QStringList{ "-c" } + arguments);
        QVERIFY(process.waitForStarted(limitMs(5000)));
    } else {
        QVERIFY(startPreview(process, arguments));
    }

    const xcb_window_t preview = waitForPreview(host, process);
    QVERIFY2(preview != 0, process.readAll().constData());
    QCOMPARE(children(host).size(), 1);
    QCOMPARE(geometry(preview), QRect(0, 0, HostWidth, HostHeight));

    QElapsedTimer clock;
    clock.start();
    destroyHost(host);
    QVERIFY2(process.waitForFinished(ExitMs), "still running long after its host was destroyed");
    const qint64 elapsed = clock.elapsed();
    qInfo("%s: exited %lld ms after the host was destroyed", QTest::currentDataTag(), elapsed);
    QVERIFY2(elapsed < HostGoneExitMs, qPrintable(QString::number(elapsed)));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, process.readAll().constData());
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::ignoresInput()
{
    const int hostX = 100, hostY = 100;
    const xcb_window_t host = createHost(hostX, hostY);
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    const xcb_window_t preview = waitForPreview(host, process);
    QVERIFY2(preview != 0, process.readAll().constData());

    // The preview itself must be the window that selects input, otherwise
    // the events below would go to the host and prove nothing.
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_x, xcb_get_window_attributes(m_x, preview), nullptr);
    QVERIFY(attributes);
    const quint32 masks = attributes->all_event_masks;
    std::free(attributes);
    const quint32 wanted = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS
            | XCB_EVENT_MASK_POINTER_MOTION;
    QCOMPARE(masks & wanted, wanted);

    // More moves than it takes to end the full-screen saver, each given time
    // to arrive on its own; keys go where the pointer is (no window manager).
    const int cx = hostX + HostWidth / 2, cy = hostY + HostHeight / 2;
    QStringList script{ "mousemove", QString::number(cx), QString::number(cy), "sleep", "0.2" };
    for (int i = 1; i <= 15; ++i)
        script << "mousemove" << QString::number(cx + 3 * i) << QString::number(cy + 2 * i)
               << "sleep" << "0.05";
    script << "click" << "1" << "click" << "3" << "key" << "a" << "key" << "Escape" << "key"
           << "space";
    int exitCode = -1;
    m_server->run("xdotool", script, &exitCode);
    QCOMPARE(exitCode, 0);

    xcb_query_pointer_reply_t *pointer =
            xcb_query_pointer_reply(m_x, xcb_query_pointer(m_x, host), nullptr);
    QVERIFY(pointer);
    const xcb_window_t under = pointer->child;
    std::free(pointer);
    QCOMPARE(under, preview);

    QTest::qWait(1000);
    QVERIFY2(process.state() == QProcess::Running, process.readAll().constData());
    QCOMPARE(children(host), QVector<xcb_window_t>{ preview });
    QVERIFY(isViewable(preview));
    QCOMPARE(geometry(preview), QRect(0, 0, HostWidth, HostHeight));

    destroyHost(host);
    QVERIFY(process.waitForFinished(ExitMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::badHandlesEndQuietly_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Whether the program may spend its bounded wait for a late host first.
    QTest::addColumn<bool>("mayWait");

    QTest::newRow("/p alone") << QStringList{ "/p" } << false;
    QTest::newRow("/p: alone") << QStringList{ "/p:" } << false;
    QTest::newRow("empty handle") << QStringList{ "/p", "" } << false;
    QTest::newRow("letters") << QStringList{ "/p", "abc" } << false;
    QTest::newRow("trailing letters") << QStringList{ "/p", "{id}x" } << false;
    QTest::newRow("negative") << QStringList{ "/p", "-1" } << false;
    QTest::newRow("zero") << QStringList{ "/p", "0" } << false;
    QTest::newRow("2^32") << QStringList{ "/p", "4294967296" } << false;
    // Cut to 32 bits this would name the live host window.
    QTest::newRow("2^32 + live window") << QStringList{ "/p", "{id+2^32}" } << false;
    // The value of $XSCREENSAVER_WINDOW without the shell's $((...)).
    QTest::newRow("hexadecimal of live window") << QStringList{ "/p", "{hex}" } << false;
    QTest::newRow("no such window") << QStringList{ "/p", "{unused}" } << true;
    QTest::newRow("a pixmap, not a window") << QStringList{ "/p", "{pixmap}" } << true;
}

void PreviewE2ETest::badHandlesEndQuietly()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, mayWait);

    // A live window that a careless parse could land on.
    const xcb_window_t host = createHost(100, 100);
    // Ids from this connection's own range that it never uses for a window.
    const quint32 unused = xcb_generate_id(m_x);
    const xcb_pixmap_t pixmap = xcb_generate_id(m_x);
    xcb_create_pixmap(m_x, 24, pixmap, m_root, HostWidth, HostHeight);
    m_pixmaps.append(pixmap);
    xcb_flush(m_x);

    arguments.replaceInStrings("{id}", QString::number(host));
    arguments.replaceInStrings("{id+2^32}", QString::number((quint64(1) << 32) + host));
    arguments.replaceInStrings("{hex}", "0x" + QString::number(host, 16));
    arguments.replaceInStrings("{unused}", QString::number(unused));
    arguments.replaceInStrings("{pixmap}", QString::number(pixmap));

    QProcess process;
    QVERIFY(startPreview(process, arguments));
    bool toplevel = false;
    // The wait for a late host alone lasts three seconds, so in the normal
    // build a program that waits on a handle that can never name a window
    // fails the short bound however fast the machine; start-up and teardown
    // take well under it even on a loaded one.
    const int bound = limitMs(mayWait ? 6000 : 3000);
    const qint64 elapsed = watchUntilExit(process, bound, &toplevel);
    qInfo("%s: exited after %lld ms", QTest::currentDataTag(), elapsed);
    QVERIFY2(elapsed >= 0, qPrintable(QString("still running after %1 ms").arg(bound)));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, process.readAll().constData());
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
    QVERIFY2(!toplevel, "a top-level window was shown");
    QVERIFY(children(host).isEmpty());
}

void PreviewE2ETest::signalsEndCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("destroyHostAtOnce");

    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    // What X11 screen-saver daemons do: the signal, then the window goes.
    QTest::newRow("SIGTERM, then host destroyed") << int(SIGTERM) << true;
}

void PreviewE2ETest::signalsEndCleanly()
{
    QFETCH(int, signal);
    QFETCH(bool, destroyHostAtOnce);

    const xcb_window_t host = createHost(100, 100);
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    QVERIFY2(waitForPreview(host, process) != 0, process.readAll().constData());
    // Let the scene run, so the quit tears down a live GL context.
    QTest::qWait(300);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    if (destroyHostAtOnce)
        destroyHost(host);
    QVERIFY2(process.waitForFinished(limitMs(2000)), "still running long after the signal");
    qInfo("%s: exited %lld ms after the signal", QTest::currentDataTag(), clock.elapsed());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, process.readAll().constData());
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::hostGoneDuringStartup_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("afterEmbedding");

    // Start-up reaches the embedding about 100 to 150 ms after the start:
    // before it the host is never seen, around it the host may vanish
    // between the checks and the reparenting, after it the scene is starting.
    QTest::newRow("at once") << 0 << false;
    QTest::newRow("100 ms after start") << 100 << false;
    QTest::newRow("300 ms after start") << 300 << false;
    QTest::newRow("as soon as embedded") << 0 << true;
}

void PreviewE2ETest::hostGoneDuringStartup()
{
    QFETCH(int, delayMs);
    QFETCH(bool, afterEmbedding);

    const xcb_window_t host = createHost(100, 100);
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    if (afterEmbedding)
        QVERIFY2(waitForPreview(host, process) != 0, process.readAll().constData());
    else
        QTest::qWait(delayMs);
    destroyHost(host);

    bool toplevel = false;
    // Start-up may still wait for the host that is gone (three seconds).
    const qint64 elapsed = watchUntilExit(process, limitMs(6000), &toplevel);
    qInfo("%s: exited %lld ms after the host was destroyed", QTest::currentDataTag(), elapsed);
    QVERIFY2(elapsed >= 0, "still running long after the host was destroyed");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, process.readAll().constData());
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
    QVERIFY2(!toplevel, "a top-level window was shown");
}

void PreviewE2ETest::sceneFillsHost()
{
    const quint32 rootValues[] = { RootBackground };
    xcb_change_window_attributes(m_x, m_root, XCB_CW_BACK_PIXEL, rootValues);
    xcb_clear_area(m_x, 0, m_root, 0, 0, 0, 0);

    const QRect hostRect(40, 40, HostWidth, HostHeight);
    const xcb_window_t host = createHost(hostRect.x(), hostRect.y());
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    QVERIFY2(waitForPreview(host, process) != 0, process.readAll().constData());
    QTest::qWait(3000); // the walkers grow ribbons of some length

    // Kept beside the test for a look by eye.
    const QString file = QDir::current().absoluteFilePath("preview.png");
    QFile::remove(file);
    int exitCode = -1;
    m_server->run("import", { "-window", "root", file }, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(process.state() == QProcess::Running, process.readAll().constData());
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(640, 480));

    // The scene is drawn at the host's size: the floor, the grid and the
    // ribbons are the lit part of the picture, centred across the host and
    // as wide, in proportion, as on a full screen (about four fifths).
    int hostShowing = 0;
    int greenish = 0;
    QRect lit;
    QSet<QRgb> colours;
    for (int y = hostRect.top(); y <= hostRect.bottom(); ++y) {
        for (int x = hostRect.left(); x <= hostRect.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y) & 0xffffff;
            colours.insert(pixel);
            if (pixel == HostBackground)
                ++hostShowing;
            if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) > 24)
                lit |= QRect(x, y, 1, 1);
            // The default grid is translucent green.
            if (qGreen(pixel) > qRed(pixel) + 20 && qGreen(pixel) > qBlue(pixel) + 20)
                ++greenish;
        }
    }
    lit.translate(-hostRect.topLeft());
    qInfo("lit part of the host %d,%d %dx%d; %d greenish pixels; %d colours", lit.x(), lit.y(),
          lit.width(), lit.height(), greenish, int(colours.size()));
    QCOMPARE(hostShowing, 0);
    QVERIFY(lit.left() > 0 && lit.right() < HostWidth - 1);
    QVERIFY(lit.width() > HostWidth * 6 / 10 && lit.width() < HostWidth * 95 / 100);
    QVERIFY(qAbs(lit.center().x() - HostWidth / 2) <= 8);
    QVERIFY(lit.center().y() > HostHeight / 4 && lit.center().y() < HostHeight * 3 / 4);
    QVERIFY(greenish > 1000);
    QVERIFY(colours.size() > 200);

    // Nothing spills over the host's edges.
    const QRect around = hostRect.adjusted(-20, -20, 20, 20);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (hostRect.contains(x, y))
                continue;
            const QRgb pixel = shot.pixel(x, y) & 0xffffff;
            QVERIFY2(pixel == RootBackground,
                     qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 6, 16)));
        }
    }

    destroyHost(host);
    QVERIFY(process.waitForFinished(ExitMs));
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::followsHostSize_data()
{
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<QList<QSize>>("sizes"); // the host's, in turn, from its first

    const QList<QSize> grownShrunk{ { HostWidth, HostHeight }, { 640, 480 }, { 200, 150 } };
    QTest::newRow("device pixel ratio 1") << QString() << grownShrunk;
    // The host's sizes are device pixels; the toolkit places windows in
    // logical ones, half as many here.
    QTest::newRow("device pixel ratio 2") << QString("2") << grownShrunk;
    // Odd sizes have no logical size at a ratio of 2.
    QTest::newRow("ratio 2, odd sizes")
            << QString("2") << QList<QSize>{ { 321, 241 }, { 201, 151 } };
    QTest::newRow("ratio 1.5") << QString("1.5") << QList<QSize>{ { 320, 240 }, { 202, 151 } };
}

void PreviewE2ETest::followsHostSize()
{
    QFETCH(QString, scaleFactor);
    QFETCH(QList<QSize>, sizes);

    const xcb_window_t host = createHost(100, 100);
    resizeHost(host, sizes.first());
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }, scaleFactor));
    const xcb_window_t preview = waitForPreview(host, process);
    QVERIFY2(preview != 0, process.readAll().constData());

    for (const QSize &size : qAsConst(sizes)) {
        if (size != sizes.first())
            resizeHost(host, size);
        const QRect expected(QPoint(0, 0), size);
        QElapsedTimer clock;
        clock.start();
        while (geometry(preview) != expected && clock.elapsed() < FollowMs)
            QTest::qWait(10);
        qInfo("%dx%d after %lld ms", size.width(), size.height(), clock.elapsed());
        QCOMPARE(geometry(preview), expected);
        QCOMPARE(geometry(host).size(), size);
        QCOMPARE(children(host), QVector<xcb_window_t>{ preview });
    }
    QVERIFY2(process.state() == QProcess::Running, process.readAll().constData());

    destroyHost(host);
    QVERIFY(process.waitForFinished(ExitMs));
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::endsAtOnceWhereNothingEmbeds()
{
    // A toolkit platform that cannot take another program's window, as on
    // Wayland, with a live X window named: nothing to wait for.
    const xcb_window_t host = createHost(100, 100);
    QProcess process;
    QProcessEnvironment environment = m_server->environment();
    // (Not "offscreen": that plugin of this toolkit leaks its screen at exit,
    // which the sanitizer build would report as the program's.)
    environment.insert("QT_QPA_PLATFORM", "minimal");
    process.setProcessEnvironment(environment);
    process.start(m_executable, { "/p", QString::number(host) });
    QVERIFY(process.waitForStarted(limitMs(5000)));
    QElapsedTimer clock;
    clock.start();
    // Well under the three seconds a late host is waited for.
    QVERIFY2(process.waitForFinished(limitMs(2000)), "still waiting");
    qInfo("exited after %lld ms", clock.elapsed());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardError())
                                      .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("Rivoline: "), qPrintable(lines.first()));
    QVERIFY(children(host).isEmpty());
}

namespace {

// What hides the preview from sight, and what shows it again.
enum class Hiding {
    Host,             // the host unmapped, then mapped
    HostDestroyed,    // the host unmapped, then destroyed
    FromTheStart,     // the host unmapped before the preview starts, mapped later
    Parent,           // the host's parent unmapped, then mapped
    MovedUnderHidden, // the host moved into another window, that one unmapped, then mapped
};

} // namespace

Q_DECLARE_METATYPE(Hiding)

void PreviewE2ETest::restsWhileHostHidden_data()
{
    QTest::addColumn<Hiding>("hiding");
    QTest::newRow("shown again") << Hiding::Host;
    QTest::newRow("destroyed while hidden") << Hiding::HostDestroyed;
    QTest::newRow("hidden from the start") << Hiding::FromTheStart;
    // A settings dialog minimised hides the pane that is the host, not the
    // host itself; a toolkit may move the pane into another window.
    QTest::newRow("its parent hidden") << Hiding::Parent;
    QTest::newRow("moved into a window then hidden") << Hiding::MovedUnderHidden;
}

// A host hidden (a settings window minimised): the preview stops drawing,
// costs next to nothing and wakes for nothing, yet still ends as soon as
// its host is gone; shown again, the host has the scene drawn in it within a
// second, also where it was hidden before the preview started.
void PreviewE2ETest::restsWhileHostHidden()
{
    QFETCH(Hiding, hiding);
    // Drawing costs tens of % here. Room for a loaded machine and the
    // sanitizer build.
    constexpr double RestingPercent = 10.0;

    const QRect hostRect(100, 100, HostWidth, HostHeight);
    const bool framed = hiding == Hiding::Parent || hiding == Hiding::MovedUnderHidden;
    const xcb_window_t frame = framed ? createHost(hostRect.x(), hostRect.y()) : 0;
    const xcb_window_t host = framed ? createHost(0, 0, true, frame)
                                     : createHost(hostRect.x(), hostRect.y(),
                                                  hiding != Hiding::FromTheStart);
    // The window that is hidden and shown again.
    xcb_window_t hidden = framed ? frame : host;
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    const qint64 pid = process.processId();
    double seen = -1;
    if (hiding == Hiding::FromTheStart) {
        QVERIFY2(waitForPreview(host, process, false) != 0, process.readAll().constData());
        QTest::qWait(2000);
    } else {
        QVERIFY2(waitForPreview(host, process) != 0, process.readAll().constData());
        QTest::qWait(2000); // past the first frames' shading
        seen = cpuPercent(pid, 2000);
        if (hiding == Hiding::MovedUnderHidden) {
            hidden = createHost(hostRect.x(), hostRect.y());
            xcb_reparent_window(m_x, host, hidden, 0, 0);
            xcb_flush(m_x);
            QTest::qWait(500);
            QVERIFY(isViewable(host));
        }
        xcb_unmap_window(m_x, hidden);
        xcb_flush(m_x);
        QTest::qWait(1000);
    }
    QVERIFY(!isViewable(host));
    WakeUps wakeUps(pid, RestCountMs);
    const double resting = cpuPercent(pid, 3000);
    QString problem;
    const int woke = wakeUps.count(&problem);
    qInfo("CPU %s seen, %.1f %% hidden; %d wake-ups in %d ms hidden",
          seen >= 0 ? qPrintable(QString("%1 % of a core").arg(seen, 0, 'f', 1)) : "never",
          resting, woke, RestCountMs);
    QVERIFY2(resting >= 0 && resting < RestingPercent, qPrintable(QString::number(resting)));
    if (seen >= 0)
        QVERIFY2(seen > resting, "drew nothing before the host was hidden");
    QVERIFY2(woke >= 0, qPrintable(problem));
    QVERIFY2(woke <= RestingWakeUps, qPrintable(QString("%1 wake-ups").arg(woke)));
    QVERIFY2(process.state() == QProcess::Running, process.readAll().constData());

    QElapsedTimer clock;
    if (hiding == Hiding::HostDestroyed) {
        clock.start();
        destroyHost(host);
        QVERIFY2(process.waitForFinished(ExitMs), "still running long after its host went");
        qInfo("exited %lld ms after the hidden host was destroyed", clock.elapsed());
        QVERIFY2(clock.elapsed() < HostGoneExitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
        return;
    }

    xcb_map_window(m_x, hidden);
    xcb_flush(m_x);
    clock.start();
    // The host's background shows where the scene has not drawn yet. Never
    // drawn before, the preview first makes its context and shades its floor.
    const int drawnMs = limitMs(hiding == Hiding::FromTheStart ? 5000 : 1500);
    bool drawn = false;
    while (!drawn && clock.elapsed() < drawnMs) {
        drawn = sceneDrawn(readArea(m_x, m_root, hostRect, HostBackground));
        QTest::qWait(20);
    }
    qInfo("drawn %lld ms after the host was shown", clock.elapsed());
    QVERIFY2(drawn, "not drawn in the host shown again");
    const double again = cpuPercent(pid, 1000);
    qInfo("CPU %.1f %% of a core seen again", again);
    QVERIFY2(again > resting, qPrintable(QString::number(again)));

    destroyHost(host); // its parents go in cleanup()
    QVERIFY(process.waitForFinished(ExitMs));
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

void PreviewE2ETest::sentEventsIgnored_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("toHost"); // or to the preview's own window
    QTest::newRow("host destroyed") << int(XCB_DESTROY_NOTIFY) << true;
    QTest::newRow("host unmapped") << int(XCB_UNMAP_NOTIFY) << true;
    QTest::newRow("host resized") << int(XCB_CONFIGURE_NOTIFY) << true;
    QTest::newRow("preview covered") << int(XCB_VISIBILITY_NOTIFY) << false;
}

// What another client sends (XSendEvent) in the server's name is not the
// server's word: a preview that trusted it could be ended, frozen or resized
// by anyone. It keeps drawing at the host's size.
void PreviewE2ETest::sentEventsIgnored()
{
    QFETCH(int, type);
    QFETCH(bool, toHost);

    const QRect hostRect(100, 100, HostWidth, HostHeight);
    const xcb_window_t host = createHost(hostRect.x(), hostRect.y());
    QProcess process;
    QVERIFY(startPreview(process, { "/p", QString::number(host) }));
    const xcb_window_t preview = waitForPreview(host, process);
    QVERIFY2(preview != 0, process.readAll().constData());
    QTest::qWait(2000); // past the first frames' shading

    const xcb_window_t target = toHost ? host : preview;
    char event[32] = {};
    quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    switch (type) {
    case XCB_DESTROY_NOTIFY: {
        auto *destroy = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
        destroy->event = destroy->window = target;
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        auto *unmap = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
        unmap->event = unmap->window = target;
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        auto *configure = reinterpret_cast<xcb_configure_notify_event_t *>(event);
        configure->event = configure->window = target;
        configure->width = HostWidth / 2;
        configure->height = HostHeight / 2;
        break;
    }
    case XCB_VISIBILITY_NOTIFY: {
        auto *visibility = reinterpret_cast<xcb_visibility_notify_event_t *>(event);
        visibility->window = target;
        visibility->state = XCB_VISIBILITY_FULLY_OBSCURED;
        mask = XCB_EVENT_MASK_VISIBILITY_CHANGE;
        break;
    }
    }
    event[0] = char(type);
    // Sent to whoever selected the event on the window: the preview does.
    xcb_send_event(m_x, 0, target, mask, event);
    xcb_flush(m_x);
    QTest::qWait(500);

    const ScreenArea before = readArea(m_x, m_root, hostRect, HostBackground);
    QTest::qWait(1000);
    const ScreenArea after = readArea(m_x, m_root, hostRect, HostBackground);
    QVERIFY2(process.state() == QProcess::Running, process.readAll().constData());
    QCOMPARE(geometry(preview), QRect(0, 0, HostWidth, HostHeight));
    QVERIFY2(sceneDrawn(after), "the scene is not drawn in the host");
    QVERIFY2(before.digest != after.digest, "the picture stood still");

    destroyHost(host);
    QVERIFY(process.waitForFinished(ExitMs));
    QVERIFY2(process.exitCode() == 0, qPrintable(exitReport(process)));
}

QTEST_GUILESS_MAIN(PreviewE2ETest)
#include "tst_preview_e2e.moc"
