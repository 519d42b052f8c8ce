// The saver left running for a while, the heaviest way the settings allow:
// the real executable on a private X display with 100 walkers, rotation and
// plasma. It must keep drawing new frames, its memory must settle after
// warm-up, GL must report no error (seen by a probe preloaded into the
// program), and a key press must still end it cleanly.
//
// RIVOLINE_SOAK_SECONDS sets the running time (default 60). For runs much
// longer than four minutes start this executable directly: CTest stops it
// after 300 s.

#include "scene/QtRivo.h"
#include "settings/LogFile.h"
#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RIVOLINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIVOLINE_ASAN 1
#endif
#endif

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int DefaultSeconds = 60;
constexpr int SampleMs = 2000;
constexpr int StartupMs = limitMs(20000);
// What the resident set may still grow over the second half of the run: at
// 40 frames a second over half a minute, about 2 kB a frame. Smaller losses of
// memory that nothing points to any more are for the sanitizer build's leak
// check to find.
constexpr double GrowthLimitBytes = 2.0 * 1024 * 1024;

const QByteArray HeavySettings =
        "[General]\nColor=#3200ff00\nCount=100\nPlasma=true\nRotate=true\n";

int soakSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("RIVOLINE_SOAK_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : DefaultSeconds;
}

// Resident set of a process in bytes, -1 when it cannot be read.
qint64 residentBytes(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression vmRss("^VmRSS:\\s+(\\d+)\\s+kB", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = vmRss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}

struct Sample
{
    double seconds;
    double bytes;
};

// Trend of bytes over seconds: the median of the slopes between every pair of
// samples. The GL driver maps memory in blocks of about a megabyte now and
// then; one such step moves a least-squares line a lot, the median hardly,
// while memory that grows frame by frame raises every slope alike.
double trend(const QVector<Sample> &samples)
{
    std::vector<double> slopes;
    for (int i = 0; i < samples.size(); ++i) {
        for (int j = i + 1; j < samples.size(); ++j) {
            const double dt = samples[j].seconds - samples[i].seconds;
            if (dt > 0)
                slopes.push_back((samples[j].bytes - samples[i].bytes) / dt);
        }
    }
    if (slopes.empty())
        return 0;
    const auto middle = slopes.begin() + slopes.size() / 2;
    std::nth_element(slopes.begin(), middle, slopes.end());
    return *middle;
}

// A scene that breaks a GL rule at the start of every frame.
class FaultyScene : public QtRivo
{
protected:
    void paintGL() override
    {
        ::glEnable(0xbad); // GL_INVALID_ENUM
        QtRivo::paintGL();
    }
};

const char *const RenderSceneOption = "--render-scene";

// The environment that loads the GL error probe into a child process.
QProcessEnvironment probedEnvironment(QProcessEnvironment env)
{
    env.insert("LD_PRELOAD", RIVOLINE_GL_PROBE);
#ifdef RIVOLINE_ASAN
    // The sanitizer runtime wants to be the first library loaded; the probe
    // replaces no allocation function, so it may come before it.
    const QString options = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS",
               (options.isEmpty() ? QString() : options + ":") + "verify_asan_link_order=0");
#endif
    return env;
}

// Child-process mode of this executable: shows a small scene, faulty or
// correct, for half a second of frames, then exits.
int renderScene(const QString &kind)
{
    QTemporaryDir dir;
    QScopedPointer<QtRivo> scene(kind == "faulty" ? new FaultyScene : new QtRivo);
    // Its log, should the shader fail, goes beside its settings here.
    scene->setLogSink([logFile = LogFile(SettingsPlaces(dir.filePath("Rivoline.ini"), QString()))](const QString &text) {
        logFile.write(text);
    });
    scene->resize(160, 120);
    scene->show();
    if (!QTest::qWaitForWindowExposed(scene.data()))
        return 2;
    QTest::qWait(500);
    return 0;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void probeReportsErrors_data();
    void probeReportsErrors();
    void memoryTrend_data();
    void memoryTrend();
    void heavySaverRunsSteadily();

private:
    // Hash of what the X server shows on the root window: the saver's
    // frames as they reached the screen.
    QByteArray screenHash(xcb_connection_t *x, xcb_window_t root) const;
};

// The probe that the soak run relies on: preloaded into a process that shows
// a scene, it must speak up when a frame leaves a GL error, and only then.
void SoakTest::probeReportsErrors_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<bool>("reported");

    QTest::newRow("scene with a faulty call") << true << true;
    QTest::newRow("correct scene") << false << false;
}

void SoakTest::probeReportsErrors()
{
    QFETCH(bool, faulty);
    QFETCH(bool, reported);

    QProcess child;
    child.setProcessEnvironment(probedEnvironment(QProcessEnvironment::systemEnvironment()));
    child.start(QCoreApplication::applicationFilePath(),
                { RenderSceneOption, faulty ? "faulty" : "correct" });
    QVERIFY(child.waitForStarted(5000));
    QVERIFY2(waitForExit(child, 60000), "the scene did not finish");
    const QByteArray output = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    // Proof that the probe was loaded at all, so that silence means something.
    QVERIFY2(output.contains("gl_error_probe: loaded"), output.constData());

    if (reported)
        QVERIFY2(output.contains("GL error 0x0500"), output.constData());
    else
        QVERIFY2(!output.contains("GL error 0x"), output.constData());
}

// The memory verdict below is only as good as its trend: it must see steady
// growth, and must not mistake the driver's occasional step for it.
void SoakTest::memoryTrend_data()
{
    QTest::addColumn<double>("rate"); // bytes per second, steady
    QTest::addColumn<double>("step"); // bytes, once, from the given sample on
    QTest::addColumn<int>("stepAt");
    QTest::addColumn<double>("low");  // bounds of the trend, bytes per second
    QTest::addColumn<double>("high");

    const double MB = 1048576.0;
    QTest::newRow("flat") << 0.0 << 0.0 << 0 << 0.0 << 0.0;
    QTest::newRow("steady 40 kB/s") << 40960.0 << 0.0 << 0 << 40960.0 << 40960.0;
    QTest::newRow("1 MB step, first third") << 0.0 << MB << 5 << 0.0 << 0.0;
    QTest::newRow("1 MB step, last third") << 0.0 << MB << 11 << 0.0 << 0.0;
    // The worst place for a step; still well within the limit.
    QTest::newRow("1 MB step in the middle") << 0.0 << MB << 8 << 0.0 << 1.25 * MB / 28;
    QTest::newRow("steady growth and a step") << 40960.0 << MB << 4 << 40960.0 << 40960.0;
}

void SoakTest::memoryTrend()
{
    QFETCH(double, rate);
    QFETCH(double, step);
    QFETCH(int, stepAt);
    QFETCH(double, low);
    QFETCH(double, high);

    // Fifteen samples two seconds apart, as in the second half of a minute.
    QVector<Sample> samples;
    for (int i = 0; i < 15; ++i) {
        const double t = 30.0 + 2.0 * i;
        samples.append({ t, 100e6 + rate * t + (i >= stepAt ? step : 0.0) });
    }
    const double got = trend(samples);
    QVERIFY2(got >= low - 1e-6 && got <= high + 1e-6, qPrintable(QString::number(got)));
}

QByteArray SoakTest::screenHash(xcb_connection_t *x, xcb_window_t root) const
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, ScreenWidth, ScreenHeight,
                          ~0u),
            nullptr);
    if (!image)
        return QByteArray();
    const QByteArray hash = QCryptographicHash::hash(
            QByteArray::fromRawData(reinterpret_cast<const char *>(xcb_get_image_data(image)),
                                    xcb_get_image_data_length(image)),
            QCryptographicHash::Sha1);
    std::free(image);
    return hash;
}

void SoakTest::heavySaverRunsSteadily()
{
    const int seconds = soakSeconds();

    XServer server({ QString("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight) });
    QVERIFY2(server.isRunning(), "Xvfb did not start");
    xcb_connection_t *x = xcb_connect(qPrintable(server.display()), nullptr);
    QVERIFY(x && !xcb_connection_has_error(x));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const auto closeX = qScopeGuard([x] { xcb_disconnect(x); });

    // A private copy beside the settings it is to read.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString executable = dir.filePath("Rivoline.scr");
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, executable));
    QFile ini(dir.filePath("Rivoline.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    QCOMPARE(ini.write(HeavySettings), qint64(HeavySettings.size()));
    ini.close();

    // The pointer rests before the saver starts: motion would end it.
    server.run("xdotool", { "mousemove", "5", "5" });
    const QByteArray desktop = screenHash(x, root);

    QProcess saver;
    QProcessEnvironment env = server.environment();
    saver.setProcessEnvironment(probedEnvironment(env));
    // Into a file, so that reading it for a failure message loses nothing.
    const QString errorPath = dir.filePath("stderr.txt");
    saver.setStandardErrorFile(errorPath);
    const auto standardError = [&errorPath] {
        QFile file(errorPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    saver.start(executable, { "/s" });
    QVERIFY(saver.waitForStarted(5000));
    const auto stopSaver = qScopeGuard([&saver] {
        if (saver.state() != QProcess::NotRunning) {
            saver.kill();
            saver.waitForFinished(5000);
        }
    });

    // Up once the screen shows something other than the empty desktop.
    QElapsedTimer clock;
    clock.start();
    while (screenHash(x, root) == desktop && clock.elapsed() < StartupMs
           && saver.state() == QProcess::Running)
        QTest::qWait(100);
    QVERIFY2(saver.state() == QProcess::Running, standardError().constData());
    QVERIFY2(clock.elapsed() < StartupMs, "nothing drawn after start-up");
    qInfo("first frame on screen after %lld ms", clock.elapsed());

    const qint64 pid = saver.processId();
    QVector<Sample> samples;
    QByteArray previous = screenHash(x, root);
    int unchanged = 0;
    clock.restart();
    while (clock.elapsed() < seconds * 1000) {
        QTest::qWait(SampleMs);
        QVERIFY2(saver.state() == QProcess::Running, standardError().constData());
        const QByteArray current = screenHash(x, root);
        // With the scene turning, two frames two seconds apart never match;
        // a repeated screen means drawing has stopped.
        if (current == previous)
            ++unchanged;
        previous = current;
        const qint64 rss = residentBytes(pid);
        QVERIFY(rss > 0);
        samples.append({ clock.elapsed() / 1000.0, double(rss) });
    }
    QCOMPARE(unchanged, 0);

    const QVector<Sample> settled = samples.mid(samples.size() / 2);
    QVERIFY(settled.size() >= 3);
    const double span = settled.last().seconds - settled.first().seconds;
    const double growth = trend(settled) * span;
    QStringList resident;
    for (const Sample &s : samples)
        resident << QString::number(s.bytes / 1048576.0, 'f', 1);
    qInfo("%d s: %d screens, all different; resident MB every %d s: %s; "
          "trend over the last %.0f s: %+.0f kB",
          seconds, int(samples.size()), SampleMs / 1000, qPrintable(resident.join(' ')), span,
          growth / 1024.0);
#ifdef RIVOLINE_ASAN
    // The sanitizer holds freed memory back for a while and keeps shadow
    // memory besides; the resident set says nothing here. LeakSanitizer
    // checks the exit instead.
    qInfo("address sanitizer build: memory trend not checked");
#else
    QVERIFY2(growth < GrowthLimitBytes, qPrintable(QString::number(growth / 1024.0) + " kB"));
#endif

    server.run("xdotool", { "key", "a" });
    QVERIFY2(waitForExit(saver, limitMs(10000)), "still running after a key press");
    const QByteArray errors = standardError();
    QVERIFY2(errors.contains("gl_error_probe: loaded"), errors.constData());
    QVERIFY2(!errors.contains("GL error 0x"), errors.constData());
    QVERIFY2(saver.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(saver.exitCode() == 0, errors.constData());
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == RenderSceneOption)
        return renderScene(QString::fromLocal8Bit(argv[2]));
    // The test toolkit's watchdog ends a test function after five minutes
    // unless told otherwise; a long soak needs longer.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((soakSeconds() + 120) * 1000));
    SoakTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
