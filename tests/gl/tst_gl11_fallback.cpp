#include "GlSupport.h"

#include "scene/GraphicsSupport.h"
#include "settings/LogFile.h"

#include <QFile>
#include <QOpenGLShaderProgram>
#include <QTemporaryDir>

// Runs where OpenGL offers version 1.1 (CTest sets Mesa's overrides for this
// test): the machine Microsoft's own OpenGL makes of a Remote Desktop
// session. It runs twice, once with the shader extensions named, so that the
// toolkit claims shader programs (as under Microsoft's OpenGL, where their
// functions are null all the same), and once without them. Either way the
// start-up probe must refuse the scene, and a scene widget that is shown
// there anyway must draw its floor without the shader instead of calling
// through the missing shader functions.
class Gl11FallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeSeesOpenGL11();
    void sceneFallsBackToFixedFunction();

private:
    QTemporaryDir m_dir;
};

void Gl11FallbackTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GlContext gl;
    QVERIFY(gl.isValid());
    const QByteArray version(reinterpret_cast<const char *>(glGetString(GL_VERSION)));
    if (!version.startsWith("1.1 "))
        QFAIL(qPrintable("this test needs OpenGL 1.1, which its CTest entries set up through "
                         "Mesa's overrides; the context offers "
                         + version));
    qInfo("the toolkit %s shader programs",
          QOpenGLShaderProgram::hasOpenGLShaderPrograms(gl.context()) ? "claims" : "offers no");
}

void Gl11FallbackTest::probeSeesOpenGL11()
{
    const GraphicsSupport graphics = GraphicsSupport::probe();
    qInfo("%s", qPrintable(graphics.logLine().trimmed()));
    QVERIFY(graphics.contextMade);
    QCOMPARE(graphics.major, 1);
    QCOMPARE(graphics.minor, 1);
    QVERIFY(!graphics.canDrawScene());
    QVERIFY2(graphics.message().contains(
                     QStringLiteral("it offers OpenGL 1.1, the scene needs 2.0.")),
             qPrintable(graphics.message()));
}

void Gl11FallbackTest::sceneFallsBackToFixedFunction()
{
    const QString log = m_dir.filePath(QStringLiteral("Rivoline.log"));
    TestRivo rivo;
    // Its log, should the shader fail, goes beside its settings here.
    const LogFile logFile(SettingsPlaces(m_dir.filePath(QStringLiteral("Rivoline.ini")), QString()));
    rivo.setLogSink([logFile](const QString &text) { logFile.write(text); });
    rivo.setPlasma(false);
    rivo.setCount(0);
    rivo.setColor(QColor(255, 0, 255));
    rivo.resize(640, 480); // wide enough that floor shows between the grid lines
    rivo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rivo));
    const QImage frame = rivo.frameAt(0);
    QVERIFY(!frame.isNull());

    QVERIFY(rivo.scene()->program());
    QVERIFY(!rivo.scene()->program()->isLinked());
    QFile file(log);
    QVERIFY2(file.open(QIODevice::ReadOnly), "nothing was logged");
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("no shader programs") && text.endsWith('\n')
                     && text.count('\n') == 1,
             text.constData());

    // Floor and grid still draw: the floor, lit grey by the fixed-function
    // pipeline, covers the cleared (transparent) background across the
    // middle, and the magenta grid lines cross it.
    int floor = 0, grid = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            const int spread = qMax(qRed(p), qMax(qGreen(p), qBlue(p)))
                    - qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
            floor += qAlpha(p) == 255 && qGreen(p) > 16 && spread < 8;
            grid += qRed(p) > 100 && qBlue(p) > 100 && qGreen(p) < 60;
        }
    }
    qInfo("%d floor pixels, %d grid pixels of %d", floor, grid, frame.width() * frame.height());
    // The floor takes about a fifth of the frame, half of it between lines.
    QVERIFY(floor > frame.width() * frame.height() / 20);
    QVERIFY(grid > frame.width() * frame.height() / 20);
}

QTEST_MAIN(Gl11FallbackTest)
#include "tst_gl11_fallback.moc"
