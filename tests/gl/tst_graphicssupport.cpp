/*
 * Checks how GraphicsSupport turns the facts about an OpenGL context into a verdict, a message for
 * the user and a line for the log. The verdict is tested on results put together by hand, so a row
 * can describe a context this display does not offer, and the version parser is fed plain strings.
 * Each data function fills the table that its namesake test then fetches row by row. The last test
 * makes real contexts instead: it probes first, then opens a context of its own and compares the
 * two.
 */
#include "GlSupport.h"

#include "scene/GraphicsSupport.h"

#include <QFile>
#include <QOpenGLContext>
#include <QTemporaryDir>

#include <GL/gl.h>

// Lets a whole GraphicsSupport be a column of a test table, since addColumn and QFETCH go through
// Qt's meta-type system. The macro has to stand outside any namespace and ahead of the first
// addColumn naming the type.
Q_DECLARE_METATYPE(GraphicsSupport)

// What the start-up probe finds and what it tells the user and the log. The
// shapes of machines without OpenGL 2 are given as found values; the probe
// itself runs on this display, which offers OpenGL 4.5, and under an
// OpenGL 1.1 context in tst_gl11_fallback.
class GraphicsSupportTest : public QObject
{
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void parseVersion_data();
    void parseVersion();
    void probeOnThisDisplay();
};

namespace {

// Builds a probe result by hand. Without a context, version and renderer stay as the default
// constructor leaves them, and decision() then does not look for them in the log line.
GraphicsSupport found(bool context, int major, int minor, bool shaders, bool fbos,
                      bool es = false)
{
    GraphicsSupport g;
    g.contextMade = context;
    g.openGLES = es;
    g.major = major;
    g.minor = minor;
    g.shaderPrograms = shaders;
    g.framebufferObjects = fbos;
    if (context) {
        g.version = QStringLiteral("%1%2.%3 Vendor 9.9")
                            .arg(es ? "OpenGL ES " : "")
                            .arg(major)
                            .arg(minor);
        g.renderer = QStringLiteral("Test Renderer");
    }
    return g;
}

// The expected message is Prefix, reason and Suffix joined and compared word for word. The spaces
// between them belong to these two constants, so a reason in the table starts and ends without
// one.
const QString Prefix = QStringLiteral("This computer's graphics cannot draw the scene: ");
const QString Suffix = QStringLiteral(" The screen saver shows a black screen instead.");
// Drawn by the saver, but not in the dialog's widget.
const QString NoPreview = QStringLiteral(
        "This computer's graphics cannot show the scene here: its OpenGL 2.1 has no framebuffer "
        "objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview "
        "needs. The screen saver draws the scene without them, more slowly.");

} // namespace

void GraphicsSupportTest::decision_data()
{
    QTest::addColumn<GraphicsSupport>("graphics");
    // Why the saver blanks the screen; empty: it draws the scene.
    QTest::addColumn<QString>("reason");

    QTest::newRow("no context") << found(false, 0, 0, false, false)
                                << "it offers no OpenGL, the scene needs OpenGL 2.0.";
    // Microsoft's own OpenGL: the toolkit may still see the shader and
    // framebuffer extensions, but not their entry points.
    QTest::newRow("1.1 with extensions") << found(true, 1, 1, true, true)
                                         << "it offers OpenGL 1.1, the scene needs 2.0.";
    // Shader programs are missing here too, yet the expected reason names the version: that is
    // judged first.
    QTest::newRow("1.5") << found(true, 1, 5, false, true)
                         << "it offers OpenGL 1.5, the scene needs 2.0.";
    // The number is above 2.0 and both features are present, so the refusal rests on the context
    // being OpenGL ES alone.
    QTest::newRow("ES 3.2") << found(true, 3, 2, true, true, true)
                            << "it offers OpenGL ES 3.2, the scene needs desktop OpenGL 2.0.";
    QTest::newRow("2.1 without shader programs")
            << found(true, 2, 1, false, true)
            << "its OpenGL 2.1 has no shader programs, which the scene needs.";
    // Drawn straight into the saver's windows, but not in the dialog.
    QTest::newRow("2.1 without framebuffer objects") << found(true, 2, 1, true, false) << QString();
    // With both missing, the shader programs give the reason: lacking them blanks the saver, while
    // lacking framebuffer objects costs only the preview.
    QTest::newRow("2.1 without shader programs or framebuffer objects")
            << found(true, 2, 1, false, false)
            << "its OpenGL 2.1 has no shader programs, which the scene needs.";
    QTest::newRow("2.0, everything") << found(true, 2, 0, true, true) << QString();
    QTest::newRow("4.5, everything") << found(true, 4, 5, true, true) << QString();
    // Guards against comparing versions as text, where "10.0" would sort before "2.0".
    QTest::newRow("10.0, everything") << found(true, 10, 0, true, true) << QString();
}

void GraphicsSupportTest::decision()
{
    QFETCH(GraphicsSupport, graphics);
    QFETCH(QString, reason);

    const bool drawn = reason.isEmpty();
    // Three outcomes follow from the two flags. For 2.1 without framebuffer objects, drawn is true
    // and inWidget false, so NoPreview is expected; with both true the message is empty.
    const bool inWidget = drawn && graphics.framebufferObjects;
    QCOMPARE(graphics.canDrawScene(), drawn);
    QCOMPARE(graphics.canDrawSceneInWidget(), inWidget);
    QCOMPARE(graphics.message(),
             inWidget ? QString() : drawn ? NoPreview : Prefix + reason + Suffix);

    // One line for the log, with what a supporter needs to know.
    const QString line = graphics.logLine();
    // Together the two conditions mean that the only newline is the last character.
    QVERIFY2(line.endsWith('\n') && line.count('\n') == 1, qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("OpenGL 2.0")), qPrintable(line));
    if (graphics.contextMade) {
        QVERIFY2(line.contains(graphics.version) && line.contains(graphics.renderer),
                 qPrintable(line));
        // The space closing the pattern makes the minor number match whole: "OpenGL 1.1 " does not
        // accept a line starting "OpenGL 1.10 ".
        QVERIFY2(line.startsWith(QStringLiteral("OpenGL %1%2.%3 ")
                                         .arg(graphics.openGLES ? "ES " : "")
                                         .arg(graphics.major)
                                         .arg(graphics.minor)),
                 qPrintable(line));
    } else {
        QVERIFY2(line.startsWith(QStringLiteral("No OpenGL context could be made")),
                 qPrintable(line));
    }
    QCOMPARE(line.contains(QStringLiteral("blanked in black")), !drawn);
    QCOMPARE(line.contains(QStringLiteral("drawn straight into its windows")), drawn && !inWidget);
    QVERIFY2(line.contains(QStringLiteral("framebuffer objects (OpenGL 3.0")), qPrintable(line));
}

void GraphicsSupportTest::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");

    QTest::newRow("Mesa compatibility")
            << "4.5 (Compatibility Profile) Mesa 22.3.6" << true << 4 << 5;
    QTest::newRow("Microsoft's own") << "1.1.0" << true << 1 << 1;
    // Only the first two numbers count: 2.1.8545 gives 2 and 1, and the build number is dropped.
    QTest::newRow("vendor build number") << "2.1.8545 Release" << true << 2 << 1;
    QTest::newRow("ES") << "OpenGL ES 3.2 Mesa 22.3.6" << true << 3 << 2;
    // The minor is read as a whole number, giving 10 and not 1.
    QTest::newRow("two-digit minor") << "3.10 Something" << true << 3 << 10;
    QTest::newRow("empty") << "" << false << -1 << -1;
    QTest::newRow("no number") << "unknown" << false << -1 << -1;
    // The major must not be stored before a minor is found: the 4 is there to read, but both
    // outputs are expected to stay -1.
    QTest::newRow("major alone") << "4 Vendor" << false << -1 << -1;
}

void GraphicsSupportTest::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(int, major);
    QFETCH(int, minor);

    // No row expects -1 from a successful parse, so a -1 afterwards shows that a failed parse left
    // the output untouched.
    int gotMajor = -1, gotMinor = -1;
    QCOMPARE(GraphicsSupport::parseVersion(text, &gotMajor, &gotMinor), parsed);
    QCOMPARE(gotMajor, major);
    QCOMPARE(gotMinor, minor);
}

void GraphicsSupportTest::probeOnThisDisplay()
{
    // Has to run before the test makes its own context below, or the check that nothing is current
    // would say nothing about the probe.
    const GraphicsSupport graphics = GraphicsSupport::probe();
    qInfo("%s", qPrintable(graphics.logLine().trimmed()));
    QVERIFY(graphics.contextMade);
    QVERIFY(graphics.canDrawSceneInWidget());
    QVERIFY(graphics.message().isEmpty());
    // The probe leaves nothing current for the widgets that follow.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);

    // It reports what a context of the default format really offers.
    GlContext gl;
    QVERIFY(gl.isValid());
    const QString version = QString::fromLatin1(
            reinterpret_cast<const char *>(glGetString(GL_VERSION)));
    // The probe's text is expected with its whitespace trimmed and collapsed, so the raw string
    // goes through simplified() before the two are compared.
    QCOMPARE(graphics.version, version.simplified());
    int major = 0, minor = 0;
    QVERIFY(GraphicsSupport::parseVersion(version, &major, &minor));
    QCOMPARE(graphics.major, major);
    QCOMPARE(graphics.minor, minor);
    QVERIFY(!graphics.renderer.isEmpty());
}

QTEST_MAIN(GraphicsSupportTest)
#include "tst_graphicssupport.moc"
