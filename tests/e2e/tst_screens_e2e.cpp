#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The saver while the screens under it change size: the real executable on
// a Xephyr of two X screens, each resized with xrandr while the saver runs
// (Xvfb's screens cannot be resized, Xephyr's can). Xephyr cannot take an
// X screen away or add one, and switching its one output off is refused;
// screens that come and go are the Wayland stage's.
class ScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsFollowTheirScreens_data();
    void windowsFollowTheirScreens();

private:
    // Waits until each screen has exactly the one window given.
    bool waitForWindows(const QString &screen0, const QString &screen1, int ms) const;
    void resize(int screen, const QString &size) const;
    QImage shot(int screen, const QString &name) const;

    QScopedPointer<XServer> m_outer;
    QScopedPointer<XServer> m_x;
    QTemporaryDir m_dir;
    QString m_executable;
};

void ScreensTest::initTestCase()
{
    m_outer.reset(new XServer({ "1280x1024x24" }));
    QVERIFY(m_outer->isRunning());
    m_x.reset(new XServer("Xephyr", { "-screen", "800x600", "-screen", "640x480", "-resizeable" },
                          m_outer->environment()));
    QVERIFY2(m_x->isRunning(), "Xephyr did not start");
    QVERIFY(m_dir.isValid());
    m_executable = m_dir.filePath("Rivoline.scr");
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, m_executable));
    QFile ini(m_dir.filePath("Rivoline.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nColor=#3200ff00\nCount=5\nPlasma=false\nRotate=false\n");
}

bool ScreensTest::waitForWindows(const QString &screen0, const QString &screen1, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (m_x->saverWindows(0) == QStringList{ screen0 } && m_x->saverWindows(1) == QStringList{ screen1 })
            return true;
        QTest::qWait(100);
    } while (timer.elapsed() < ms);
    qWarning() << "screen 0:" << m_x->saverWindows(0) << "screen 1:" << m_x->saverWindows(1);
    return false;
}

void ScreensTest::resize(int screen, const QString &size) const
{
    int code = -1;
    m_x->run("xrandr", { "-display", m_x->display() + "." + QString::number(screen), "-s", size },
             &code);
    QCOMPARE(code, 0);
}

QImage ScreensTest::shot(int screen, const QString &name) const
{
    const QString path = m_dir.filePath(name + ".png");
    m_x->run("import", { "-display", m_x->display() + "." + QString::number(screen), "-window",
                         "root", path });
    return QImage(path);
}

void ScreensTest::windowsFollowTheirScreens_data()
{
    QTest::addColumn<bool>("scene");
    QTest::newRow("scene") << true;
    // Where the toolkit can make no OpenGL context, the black windows.
    QTest::newRow("black") << false;
}

void ScreensTest::windowsFollowTheirScreens()
{
    QFETCH(bool, scene);
    resize(0, "800x600");
    resize(1, "640x480");
    QProcess saver;
    QProcessEnvironment environment = m_x->environment();
    if (!scene)
        environment.insert("QT_XCB_GL_INTEGRATION", "none");
    saver.setProcessEnvironment(environment);
    saver.setProcessChannelMode(QProcess::ForwardedChannels);
    saver.start(m_executable, { "/s" });
    QVERIFY(saver.waitForStarted(limitMs(5000)));
    QVERIFY(waitForWindows("800x600+0+0", "640x480+0+0", limitMs(15000)));
    QTest::qWait(1500); // the first frames

    // Larger, then smaller: each screen's window follows its own screen
    // within a second (here 3 s, for a loaded machine), and only its own.
    resize(1, "1024x768");
    QVERIFY(waitForWindows("800x600+0+0", "1024x768+0+0", limitMs(3000)));
    resize(0, "640x480");
    QVERIFY(waitForWindows("640x480+0+0", "1024x768+0+0", limitMs(3000)));
    QCOMPARE(saver.state(), QProcess::Running);

    // What is drawn fills the grown screen: the scene beyond the screen's
    // old right edge (the floor spans most of its width), or black
    // everywhere.
    QTest::qWait(1000);
    const QImage grown = shot(1, scene ? "scene" : "black");
    QCOMPARE(grown.size(), QSize(1024, 768));
    int lit = 0;
    int beyond = 0;
    for (int y = 0; y < grown.height(); ++y)
        for (int x = 0; x < grown.width(); ++x)
            if (qGray(grown.pixel(x, y)) > 8) {
                ++lit;
                beyond += x >= 700;
            }
    if (scene)
        QVERIFY2(beyond > 1000, qPrintable(QString("%1 lit pixels beyond x 700").arg(beyond)));
    else
        QCOMPARE(lit, 0);

    m_x->run("xdotool", { "key", "space" });
    QVERIFY(waitForExit(saver, limitMs(5000)));
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saver.exitCode(), 0);
}

QTEST_GUILESS_MAIN(ScreensTest)
#include "tst_screens_e2e.moc"
