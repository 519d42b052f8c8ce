#include "GlSupport.h"

#include "app/QtMain.h"
#include "scene/QtScene.h"

#include "model/QvCell.h"
#include "scene/QtOpenGLCubeMap.h"
#include "scene/QvMaterial.h"
#include "settings/LogFile.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <GL/gl.h>

#include <cmath>

namespace {

const QSize Small(160, 120);
const QSize Medium(400, 300); // large enough to see single ribbon segments
const double Tilt = 25.0 * M_PI / 180.0;

QMatrix4x4 glMatrix(GLenum which)
{
    GLfloat m[16];
    glGetFloatv(which, m);
    return QMatrix4x4(m).transposed(); // GL is column-major
}

QMatrix4x4 expectedProjection(double w, double h)
{
    QMatrix4x4 p;
    const float y = float(0.1 * h / w);
    p.frustum(-0.1f, 0.1f, -y, y, 0.1f, 1000000.0f);
    return p;
}

bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b, float epsilon = 1e-5f)
{
    for (int i = 0; i < 16; ++i) {
        const float x = a.constData()[i], y = b.constData()[i];
        if (std::fabs(x - y) > epsilon * qMax(1.0f, std::fabs(y)))
            return false;
    }
    return true;
}

// Eye-space model of the frame: the camera 11 units from the origin, the
// floor tilted 25 degrees about x (no turn).
QMatrix4x4 frameModelView(double turnDegrees = 0)
{
    QMatrix4x4 m;
    m.translate(0, 0, -11);
    m.rotate(25, 1, 0, 0);
    m.rotate(float(turnDegrees), 0, 1, 0);
    return m;
}

// Window pixel of a world point in a widget of the given size.
QPoint project(const QVector3D &world, const QSize &size, double turnDegrees = 0)
{
    const QVector4D clip = expectedProjection(size.width(), size.height())
            * frameModelView(turnDegrees) * QVector4D(world, 1);
    const float x = clip.x() / clip.w(), y = clip.y() / clip.w();
    return QPoint(int((x + 1) / 2 * size.width()), int((1 - y) / 2 * size.height()));
}

// Notes whether the widget was visible whenever a frame read the clock.
class VisibilityRivo : public TestRivo
{
public:
    VisibilityRivo()
    {
        scene()->setClockSource([this] {
            ++(isVisible() ? visibleFrames : hiddenFrames);
            return fakeTime;
        });
    }

    int hiddenFrames = 0;
    int visibleFrames = 0;
};

QVector3D faceColour(const QImage faces[6], const QVector3D &d)
{
    return sampleCube(faces, d);
}

} // namespace

class SceneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fixedState();
    void projection_data();
    void projection();
    void zeroSizeKeepsProjectionFinite();
    void materials_data();
    void materials();
    void floorMatchesLightingModel();
    void gridInColourSetting();
    void ribbonsFadeTowardsFloor();
    void advanceEveryThirdTick();
    void framesRepeatWithoutPlasma();
    void plasmaMovesWithTime();
    void rotateTurnsScene();
    void shaderFailureWritesLog();
    void goodBuildWritesNoLog();
    void destructionIsQuiet();
    void firstDisplayedFrameIsWhole();
    void saverWindowShowsTheSceneWhole();
    void readingTheClockAdvancesNothing();
    void widgetRestsWhileUnexposed();

private:
    TestRivo *showScene(const QSize &size = Small);

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<TestRivo> m_rivo;
    QImage m_faces[6]; // +X, -X, +Y, -Y, +Z, -Z
};

void SceneTest::initTestCase()
{
    QtOpenGLCubeMap cube(":/cubemap/cubemap.png");
    m_faces[0] = cube.face(QtOpenGLCubeMap::Right);
    m_faces[1] = cube.face(QtOpenGLCubeMap::Left);
    m_faces[2] = cube.face(QtOpenGLCubeMap::Top);
    m_faces[3] = cube.face(QtOpenGLCubeMap::Bottom);
    m_faces[4] = cube.face(QtOpenGLCubeMap::Front);
    m_faces[5] = cube.face(QtOpenGLCubeMap::Back);
    QCOMPARE(m_faces[0].size(), QSize(188, 188));
}

void SceneTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void SceneTest::cleanup()
{
    m_rivo.reset();
}

TestRivo *SceneTest::showScene(const QSize &size)
{
    m_rivo.reset(new TestRivo);
    // Its log, should the shader fail, goes beside its settings here.
    m_rivo->setLogSink([logFile = LogFile(SettingsPlaces(m_dir->filePath("Rivoline.ini"), QString()))](const QString &text) {
        logFile.write(text);
    });
    m_rivo->resize(size);
    m_rivo->show();
    if (!QTest::qWaitForWindowExposed(m_rivo.data()))
        return nullptr;
    m_rivo->frameAt(0);
    return m_rivo.data();
}

void SceneTest::fixedState()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    rivo->makeCurrent();

    for (GLenum cap : { GL_BLEND, GL_DEPTH_TEST, GL_LIGHT0, GL_LINE_SMOOTH, GL_MULTISAMPLE,
                        GL_POLYGON_SMOOTH, GL_COLOR_MATERIAL })
        QVERIFY2(glIsEnabled(cap), qPrintable(QString::number(cap, 16)));
    // What a frame leaves behind.
    QVERIFY(!glIsEnabled(GL_LIGHTING));
    QVERIFY(!glIsEnabled(GL_NORMALIZE));
    GLint value = -1;
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    QCOMPARE(value, GLint(GL_SRC_ALPHA));
    glGetIntegerv(GL_BLEND_DST_RGB, &value);
    QCOMPARE(value, GLint(GL_ONE_MINUS_SRC_ALPHA));
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    QCOMPARE(value, GLint(GL_LESS));
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &value);
    QCOMPARE(value, 1);
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    QCOMPARE(value, 0);

    // The light was placed while the model-view was the identity: fixed in
    // eye space at (10, 10, 10).
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    QCOMPARE(QVector4D(light[0], light[1], light[2], light[3]), QVector4D(10, 10, 10, 1));
    GLfloat cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    QCOMPARE(cutoff, 90.0f);

    QVERIFY(rivo->scene()->program()->isLinked());
    QCOMPARE(rivo->scene()->paths().size(), 5);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void SceneTest::projection_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape 800x600") << QSize(800, 600);
    QTest::newRow("portrait 600x800") << QSize(600, 800);
    QTest::newRow("small") << Small;
}

void SceneTest::projection()
{
    QFETCH(QSize, size);
    TestRivo *rivo = showScene(size);
    QVERIFY(rivo);
    rivo->setPlasma(false);
    QCOMPARE(rivo->size(), size);
    rivo->makeCurrent();

    const QMatrix4x4 projection = glMatrix(GL_PROJECTION_MATRIX);
    QVERIFY(fuzzyEqual(projection, expectedProjection(size.width(), size.height())));
    if (size == QSize(800, 600)) // top = 0.075: 2n / (t - b) = 0.2 / 0.15
        QVERIFY(qFuzzyCompare(projection(1, 1), 0.2f / 0.15f));
    // After a frame the model-view is back at the bare camera translation.
    QMatrix4x4 translation;
    translation.translate(0, 0, -11);
    QVERIFY(fuzzyEqual(glMatrix(GL_MODELVIEW_MATRIX), translation));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    QCOMPARE(mode, GLint(GL_MODELVIEW));
}

void SceneTest::zeroSizeKeepsProjectionFinite()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    for (const QSize &size : { QSize(0, 100), QSize(100, 0), QSize(0, 0) }) {
        rivo->resize(size);
        QTest::qWait(50);
        rivo->makeCurrent();
        rivo->resizeGL(size.width(), size.height());
        const QMatrix4x4 p = glMatrix(GL_PROJECTION_MATRIX);
        for (int i = 0; i < 16; ++i)
            QVERIFY(std::isfinite(p.constData()[i]));
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    }
}

void SceneTest::materials_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector4D>("ambient");
    QTest::addColumn<QVector4D>("diffuse");
    QTest::addColumn<QVector4D>("specular");
    QTest::addColumn<float>("shininess");

    QTest::newRow("polished silver") << 10 << QVector4D(0.23125f, 0.23125f, 0.23125f, 1)
                                     << QVector4D(0.2775f, 0.2775f, 0.2775f, 1)
                                     << QVector4D(0.773911f, 0.773911f, 0.773911f, 1) << 89.6f;
    QTest::newRow("brass") << 0 << QVector4D(0.329412f, 0.223529f, 0.027451f, 1)
                           << QVector4D(0.780392f, 0.568627f, 0.113725f, 1)
                           << QVector4D(0.992157f, 0.941176f, 0.807843f, 1) << 27.8974f;
    QTest::newRow("pearl") << 14 << QVector4D(0.25f, 0.20725f, 0.20725f, 0.922f)
                           << QVector4D(1, 0.829f, 0.829f, 0.922f)
                           << QVector4D(0.296648f, 0.296648f, 0.296648f, 0.922f) << 11.264f;
    QTest::newRow("GL default") << 29 << QVector4D(0.2f, 0.2f, 0.2f, 1)
                                << QVector4D(0.8f, 0.8f, 0.8f, 1) << QVector4D(0, 0, 0, 1) << 0.0f;
    const QVector4D blueAmbient(0.01175f, 0.01175f, 0.1745f, 0.55f);
    const QVector4D blueDiffuse(0.04136f, 0.04136f, 0.61424f, 0.55f);
    const QVector4D blueSpecular(0.626959f, 0.626959f, 0.727811f, 0.55f);
    QTest::newRow("30 falls back") << 30 << blueAmbient << blueDiffuse << blueSpecular << 76.8f;
    QTest::newRow("-1 falls back") << -1 << blueAmbient << blueDiffuse << blueSpecular << 76.8f;
    QTest::newRow("int min falls back") << std::numeric_limits<int>::min() << blueAmbient
                                        << blueDiffuse << blueSpecular << 76.8f;
}

void SceneTest::materials()
{
    QFETCH(int, index);
    QFETCH(QVector4D, ambient);
    QFETCH(QVector4D, diffuse);
    QFETCH(QVector4D, specular);
    QFETCH(float, shininess);

    GlContext gl;
    QVERIFY(gl.isValid());
    glMaterialfv(GL_BACK, GL_AMBIENT, std::array<GLfloat, 4>{ 0.5f, 0.5f, 0.5f, 0.5f }.data());
    QvMaterial().apply(index);

    auto read = [](GLenum face, GLenum name) {
        GLfloat v[4] = { -1, -1, -1, -1 };
        glGetMaterialfv(face, name, v);
        return QVector4D(v[0], v[1], v[2], v[3]);
    };
    // Exact: the stored values are the nearest floats of the table's decimals.
    QCOMPARE(read(GL_FRONT, GL_AMBIENT), ambient);
    QCOMPARE(read(GL_FRONT, GL_DIFFUSE), diffuse);
    QCOMPARE(read(GL_FRONT, GL_SPECULAR), specular);
    GLfloat shine = -1;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    QCOMPARE(shine, shininess);
    QCOMPARE(read(GL_BACK, GL_AMBIENT), QVector4D(0.5f, 0.5f, 0.5f, 0.5f)); // front only
}

void SceneTest::floorMatchesLightingModel()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setColor(QColor(0, 0, 0, 0)); // an invisible grid
    rivo->setCount(0);
    const QImage image = rivo->frameAt(0).convertToFormat(QImage::Format_ARGB32);
    const QSize size = image.size();
    QCOMPARE(size, Small);

    const QVector3D n(0, float(std::cos(Tilt)), float(std::sin(Tilt))); // eye-space floor normal
    const QVector3D origin(0, 0, -11);
    const float top = float(0.1 * size.height() / size.width());
    const QVector3D lightPos(10, 10, 10);
    const float ambient = 0.23125f, diffuse = 0.2775f, specular = 0.773911f;

    int compared = 0;
    for (int py = 2; py < size.height(); py += 7) {
        for (int px = 2; px < size.width(); px += 7) {
            // The floor point seen through this pixel's centre, in eye space.
            const float ndcX = (px + 0.5f) / size.width() * 2 - 1;
            const float ndcY = 1 - (py + 0.5f) / size.height() * 2;
            const QVector3D ray(ndcX * 0.1f, ndcY * top, -0.1f);
            const float t = QVector3D::dotProduct(n, origin) / QVector3D::dotProduct(n, ray);
            if (t <= 0)
                continue;
            const QVector3D v = ray * t;
            const QVector3D world = frameModelView().inverted().map(v);
            if (std::fabs(world.x()) > 4.9f || std::fabs(world.z()) > 4.9f)
                continue; // off the floor or too near its antialiased edge

            const QVector3D L = (lightPos - v).normalized();
            const QVector3D E = (-v).normalized();
            const QVector3D R = -(L - 2 * QVector3D::dotProduct(n, L) * n).normalized();
            const float d = qBound(0.0f, diffuse * qMax(QVector3D::dotProduct(n, L), 0.0f), 1.0f);
            const float s = qBound(0.0f,
                                   specular * std::pow(qMax(QVector3D::dotProduct(R, E), 0.0f),
                                                       0.3f * 89.6f),
                                   1.0f);
            const float light = ambient + d + s;

            // Compare only where the picture is smooth around the lookup,
            // so a tiny difference in direction cannot change the texel.
            const QVector3D env = faceColour(m_faces, R);
            bool smooth = true;
            for (const QVector3D &jitter : { QVector3D(0.004f, 0, 0), QVector3D(0, 0.004f, 0),
                                             QVector3D(0, 0, 0.004f) }) {
                const QVector3D nearby = faceColour(m_faces, R + jitter);
                smooth = smooth && (nearby - env).length() * light < 1.0f / 255;
            }
            if (!smooth)
                continue;

            const QVector3D expected = env * light;
            const QRgb pixel = image.pixel(px, py);
            const QRgb want = qRgb(qBound(0, qRound(expected.x() * 255), 255),
                                   qBound(0, qRound(expected.y() * 255), 255),
                                   qBound(0, qRound(expected.z() * 255), 255));
            QVERIFY2(channelDistance(pixel, want) <= 3,
                     qPrintable(QString("pixel %1,%2 is %3, expected %4")
                                        .arg(px)
                                        .arg(py)
                                        .arg(pixel, 8, 16)
                                        .arg(want, 8, 16)));
            QCOMPARE(qAlpha(pixel), 255);
            ++compared;
        }
    }
    QVERIFY2(compared >= 20, qPrintable(QString("only %1 pixels compared").arg(compared)));

    // Above the floor there is only the clear colour, transparent black.
    QCOMPARE(image.pixel(size.width() / 2, 1) & RGB_MASK, 0u);
}

void SceneTest::gridInColourSetting()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setCount(0);
    auto magentaPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 120;
            }
        return count;
    };

    rivo->setColor(QColor(255, 0, 255));
    const int opaque = magentaPixels(rivo->frameAt(0));
    rivo->setColor(QColor(255, 0, 255, 0));
    const int transparent = magentaPixels(rivo->frameAt(0));
    QVERIFY2(opaque > 300, qPrintable(QString::number(opaque)));
    QCOMPARE(transparent, 0);

    // The default translucent green shows as a green tint over the floor.
    rivo->setColor(QColor(0, 255, 0, 50));
    const QImage tinted = rivo->frameAt(0);
    rivo->setColor(QColor(0, 255, 0, 0));
    const QImage bare = rivo->frameAt(0);
    int greener = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            greener += qGreen(tinted.pixel(x, y)) > qGreen(bare.pixel(x, y)) + 10;
    QVERIFY(greener > 100);
}

void SceneTest::ribbonsFadeTowardsFloor()
{
    TestRivo *rivo = showScene(Medium);
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setColor(QColor(0, 0, 0, 0));
    // A seed whose walker stands out from the dark green floor.
    quint32 seed = 1;
    for (;; ++seed) {
        rivo->setCountSeeded(1, seed);
        const QColor c = rivo->scene()->paths().first()->color();
        if (c.red() + c.blue() > 300)
            break;
    }
    rivo->setCountSeeded(1, seed);
    for (int i = 0; i <= 12; ++i)
        rivo->frameAt(60.0 * i);
    const QImage with = rivo->frameAt(720).convertToFormat(QImage::Format_ARGB32);
    const QColor colour = rivo->scene()->paths().first()->color();
    QCOMPARE(rivo->scene()->paths().first()->route().size(), size_t(13));
    rivo->setCount(0);
    const QImage without = rivo->frameAt(720).convertToFormat(QImage::Format_ARGB32);

    // How far each ribbon pixel moved from the bare floor towards the
    // walker's colour: the blend's alpha.
    auto alphaAt = [&](int x, int y) {
        const QRgb w = with.pixel(x, y), o = without.pixel(x, y);
        const QVector3D moved(qRed(w) - qRed(o), qGreen(w) - qGreen(o), qBlue(w) - qBlue(o));
        const QVector3D full(colour.red() - qRed(o), colour.green() - qGreen(o),
                             colour.blue() - qBlue(o));
        return QVector3D::dotProduct(moved, full) / full.lengthSquared();
    };

    int columns = 0, fading = 0;
    float strongest = 0;
    for (int x = 0; x < with.width(); ++x) {
        QList<int> rows;
        for (int y = 0; y < with.height(); ++y)
            if (channelDistance(with.pixel(x, y), without.pixel(x, y)) > 4)
                rows << y;
        if (rows.size() < 5)
            continue;
        ++columns;
        const float top = alphaAt(x, rows.at(1));
        const float bottom = alphaAt(x, rows.at(rows.size() - 2));
        strongest = qMax(strongest, top);
        fading += top > bottom + 0.1f;
    }
    QVERIFY2(columns >= 5, qPrintable(QString::number(columns)));
    QVERIFY2(fading * 10 >= columns * 7, qPrintable(QString("%1 of %2").arg(fading).arg(columns)));
    // The top edge carries the walker's alpha, 200/255 (two layers where the
    // ribbon folds over itself).
    QVERIFY2(strongest > 0.6f && strongest < 1.0f, qPrintable(QString::number(strongest)));
}

void SceneTest::advanceEveryThirdTick()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setCount(1);
    // Frames 25 ms apart: only a gap of more than 50 ms advances.
    const struct
    {
        double time;
        size_t length;
    } frames[] = { { 0, 1 },   { 25, 1 },  { 50, 1 },  { 75, 2 },  { 100, 2 },
                   { 125, 2 }, { 150, 3 }, { 175, 3 }, { 200, 3 }, { 225, 4 } };
    for (const auto &frame : frames) {
        rivo->frameAt(frame.time);
        QCOMPARE(rivo->scene()->time(), frame.time);
        QCOMPARE(rivo->scene()->paths().first()->route().size(), frame.length);
    }
}

void SceneTest::framesRepeatWithoutPlasma()
{
    TestRivo *rivo = showScene(Medium);
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->frameAt(5); // the first frame after a change may round differently
    const QImage first = rivo->frameAt(10);
    const QImage second = rivo->frameAt(40); // time moved, but no advance

    QCOMPARE(first, second);
    rivo->frameAt(120); // shows the routes as they were, then advances them
    QVERIFY(first != rivo->frameAt(120));
}

void SceneTest::plasmaMovesWithTime()
{
    TestRivo *rivo = showScene(QSize(400, 300));
    QVERIFY(rivo);
    rivo->setCount(0);
    rivo->setColor(QColor(0, 0, 0, 0));
    const QImage plasma0 = rivo->frameAt(0);
    const QImage plasmaLater = rivo->frameAt(20 * 60 * 1000);

    rivo->setPlasma(false);
    const QImage plain = rivo->frameAt(20 * 60 * 1000);

    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += channelDistance(plasma0.pixel(x, y), plasmaLater.pixel(x, y)) > 4;
    QVERIFY2(changed > 200, qPrintable(QString::number(changed)));
    QVERIFY(plasma0 != plain);
}

void SceneTest::rotateTurnsScene()
{
    TestRivo *rivo = showScene(Medium);
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setColor(QColor(0, 0, 0, 0));
    rivo->setCount(0);
    const QImage bare = rivo->frameAt(0);

    // A walker whose first step runs along x, away from the floor's centre,
    // so its one ribbon segment faces the camera and a half turn moves it.
    QVector3D top;
    QImage still;
    double time = 0;
    for (quint32 seed = 1; seed < 500 && still.isNull(); ++seed) {
        rivo->setCountSeeded(1, seed);
        time += 100;
        rivo->frameAt(time); // draws one cell, then steps
        const QvPath &walker = *rivo->scene()->paths().first();
        QCOMPARE(walker.route().size(), size_t(2));
        const QvCell *a = walker.route().front();
        const QvCell *b = walker.route().back();
        const QColor c = walker.color();
        if (a->z() != b->z() || qAbs(a->z()) < 2 || qAbs(a->x()) > 3 || c.red() + c.blue() < 250)
            continue;
        top = QVector3D(float(a->x() + b->x()) / 2, 0.2f, float(a->z() + b->z()) / 2);
        still = rivo->frameAt(time);
    }
    QVERIFY(!still.isNull());
    auto ribbonAt = [&](const QImage &image, double turn) {
        const QPoint p = project(top, Medium, turn);
        return channelDistance(image.pixel(p), bare.pixel(p)) > 12;
    };
    QVERIFY(ribbonAt(still, 0));
    QVERIFY(!ribbonAt(still, 180));

    // 5 degrees a second: half a turn at 36 s (the frame draws before it
    // advances the walker, so the segment is the same one).
    QVERIFY(time < 36000);
    rivo->setRotate(true);
    const QImage half = rivo->frameAt(36000);
    QVERIFY(ribbonAt(half, 180));
    QVERIFY(!ribbonAt(half, 0));
    // A whole turn at 72 s: back where it started.
    const QImage whole = rivo->frameAt(72000);
    QVERIFY(ribbonAt(whole, 0));
}

void SceneTest::shaderFailureWritesLog()
{
    const QString broken = m_dir->filePath("broken.glsl");
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("void main() { gl_FragColor = undefinedThing; }\n");
    }
    m_rivo.reset(new TestRivo);
    m_rivo->fragmentOverride = broken;
    const QString log = m_dir->filePath("Rivoline.log");
    // Its log, should the shader fail, goes beside its settings here.
    m_rivo->setLogSink([logFile = LogFile(SettingsPlaces(m_dir->filePath("Rivoline.ini"), QString()))](const QString &text) {
        logFile.write(text);
    });
    m_rivo->resize(Small);
    m_rivo->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_rivo.data()));
    const QImage frame = m_rivo->frameAt(0);

    QVERIFY(!m_rivo->scene()->program()->isLinked());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.isEmpty());
    QCOMPARE(text, m_rivo->scene()->program()->log().toUtf8()); // the compiler's words, nothing added
    QVERIFY(text.contains("undefinedThing"));

    // The frame still draws: a fixed-function floor and the grid.
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            lit += qAlpha(frame.pixel(x, y)) == 255;
    QVERIFY(lit > frame.width() * frame.height() / 5);
}

void SceneTest::goodBuildWritesNoLog()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    QVERIFY(rivo->scene()->program()->isLinked());
    QVERIFY(!QFile::exists(m_dir->filePath("Rivoline.log")));
}

namespace {
QStringList capturedWarnings;
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings << message;
}
} // namespace

void SceneTest::destructionIsQuiet()
{
    // Releasing the texture, program and buffers needs the widget's context;
    // without it the toolkit warns and leaks them.
    QVERIFY(showScene());
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    m_rivo.reset();
    qInstallMessageHandler(previous);
    QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join('\n')));
}

QTEST_MAIN(SceneTest)
// Showing a widget resizes it, and the toolkit renders a frame from inside
// the resize, before the widget is visible. That frame is never displayed
// (the exposure that follows renders again), so it is left cleared and costs
// nothing at start-up; what the window shows first is a whole frame.
void SceneTest::firstDisplayedFrameIsWhole()
{
    VisibilityRivo rivo;
    // Its log, should the shader fail, goes beside its settings here.
    rivo.setLogSink([logFile = LogFile(SettingsPlaces(m_dir->filePath("Rivoline.ini"), QString()))](const QString &text) {
        logFile.write(text);
    });
    rivo.setPlasma(false);
    rivo.setCount(0);
    rivo.setColor(QColor(255, 0, 255));
    QSignalSpy swapped(&rivo, &QOpenGLWidget::frameSwapped);
    rivo.resize(Medium);
    rivo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rivo));
    QTRY_VERIFY(swapped.count() >= 1);

    QCOMPARE(rivo.hiddenFrames, 0);
    QVERIFY(rivo.visibleFrames >= 1);

    // What the X server holds for the window is the whole frame (the clock
    // is the test's, so every frame is the same): the magenta grid.
    const QImage shown = rivo.screen()->grabWindow(rivo.winId()).toImage();
    const QImage whole = rivo.frameAt(0);
    QCOMPARE(shown.size(), whole.size());
    int grid = 0, differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            grid += qRed(p) > 100 && qBlue(p) > 100 && qGreen(p) < 60;
            differing += channelDistance(p, whole.pixel(x, y)) > 2;
        }
    QVERIFY2(grid > 300, qPrintable(QString::number(grid)));
    QCOMPARE(differing, 0);
}

void SceneTest::saverWindowShowsTheSceneWhole()
{
    // The saver window draws into a multisampled framebuffer of its own and
    // clears and resolves into itself only the part the scene draws in; it
    // must still show, pixel for pixel, what the widget shows of the same
    // scene. A hundred walkers grown for a while, turning, so that ribbons
    // stand near the floor's far edges.
    const quint32 seed = 11;
    const QColor grid(255, 0, 255, 255);
    double now = 0;
    QtMain window;
    QtScene *scene = window.scene();
    // Its log, should the shader fail, goes beside its settings here.
    scene->setLogSink([logFile = LogFile(SettingsPlaces(m_dir->filePath("Rivoline.ini"), QString()))](const QString &text) {
        logFile.write(text);
    });
    scene->setClockSource([&now] { return now; });
    scene->setPlasma(false);
    scene->setRotate(true);
    scene->setColor(grid);
    scene->setCount(100);
    // The window builds its walkers when its GL starts, from this seed.
    *scene->randomGenerator() = QRandomGenerator(seed);
    QSignalSpy swapped(&window, &QtMain::frameSwapped);
    // Beside the widget, which must not cover it on the screen.
    window.setGeometry(QRect(QPoint(Medium.width() + 100, 0), Medium));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    TestRivo *rivo = showScene(Medium);
    QVERIFY(rivo);
    rivo->setPlasma(false);
    rivo->setRotate(true);
    rivo->setColor(grid);
    rivo->setCountSeeded(100, seed);

    // Every new time advances the walkers once, in the first frame drawn
    // at it; frames after that show the same.
    const double steps = 60;
    for (int i = 1; i <= steps; ++i) {
        now = 100.0 * i;
        const int seen = swapped.count();
        QTRY_VERIFY(swapped.count() >= seen + 1);
        rivo->frameAt(now);
    }
    // 6 s, then turned to 45, 130 and 250 degrees.
    for (double time : { 6000.0, 26000.0, 50000.0 }) {
        now = time;
        const int seen = swapped.count();
        QTRY_VERIFY(swapped.count() >= seen + 2);
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        rivo->frameAt(time);
        const QImage whole = rivo->frameAt(time);
        QCOMPARE(shown.size(), whole.size());
        int lit = 0, differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                lit += channelDistance(whole.pixel(x, y), qRgb(0, 0, 0)) > 8;
                differing += channelDistance(shown.pixel(x, y), whole.pixel(x, y)) > 2;
            }
        QVERIFY2(lit > shown.width() * shown.height() / 10, qPrintable(QString::number(lit)));
        QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ at %2 ms")
                                                    .arg(differing).arg(time)));
    }
    QCOMPARE(window.scene()->paths().size(), rivo->scene()->paths().size());
    QCOMPARE(window.scene()->paths().first()->route().size(),
             rivo->scene()->paths().first()->route().size());
}

// The settings dialog's scene while its window is unmapped (as a window
// manager does with a minimised one): its frame timer stops, and starts
// again, with frames, once the window is exposed again.
void SceneTest::widgetRestsWhileUnexposed()
{
    TestRivo *rivo = showScene();
    QVERIFY(rivo);
    const auto frameTimers = [rivo] {
        int timers = 0;
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(rivo))
            timers += timer.interval == QtScene::TickMs;
        return timers;
    };
    QTRY_COMPARE(frameTimers(), 1);
    QWindow *window = rivo->window()->windowHandle();
    xcb_connection_t *c = QX11Info::connection();
    QVERIFY(window && c);

    xcb_unmap_window(c, xcb_window_t(window->winId()));
    xcb_flush(c);
    QTRY_VERIFY(!window->isExposed());
    QTRY_COMPARE(frameTimers(), 0);
    QVERIFY(rivo->isVisible()); // for the widget, nothing changed

    QSignalSpy swapped(rivo, &QOpenGLWidget::frameSwapped);
    xcb_map_window(c, xcb_window_t(window->winId()));
    xcb_flush(c);
    QTRY_VERIFY(window->isExposed());
    QCOMPARE(frameTimers(), 1);
    QTRY_VERIFY(swapped.count() >= 3);
}

#include "tst_scene.moc"

// The scene's own clock moves once a frame, however often its time is read:
// a second reading in one frame would count as a frame of its own and
// shorten what a stop of the process is counted as.
void SceneTest::readingTheClockAdvancesNothing()
{
    GlContext gl;
    QVERIFY(gl.isValid());
    QtScene scene(SceneSettings{ QColor(0, 255, 0, 50), 3, false, false });
    scene.setLogSink([](const QString &text) { QFAIL(qPrintable(text)); });
    scene.initialize(64, 48);
    scene.paint();
    const double first = scene.sceneClockTime();
    QCOMPARE(scene.time(), first);
    for (int i = 0; i < 3; ++i) {
        QThread::msleep(20);
        QCOMPARE(scene.sceneClockTime(), first);
    }
    scene.paint();
    QVERIFY(scene.time() > first);
    QCOMPARE(scene.sceneClockTime(), scene.time());
}
