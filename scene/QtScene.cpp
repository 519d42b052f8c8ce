#include "scene/QtScene.h"

#include "geometry/QvGeometryGrid.h"
#include "geometry/QvGeometryRivo.h"
#include "geometry/QvGeometrySquare.h"
#include "model/QvLattice.h"
#include "scene/FramePasses.h"
#include "scene/GraphicsSupport.h"
#include "scene/floor/QtFloor.h"
#include "scene/QtOpenGLCubeMap.h"
#include "scene/QvMaterial.h"
#include "scene/QvSceneClock.h"
#include "scene/Resources.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QRandomGenerator>
#include <QTime>
#include <QtMath>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
const char *const CubeMapResource = ":/cubemap/cubemap.png";
const char *const VertexShaderResource = ":/shader/vertex.glsl";
const char *const FragmentShaderResource = ":/shader/fragment.glsl";

const double GridLift = 0.001;  // keeps the grid lines above the floor's depth
const double FloorScale = QtFloor::Side; // unit square -> the 10 x 10 floor
} // namespace

QtScene::QtScene(const SceneSettings &settings) : m_settings(settings)
{
    initRivolineResources();

    // Scenes made in the same millisecond share a sequence; that is fine.
    m_random.reset(new QRandomGenerator(quint32(QTime::currentTime().msecsSinceStartOfDay())));
    m_cubeMap.reset(new QtOpenGLCubeMap(QString::fromLatin1(CubeMapResource)));
    m_clock.reset(new QElapsedTimer);
    m_sceneClock.reset(new QvSceneClock);
    m_material.reset(new QvMaterial);
    m_grid.reset(new QvGeometryGrid);
    m_square.reset(new QvGeometrySquare);
    m_pathGeometry.reset(new QvGeometryRivo);
    m_lattice.reset(new QvLattice);
    m_floor.reset(new QtFloor(m_square.data(), m_cubeMap.data(), m_material.data()));
}

QtScene::~QtScene()
{
    // The floor uses the square, the cube map and the material, and the
    // walkers hold cells of the lattice: users go first.
    m_floor.reset();
    m_pathGeometry.reset();
    m_square.reset();
    m_grid.reset();
    m_paths.clear();
    m_program.reset();
    m_random.reset();
    m_clock.reset();
    m_sceneClock.reset();
    m_cubeMap.reset();
    m_material.reset();
    m_lattice.reset();
}

void QtScene::setCount(int count)
{
    m_settings.count = count;
    buildPaths();
}

void QtScene::writeLog(const QString &text)
{
    // An owner that gave no place still hears of it.
    if (m_logSink)
        m_logSink(text);
    else
        qWarning("%s", qPrintable(text));
}

void QtScene::updateRibbons()
{
    // The walkers move every other tick or so; only then are the ribbons
    // built and uploaded again. Every step and reset counts as a change of
    // its walker, so the sum of the counts moves whenever any route does.
    quint64 changes = 0;
    for (const QSharedPointer<QvPath> &path : qAsConst(m_paths))
        changes += path->changes();
    if (m_ribbonsBuilt && changes == m_ribbonChanges)
        return;
    m_pathGeometry->build(m_paths);
    m_ribbonChanges = changes;
    m_ribbonsBuilt = true;
}

void QtScene::buildPaths()
{
    m_ribbonsBuilt = false;
    m_paths = QvPathList();
    m_lattice->releaseAll();
    // Each walker needs a free start cell; a count beyond the lattice (only
    // possible from a hand-edited settings file) gets as many as fit.
    const int capacity = m_lattice->cellCount();
    for (int i = 0; i < m_settings.count && i < capacity; ++i)
        m_paths.append(QSharedPointer<QvPath>::create(m_lattice.data(), m_random.data()));
}

double QtScene::sceneClockTime() const
{
    return m_sceneClock->time();
}

QString QtScene::embeddedShaderPath(bool fragment)
{
    return QString::fromLatin1(fragment ? FragmentShaderResource : VertexShaderResource);
}

double QtScene::frameTime()
{
    // The scene's own clock advances once a frame, whoever gives the time:
    // reading it (sceneClockTime, perhaps from the clock source itself)
    // must not count as an interval of its own.
    m_sceneClock->advance(double(m_clock->elapsed()));
    return m_clockSource ? m_clockSource() : sceneClockTime();
}

QString QtScene::shaderPath(bool fragment) const
{
    return m_shaderSource ? m_shaderSource(fragment) : embeddedShaderPath(fragment);
}

void QtScene::initialize(int width, int height)
{
    initializeOpenGLFunctions();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POLYGON_SMOOTH);

    ::glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    ::glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 90.0f);
    // Given while the model-view matrix is still the identity, so the light
    // stays fixed relative to the eye and does not turn with the scene.
    const GLfloat lightPosition[] = { 10.0f, 10.0f, 10.0f, 1.0f };
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
    ::glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

    buildPaths();
    m_cubeMap->upload();
    m_grid->initialize();
    m_square->initialize();
    m_pathGeometry->initialize();
    m_ribbonsBuilt = false;
    setupProjection(width, height);
    createProgram();
    m_floor->initialize(m_program.data());

    m_clock->start();
}

void QtScene::resize(int width, int height)
{
    glViewport(0, 0, width, height);
    setupProjection(width, height);
}

void QtScene::setupProjection(int width, int height)
{
    m_view = QvSceneView(QSize(width, height));
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadMatrixf(m_view.projection().constData());
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadMatrixf(m_view.base().constData());
}

void QtScene::createProgram()
{
    m_program.reset(new QOpenGLShaderProgram);
    // An OpenGL 1.x context can leave the toolkit's shader-program
    // functions null, and create() would call through one. The floor then
    // stays with the fixed-function pipeline.
    if (!GraphicsSupport::shaderProgramsUsable(QOpenGLContext::currentContext())) {
        writeLog(QStringLiteral("This OpenGL context offers no shader programs: the floor is "
                                "drawn without its shader.\n"));
        return;
    }
    const bool built = m_program->create()
            && m_program->addShaderFromSourceFile(QOpenGLShader::Vertex, shaderPath(false))
            && m_program->addShaderFromSourceFile(QOpenGLShader::Fragment, shaderPath(true))
            && m_program->link();
    if (!built)
        writeLog(m_program->log());
}

void QtScene::clear()
{
    RIVOLINE_PASS("toolkit: current, its clear before the paint");
    // A widget clears before a paint event, but not when a frame is rendered
    // on request (grabFramebuffer), and a saver window (QtMain) never does;
    // without a clear the depth test would reject the whole new frame there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RIVOLINE_PASS("clear in paintGL");
}

QRect QtScene::boxOnScreen(const std::vector<QPointF> &outline, double turnDegrees) const
{
    // Up to the ribbons' tops. Smoothed lines and multisampled edges reach
    // a pixel or so beyond the geometry, and the box is worked out in
    // single precision.
    return m_view.boxOnScreen(outline, std::max(QvGeometryRivo::TopY, GridLift), turnDegrees, 4);
}

namespace {
std::vector<QPointF> floorSquare()
{
    const double half = QtFloor::Side / 2;
    return { { -half, -half }, { half, -half }, { half, half }, { -half, half } };
}
} // namespace

QRect QtScene::drawnArea() const
{
    return boxOnScreen(floorSquare(), m_settings.rotate ? TurnDegreesPerMs * m_time : 0.0);
}

QRect QtScene::reachableArea() const
{
    if (!m_settings.rotate)
        return boxOnScreen(floorSquare(), 0.0);
    // A polygon around the circle the square's corners sweep.
    const int corners = 64;
    const double r = QtFloor::Side / 2 * std::sqrt(2.0) / std::cos(M_PI / corners);
    std::vector<QPointF> circle;
    for (int i = 0; i < corners; ++i)
        circle.emplace_back(r * std::cos(2 * M_PI * i / corners), r * std::sin(2 * M_PI * i / corners));
    return boxOnScreen(circle, 0.0);
}

void QtScene::paint()
{
    m_time = frameTime();
    const double turnRate = m_settings.rotate ? TurnDegreesPerMs : 0.0;
    const double turn = turnRate * m_time;

    // The floor's share of its next picture is shaded first, into a
    // framebuffer of its own. Changing framebuffers ends a pass of the
    // renderer: shaded between the clear and the drawing, the band would
    // leave the clear in a pass of its own, over the whole framebuffer, where
    // a renderer that bins by tiles (llvmpipe) clears each tile right before
    // drawing into it.
    m_floor->shadeAhead(m_time, m_settings.plasma, turnRate, m_view);
    clear();
    m_floor->draw(m_time, m_settings.plasma, turnRate, m_view);
    ::glMatrixMode(GL_MODELVIEW);
    ::glPushMatrix();
    ::glLoadMatrixf(m_view.modelView(turn).constData());

    // Unlit grid and ribbons in their own colours.
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_NORMALIZE);
    const QColor &grid = m_settings.color;
    ::glColor4d(grid.redF(), grid.greenF(), grid.blueF(), grid.alphaF());
    ::glPushMatrix();
    ::glTranslated(0.0, GridLift, 0.0);
    ::glPushMatrix();
    ::glScaled(FloorScale, 1.0, FloorScale);
    m_grid->draw();
    ::glPopMatrix();
    ::glPopMatrix();
    RIVOLINE_PASS("grid");

    // The ribbons carry their colours per vertex; all of them go in one
    // draw, in list order. The current colour ends as the last walker's.
    if (!m_paths.isEmpty()) {
        const QColor c = m_paths.last()->color();
        ::glColor4d(c.redF(), c.greenF(), c.blueF(), c.alphaF());
        updateRibbons();
        m_pathGeometry->draw();
    }
    RIVOLINE_PASS_NO_GL("ribbons (uploaded when moved, drawn)");

    // Advance after drawing: a frame shows the routes as they were before it.
    if (m_time - m_lastStep > StepMs) {
        advancePaths(m_paths);
        m_lastStep = m_time;
    }

    ::glPopMatrix();
}
