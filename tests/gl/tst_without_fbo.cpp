/*
 * Draws the saver's window on an OpenGL 2.1 context without framebuffer objects and compares it
 * with a reference image of the same scene. The context is checked first, then what the probe
 * reports about it, then the pixels. For the pixels, the test holds the scene's clock at a chosen
 * time, waits for new frames, grabs the window from the screen and calls sceneAt() for the same
 * time. Both drawings take their settings from floorAndGrid() and their size from Size, so a
 * difference between them comes from how the window draws.
 */
#include "GlSupport.h"

#include "app/QtMain.h"
#include "scene/GraphicsSupport.h"
#include "scene/QtScene.h"
#include "scene/floor/QtFloor.h"
#include "settings/LogFile.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <GL/gl.h>

// Runs where OpenGL 2.1 has no framebuffer objects (CTest sets Mesa's
// overrides for this test), as some older drivers offer it. The saver's
// window must still draw the scene, straight into itself, with the floor
// shaded every frame; only the settings dialog's preview, a widget that
// renders into a framebuffer object, is given up, and its message says why.
class WithoutFboTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeSeesNoFramebufferObjects();
    void saverWindowDrawsTheScene();

private:
    // Holds the settings path given to the log sink, and starts empty, so a log found here at the
    // end was written by this run.
    QTemporaryDir m_dir;
};

namespace {

const QSize Size(240, 180);

SceneSettings floorAndGrid()
{
    return SceneSettings{ QColor(255, 0, 255, 255), 0, true, false };
}

// The same scene drawn by itself into a window of the saver's format, read
// back before the swap: what the saver's window must show.
QImage sceneAt(double time)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QWindow surface;
    surface.setSurfaceType(QSurface::OpenGLSurface);
    surface.setFormat(format);
    // Starts at x = 290, clear of the saver's window, which covers x = 0 to 239 while it is
    // grabbed from the screen.
    surface.setGeometry(QRect(QPoint(Size.width() + 50, 0), Size));
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    // A null image measures 0 x 0, so the caller's size comparison fails before a pixel of it is
    // read.
    if (!context.create() || !context.makeCurrent(&surface))
        return QImage();
    QImage image(Size, QImage::Format_RGBA8888);
    {
        // The inner block ends the scene while its context is still current; after doneCurrent()
        // its destructor would have no context to release GL objects in.
        QtScene scene(floorAndGrid());
        scene.setClockSource([time] { return time; });
        scene.initialize(Size.width(), Size.height());
        scene.resize(Size.width(), Size.height());
        scene.paint();
        context.functions()->glReadPixels(0, 0, Size.width(), Size.height(), GL_RGBA,
                                          GL_UNSIGNED_BYTE, image.bits());
    }
    context.doneCurrent();
    // OpenGL returns the bottom row first and QImage keeps the top row first, so row 0 has to
    // become row 179. RGB32 is also the format the grabbed image is converted to.
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void WithoutFboTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GlContext gl;
    QVERIFY(gl.isValid());
    const QByteArray version(reinterpret_cast<const char *>(glGetString(GL_VERSION)));
    // The space after 2.1 keeps a version such as 2.10 from matching. A wrong context fails here
    // instead of being skipped, and QtTest then runs none of the tests below.
    if (!version.startsWith("2.1 ")
        || gl.context()->functions()->hasOpenGLFeature(QOpenGLFunctions::Framebuffers))
        QFAIL(qPrintable("this test needs OpenGL 2.1 without framebuffer objects, which its CTest "
                         "entry sets up through Mesa's overrides; the context offers "
                         + version));
}

void WithoutFboTest::probeSeesNoFramebufferObjects()
{
    const GraphicsSupport graphics = GraphicsSupport::probe();
    qInfo("%s", qPrintable(graphics.logLine().trimmed()));
    QVERIFY(graphics.contextMade);
    QVERIFY(graphics.shaderPrograms);
    QVERIFY(!graphics.framebufferObjects);
    QVERIFY(graphics.canDrawScene());
    QVERIFY(!graphics.canDrawSceneInWidget());
    QVERIFY2(graphics.message().contains(QStringLiteral("its OpenGL 2.1 has no framebuffer objects "
                                                        "(OpenGL 3.0 has them")),
             qPrintable(graphics.message()));
    QVERIFY2(graphics.logLine().contains(QStringLiteral("the scene is drawn straight into its "
                                                        "windows")),
             qPrintable(graphics.logLine()));
}

void WithoutFboTest::saverWindowDrawsTheScene()
{
    // The clock source reads this variable by reference, so assigning to it moves the scene's
    // time. It is declared before the window and so outlives it.
    double now = 2.9e6;
    QtMain window(floorAndGrid());
    QtScene *scene = window.scene();
    scene->setLogSink([logFile = LogFile(SettingsPlaces(m_dir.filePath("Rivoline.ini"), QString()))](
                              const QString &text) { logFile.write(text); });
    scene->setClockSource([&now] { return now; });
    // Connected before show(), so that the first frame is counted too.
    QSignalSpy swapped(&window, &QtMain::frameSwapped);
    window.setGeometry(QRect(QPoint(0, 0), Size));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(swapped.count() >= 1);
    QVERIFY(scene->program()->isLinked());
    QCOMPARE(scene->floor()->path(), QtFloor::Path::Direct);

    // The plasma moves with the clock, and the floor shows it at the time
    // of each frame.
    QImage previous;
    for (double time : { 2.9e6, 2.9e6 + 1500 }) {
        now = time;
        const int seen = swapped.count();
        // Two further swaps leave room for a whole frame painted after the clock was changed.
        QTRY_VERIFY(swapped.count() >= seen + 2);
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
        const QImage drawn = sceneAt(time);
        QCOMPARE(shown.size(), drawn.size());
        QCOMPARE(scene->floor()->shownTime(), time);
        int lit = 0, differing = 0, moved = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Counted in the reference, so a window that stays black cannot lower the number
                // of lit pixels expected.
                lit += channelDistance(drawn.pixel(x, y), qRgb(0, 0, 0)) > 8;
                differing += channelDistance(shown.pixel(x, y), drawn.pixel(x, y)) > 2;
                // The first round has no earlier image, and the null check keeps its pixels from
                // being read.
                moved += !previous.isNull()
                        && channelDistance(shown.pixel(x, y), previous.pixel(x, y)) > 2;
            }
        const QString figures = QString("at %1 ms: %2 pixels lit, %3 differ, %4 moved")
                                        .arg(time)
                                        .arg(lit)
                                        .arg(differing)
                                        .arg(moved);
        qDebug("%s", qPrintable(figures));
        // An eighth of 240 x 180 is 5400 pixels. Without this, two equally black images would pass
        // as equal.
        QVERIFY2(lit > shown.width() * shown.height() / 8, qPrintable(figures));
        QVERIFY2(differing == 0, qPrintable(figures));
        // With 6000 lit pixels, more than 600 must have changed in the 1500 ms between the two
        // rounds.
        QVERIFY2(previous.isNull() || moved > lit / 10, qPrintable(figures));
        previous = shown;
    }
    QVERIFY(!QFile::exists(m_dir.filePath("Rivoline.log")));
}

QTEST_MAIN(WithoutFboTest)
#include "tst_without_fbo.moc"
