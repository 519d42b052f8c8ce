#include "support/RestChecks.h"
#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The saver as the host starts it: the real executable on a two-screen
// display, ended by real X input.
class SaverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePerScreenAndTwelfthMoveEnds();
    void keyPressEnds_data();
    void keyPressEnds();
    void wheelAndReleaseDoNotEnd();
    void buttonPressEnds();
    void optionsThatCannotBeUsed_data();
    void optionsThatCannotBeUsed();
    void restsWhileCovered();
    void sentCoverIgnored();
    void drawsWithoutFramebufferObjects();

private:
    // Starts the saver; returns once a window covers each screen.
    // keepErrors: standard error is kept for the test to read. environment:
    // NAME=value pairs set for it beside the display's.
    bool startSaver(QProcess &process, const QStringList &args = { "/s" }, bool keepErrors = false,
                    const QStringList &environment = {});
    void moveOnScreen0(int x, int y);

    QScopedPointer<XServer> m_x;
    QTemporaryDir m_dir;
    QString m_executable;
};

void SaverTest::initTestCase()
{
    m_x.reset(new XServer({ "800x600x24", "640x480x24" }));
    QVERIFY(m_x->isRunning());
    // A private copy: the saver reads Rivoline.ini beside itself. The plasma
    // is off to keep frames cheap, so that even a slow (sanitizer) build
    // handles each motion event before the next arrives: the toolkit merges
    // motion events that queue up, and merged moves would count as one.
    QVERIFY(m_dir.isValid());
    m_executable = m_dir.filePath("Rivoline.scr");
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, m_executable));
    QFile ini(m_dir.filePath("Rivoline.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nColor=#3200ff00\nCount=5\nPlasma=false\nRotate=false\n");
}

bool SaverTest::startSaver(QProcess &process, const QStringList &args, bool keepErrors,
                           const QStringList &environment)
{
    moveOnScreen0(5, 5);
    QProcessEnvironment env = m_x->environment();
    for (const QString &pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(keepErrors ? QProcess::SeparateChannels
                                             : QProcess::ForwardedErrorChannel);
    process.start(m_executable, args);
    if (!process.waitForStarted(limitMs(5000)))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs(15000)) {
        if (m_x->saverWindows(0).size() == 1 && m_x->saverWindows(1).size() == 1) {
            // Until the first frames are drawn the program is busy compiling
            // its shader; motion events queued meanwhile would be merged.
            QTest::qWait(2500);
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

void SaverTest::moveOnScreen0(int x, int y)
{
    m_x->run("xdotool", { "mousemove", "--screen", "0", QString::number(x), QString::number(y) });
    QTest::qWait(600); // separate motion events must not be merged
}

void SaverTest::onePerScreenAndTwelfthMoveEnds()
{
    QProcess saver;
    QVERIFY(startSaver(saver));
    // Each window covers exactly its screen.
    QCOMPARE(m_x->saverWindows(0), QStringList{ "800x600+0+0" });
    QCOMPARE(m_x->saverWindows(1), QStringList{ "640x480+0+0" });

    for (int i = 1; i <= 11; ++i) {
        moveOnScreen0(100 + 10 * i, 100 + (i % 2)); // small moves count too
        QVERIFY2(saver.state() == QProcess::Running, qPrintable(QString("ended at move %1").arg(i)));
    }
    QTest::qWait(300);
    QCOMPARE(saver.state(), QProcess::Running);

    moveOnScreen0(300, 300);
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saver.exitCode(), 0);
    // Both screens' windows are gone with the one quit.
    QCOMPARE(m_x->saverWindows(0), QStringList());
    QCOMPARE(m_x->saverWindows(1), QStringList());
}

void SaverTest::keyPressEnds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("key");
    QTest::newRow("/s, letter") << QStringList{ "/s" } << "a";
    QTest::newRow("-S, Shift alone") << QStringList{ "-S" } << "shift";
    QTest::newRow("/save, Control alone") << QStringList{ "/save" } << "ctrl";
}

void SaverTest::keyPressEnds()
{
    QFETCH(QStringList, args);
    QFETCH(QString, key);
    QProcess saver;
    QVERIFY(startSaver(saver, args));
    m_x->run("xdotool", { "keydown", key });
    // Released whatever the outcome: a key left down repeats into the next
    // test's saver.
    const auto release = qScopeGuard([&] { m_x->run("xdotool", { "keyup", key }); });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saver.exitCode(), 0);
}

void SaverTest::wheelAndReleaseDoNotEnd()
{
    QProcess saver;
    QVERIFY(startSaver(saver));
    m_x->run("xdotool", { "click", "4" }); // wheel up
    m_x->run("xdotool", { "click", "5" }); // wheel down
    m_x->run("xdotool", { "keyup", "a" }); // a release without a press
    QTest::qWait(800);
    QCOMPARE(saver.state(), QProcess::Running);

    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);
}

void SaverTest::buttonPressEnds()
{
    QProcess saver;
    QVERIFY(startSaver(saver));
    m_x->run("xdotool", { "mousedown", "3" });
    const auto release = qScopeGuard([&] { m_x->run("xdotool", { "mouseup", "3" }); });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);
}

void SaverTest::optionsThatCannotBeUsed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines"); // what standard error's lines begin with
    QTest::newRow("good options") << QStringList{ "/s", "--count", "3", "-color", "red", "--fps" }
                                  << QStringList{};
    QTest::newRow("one of each kind")
            << QStringList{ "/s", "--count", "500", "--color", "nonsense", "--spin", "--count" }
            << QStringList{ "Rivoline: --count 500", "Rivoline: --color nonsense",
                            "Rivoline: --spin", "Rivoline: --count needs" };
}

// A daemon's saver runs whatever options it was given: one line on standard
// error for each that cannot be used, and a window on every screen.
void SaverTest::optionsThatCannotBeUsed()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    QProcess saver;
    QVERIFY(startSaver(saver, args, true));
    QCOMPARE(saver.state(), QProcess::Running);
    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);
    QStringList got;
    for (const QString &line : QString::fromLocal8Bit(saver.readAllStandardError()).split('\n'))
        if (line.startsWith("Rivoline:"))
            got << line;
    QCOMPARE(got.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(got.at(i).startsWith(lines.at(i)), qPrintable(got.at(i)));
}

// A locker's window put over the saver on each screen, full screen and
// override-redirect: the saver stops drawing and costs next to nothing while
// it lasts, and draws again within a second once it goes.
void SaverTest::restsWhileCovered()
{
    // Not a colour of the scene: what still shows it after the cover went
    // has not been drawn over.
    constexpr quint32 CoverColour = 0xff00ff;
    // Drawing costs tens of % here; resting, the program wakes once a second
    // (and its toolkit now and then). Room for a loaded machine and the
    // sanitizer build, which spends more on everything it does.
    constexpr double RestingPercent = 10.0;
    QProcess saver;
    QVERIFY(startSaver(saver));
    const qint64 pid = saver.processId();
    const double seen = cpuPercent(pid, 2000);

    xcb_connection_t *c = xcb_connect(qPrintable(m_x->display()), nullptr);
    QVERIFY(c && !xcb_connection_has_error(c));
    const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
    QVector<xcb_screen_t *> screens;
    QVector<xcb_window_t> covers;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
         xcb_screen_next(&it)) {
        const xcb_window_t cover = xcb_generate_id(c);
        const quint32 values[] = { CoverColour, 1 };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, it.data->root, 0, 0,
                          it.data->width_in_pixels, it.data->height_in_pixels, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, cover);
        screens.append(it.data);
        covers.append(cover);
    }
    xcb_flush(c);
    QTest::qWait(1000); // a frame under way when the cover came ends
    WakeUps wakeUps(pid, RestCountMs);
    const double covered = cpuPercent(pid, 3000);
    QString problem;
    const int woke = wakeUps.count(&problem);
    qInfo("CPU %.1f %% of a core seen, %.1f %% covered; %d wake-ups in %d ms covered", seen,
          covered, woke, RestCountMs);
    QVERIFY2(covered >= 0 && covered < RestingPercent, qPrintable(QString::number(covered)));
    QVERIFY2(seen > covered, "drew nothing before it was covered");
    // Xvfb has no DPMS: nothing to ask the display's power management.
    QVERIFY2(woke >= 0, qPrintable(problem));
    QVERIFY2(woke <= RestingWakeUps, qPrintable(QString("%1 wake-ups").arg(woke)));

    for (xcb_window_t cover : qAsConst(covers))
        xcb_destroy_window(c, cover);
    xcb_flush(c);
    QElapsedTimer clock;
    clock.start();
    QVector<bool> drawn(screens.size(), false);
    while (drawn.contains(false) && clock.elapsed() < limitMs(1500)) {
        for (int i = 0; i < screens.size(); ++i) {
            const QRect area(0, 0, screens.at(i)->width_in_pixels, screens.at(i)->height_in_pixels);
            drawn[i] = drawn.at(i) || sceneDrawn(readArea(c, screens.at(i)->root, area, CoverColour));
        }
        QTest::qWait(20);
    }
    qInfo("drawn again on every screen %lld ms after the cover went", clock.elapsed());
    QVERIFY2(!drawn.contains(false), "not drawn again after the cover went");
    const double again = cpuPercent(pid, 1000);
    qInfo("CPU %.1f %% of a core seen again", again);
    QVERIFY2(again > covered, qPrintable(QString::number(again)));

    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);
}

// A VisibilityNotify that another client sends (XSendEvent) in the server's
// name, saying the saver's windows are covered whole, is not the server's
// word: the saver keeps drawing on every screen. Trusted, it would let any
// client freeze the saver's picture.
void SaverTest::sentCoverIgnored()
{
    QProcess saver;
    QVERIFY(startSaver(saver));
    xcb_connection_t *c = xcb_connect(qPrintable(m_x->display()), nullptr);
    QVERIFY(c && !xcb_connection_has_error(c));
    const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
    QVector<xcb_screen_t *> screens;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
         xcb_screen_next(&it)) {
        const QVector<quint32> windows = m_x->saverWindowIds(screens.size());
        QCOMPARE(windows.size(), 1);
        xcb_visibility_notify_event_t event{};
        event.response_type = XCB_VISIBILITY_NOTIFY;
        event.window = windows.first();
        event.state = XCB_VISIBILITY_FULLY_OBSCURED;
        xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_VISIBILITY_CHANGE,
                       reinterpret_cast<const char *>(&event));
        screens.append(it.data);
    }
    xcb_flush(c);
    QTest::qWait(500);

    for (int i = 0; i < screens.size(); ++i) {
        const QRect area(0, 0, screens.at(i)->width_in_pixels, screens.at(i)->height_in_pixels);
        const ScreenArea before = readArea(c, screens.at(i)->root, area, 0);
        QTest::qWait(1000);
        const ScreenArea after = readArea(c, screens.at(i)->root, area, 0);
        QVERIFY2(after.pixels > 0 && before.digest != after.digest,
                 qPrintable(QString("the picture on screen %1 stood still").arg(i)));
    }
    QCOMPARE(saver.state(), QProcess::Running);

    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);
}

// Where OpenGL 2.1 has no framebuffer objects (Mesa's overrides stand in
// for such a driver), the saver draws the scene straight into its windows,
// and Rivoline.log says so.
void SaverTest::drawsWithoutFramebufferObjects()
{
    const QString log = m_dir.filePath("Rivoline.log");
    QFile::remove(log);
    QProcess saver;
    QVERIFY(startSaver(saver, { "/s" }, false,
                       { "MESA_GL_VERSION_OVERRIDE=2.1",
                         "MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object "
                         "-GL_EXT_framebuffer_object" }));
    const QString shot = m_dir.filePath("without-fbo.png");
    m_x->run("import", { "-window", "root", shot });
    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitCode(), 0);

    const QImage image(shot);
    QCOMPARE(image.size(), QSize(800, 600));
    // The floor with its grid fills about a fifth of the screen; black
    // would be the screen blanked.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xffffff) != 0;
    QVERIFY2(lit > image.width() * image.height() / 8, qPrintable(QString::number(lit)));

    QFile file(log);
    QVERIFY2(file.open(QIODevice::ReadOnly), "nothing was logged");
    const QByteArray text = file.readAll();
    QVERIFY2(text.startsWith("OpenGL 2.1 (") && text.contains("framebuffer objects: no")
                     && text.contains("the scene is drawn straight into its windows")
                     && text.count('\n') == 1,
             text.constData());
}

QTEST_GUILESS_MAIN(SaverTest)
#include "tst_saver_e2e.moc"
