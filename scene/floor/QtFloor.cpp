#include "scene/floor/QtFloor.h"

#include "geometry/QvGeometrySquare.h"
#include "scene/FramePasses.h"
#include "scene/QtOpenGLCubeMap.h"
#include "scene/QvMaterial.h"
#include "scene/floor/FloorGl.h"
#include "scene/floor/GlCapabilities.h"
#include "scene/floor/QtFloorLattice.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>
#include <QVector2D>

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

namespace {

const char *const PlainVertexSource = "void main() { gl_Position = ftransform(); }\n";

const char *const CopyFragmentSource =
        "uniform sampler2D uCache;\n"
        "uniform vec2 uPixel; // one pixel in texture coordinates\n"
        "void main() {\n"
        "    gl_FragColor = vec4(texture2D(uCache, gl_FragCoord.xy * uPixel).rgb, 1.0);\n"
        "}\n";

// The picture between two caches: what a frame shows while the floor moves
// from one picture of the plasma to the next.
const char *const BlendFragmentSource =
        "uniform sampler2D uFrom;\n"
        "uniform sampler2D uTo;\n"
        "uniform float uWeight; // of uTo\n"
        "uniform vec2 uPixel; // one pixel in texture coordinates\n"
        "void main() {\n"
        "    vec2 t = gl_FragCoord.xy * uPixel;\n"
        "    gl_FragColor = vec4(mix(texture2D(uFrom, t).rgb, texture2D(uTo, t).rgb, uWeight), 1.0);\n"
        "}\n";

// Times at which the start-up check compares the two programs: the camera
// at several points of its orbit and elevation.
const double CheckTimes[] = { 0.0, 1.1e6, 2.9e6, 4.7e6 };
const int CheckWidth = 128;
const int CheckHeight = 96;

QString shaderSource(QOpenGLShaderProgram *program, QOpenGLShader::ShaderType type)
{
    const QList<QOpenGLShader *> shaders = program->shaders();
    for (QOpenGLShader *shader : shaders)
        if (shader->shaderType() == type)
            return QString::fromLatin1(shader->sourceCode());
    return QString();
}

} // namespace

QtFloor::QtFloor(QvGeometrySquare *square, QtOpenGLCubeMap *cubeMap, const QvMaterial *material)
    : m_square(square), m_cubeMap(cubeMap), m_material(material)
{
}

QtFloor::~QtFloor()
{
    m_lattice.reset();
    if (m_setup == Setup::Direct || m_setup == Setup::Unprepared)
        return;
    glDeleteFramebuffers(Caches, m_cacheFramebuffer);
    glDeleteTextures(Caches, m_cacheTexture);
}

void QtFloor::initialize(QOpenGLShaderProgram *program)
{
    // A widget moved to another window can get a new context: whatever was
    // made in the old one went with it.
    m_copyProgram.reset();
    m_blendProgram.reset();
    m_lattice.reset();
    std::fill(std::begin(m_cacheTexture), std::end(m_cacheTexture), 0);
    std::fill(std::begin(m_cacheFramebuffer), std::end(m_cacheFramebuffer), 0);
    m_key.reset();
    m_allocated = QSize();

    initializeOpenGLFunctions();
    m_program = program;
    const bool programs =
            QOpenGLShaderProgram::hasOpenGLShaderPrograms(QOpenGLContext::currentContext());
    m_setup = programs && program && program->isLinked()
                    && QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()
            ? Setup::Unprepared
            : Setup::Direct;
}

void QtFloor::setCaching(bool on)
{
    m_caching = on;
    m_key.reset();
}

QtFloor::Path QtFloor::path() const
{
    if (!m_caching)
        return Path::Direct;
    switch (m_setup) {
    case Setup::Direct:
    case Setup::Failed:
        return Path::Direct;
    case Setup::Unprepared:
    case Setup::Cached:
        return Path::Cached;
    case Setup::CachedLattice:
        return Path::CachedLattice;
    }
    return Path::Direct;
}

void QtFloor::shadeAhead(double timeMs, bool plasma, double turnDegreesPerMs,
                         const QvSceneView &view)
{
    m_view = view;
    m_cachedAhead = shadeBand(timeMs, plasma, turnDegreesPerMs);
}

void QtFloor::draw(double timeMs, bool plasma, double turnDegreesPerMs, const QvSceneView &view)
{
    m_view = view;
    const bool cached = m_cachedAhead ? *m_cachedAhead
                                      : shadeBand(timeMs, plasma, turnDegreesPerMs);
    m_cachedAhead.reset();

    // What lies on the floor (the grid, lifted by a thousandth of a unit)
    // must win the depth test against it. That lift alone is smaller than
    // the floor's own change in depth across one pixel, and a multisampled
    // line's samples take the depth of the line's centre while the floor's
    // samples beside it come nearer: most of the grid would sink into the
    // floor. Pushing the floor back by its own depth slope keeps the lines
    // whole at any size and tilt; the floor's colours are not touched.
    glPolygonOffset(1.0f, 1.0f);
    const GlCapabilities offset(this, { GL_POLYGON_OFFSET_FILL }, true);
    const double turnDegrees = turnDegreesPerMs * timeMs;
    if (cached) {
        drawFromCache(turnDegrees);
        RIVOLINE_PASS("floor copied from the cache");
    } else {
        drawDirect(timeMs, plasma, turnDegrees);
        RIVOLINE_PASS("floor drawn directly");
    }
}

// Shades this frame's band of the next picture into its cache, making the
// caches first where needed, and leaves the framebuffer and viewport as
// they were. False where this frame draws the floor directly instead.
bool QtFloor::shadeBand(double timeMs, bool plasma, double turnDegreesPerMs)
{
    const bool rotate = turnDegreesPerMs != 0;
    if (path() == Path::Direct || m_view.isEmpty())
        return false;

    const CacheKey key{ m_view.size(), plasma, rotate };
    if (!m_key || *m_key != key) {
        // A new size or setting: this frame shows the floor the plain way,
        // which keeps the first frame as quick as it ever was; the caches
        // are made and shaded from the next frame on.
        m_key = key;
        m_size = key.size;
        m_stillShaded = false;
        m_schedule.invalidate();
        m_area = QvFloorArea();
        return false;
    }

    // The viewport is the view's whole size, as the frame left it.
    const QSize size = key.size;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (m_setup == Setup::Unprepared && !prepare()) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, 0, size.width(), size.height());
        return false;
    }
    if (size != m_allocated)
        allocateCaches(size);

    QOpenGLShaderProgram *shading =
            m_setup == Setup::CachedLattice ? m_lattice->program() : m_program;
    // While the floor turns, a picture is shown for up to the schedule's
    // age limit, some seconds: the caches hold the whole disc it sweeps.
    if (m_area.isEmpty())
        m_area = QvFloorArea(rotate ? QvFloorArea::Fill::Disc : QvFloorArea::Fill::Square, Side,
                             m_view, m_size);
    if (!plasma) {
        // Without the plasma the picture does not change: shade it once.
        if (!m_stillShaded) {
            shade(0, 0, 1, 1, timeMs, false, shading);
            m_stillShaded = true;
        }
        m_shown = { 0, 0, 1.0 };
        m_shownTime = timeMs;
    } else {
        const QvFloorSchedule::Plan plan = m_schedule.plan(timeMs);
        if (plan.restart) {
            // A whole shading, timed on its own: what the schedule cuts
            // into bands. The waits for GL to finish fall on a frame that
            // shades a whole cache anyway. The first band is left out of
            // the timing: it carries what GL does once, on the program's
            // first use in the caches' state (a driver compiles it then, a
            // software one as much as a GPU's), which would otherwise be
            // kept as the cost of every shading to come.
            shade(plan.target, 0, 1, plan.bands, plan.time, true, shading);
            glFinish();
            QElapsedTimer timer;
            timer.start();
            shade(plan.target, 1, plan.bands, plan.bands, plan.time, true, shading);
            glFinish();
            // Bands are equal shares of the pixels shaded.
            m_schedule.setShadingMs(timer.nsecsElapsed() / 1e6 * plan.bands / (plan.bands - 1));
        } else if (plan.firstBand < plan.endBand) {
            shade(plan.target, plan.firstBand, plan.endBand, plan.bands, plan.time, true, shading);
        }
        m_shown = { plan.from, plan.to, plan.weight };
        m_shownTime = m_schedule.shownTime();
    }
    RIVOLINE_PASS("band shaded into the next cache");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, size.width(), size.height());
    return true;
}

void QtFloor::setLitState()
{
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    m_material->apply(QvMaterial::PolishedSilver);
}

void QtFloor::drawSquare(double turnDegrees)
{
    // The floor's own matrix: the view's, turned, the unit square scaled.
    QMatrix4x4 model = m_view.modelView(turnDegrees);
    model.scale(float(Side), 1.0f, float(Side));
    ::glMatrixMode(GL_MODELVIEW);
    ::glPushMatrix();
    ::glLoadMatrixf(model.constData());
    m_square->draw();
    ::glPopMatrix();
}

void QtFloor::drawDirect(double timeMs, bool plasma, double turnDegrees)
{
    setLitState();
    // A program that failed to build is not bound (nor re-linked every
    // frame); the floor then falls back to fixed-function lighting.
    const bool programBound = m_program && m_program->isLinked() && m_program->bind();
    m_cubeMap->bind(0);
    if (programBound) {
        m_program->setUniformValue("uCubeMap", 0);
        m_program->setUniformValue("uPlasma", plasma ? 1 : 0);
        m_program->setUniformValue("uTime", GLfloat(timeMs));
    }
    drawSquare(turnDegrees);
    m_cubeMap->release();
    if (programBound)
        m_program->release();
    m_shownTime = timeMs;
}

bool QtFloor::prepare()
{
    // Until it is known to work: the caches' GL objects made below go with
    // the floor whatever happens.
    m_setup = Setup::Failed;
    m_copyProgram.reset(new QOpenGLShaderProgram);
    m_blendProgram.reset(new QOpenGLShaderProgram);
    if (!FloorGl::buildProgram(m_copyProgram.data(), QString::fromLatin1(PlainVertexSource),
                               QString::fromLatin1(CopyFragmentSource))
        || !FloorGl::buildProgram(m_blendProgram.data(), QString::fromLatin1(PlainVertexSource),
                                  QString::fromLatin1(BlendFragmentSource)))
        return false;
    glGenTextures(Caches, m_cacheTexture);
    glGenFramebuffers(Caches, m_cacheFramebuffer);
    allocateCaches(m_size);
    for (int i = 0; i < Caches; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[i]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return false;
    }
    m_setup = Setup::Cached;
    // Float textures that can be drawn into are core from 3.0.
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context->isOpenGLES() && context->format().version() >= qMakePair(3, 0)) {
        m_lattice.reset(new QtFloorLattice);
        if (m_lattice->create(shaderSource(m_program, QOpenGLShader::Vertex),
                              shaderSource(m_program, QOpenGLShader::Fragment))
            && latticeMatches(QSize(std::min(CheckWidth, m_size.width()),
                                    std::min(CheckHeight, m_size.height()))))
            m_setup = Setup::CachedLattice;
        else
            m_lattice.reset();
    }
    return true;
}

void QtFloor::allocateCaches(const QSize &size)
{
    m_allocated = size;
    for (int i = 0; i < Caches; ++i) {
        FloorGl::allocateTexelTexture(this, m_cacheTexture[i], GL_RGBA8, size, GL_UNSIGNED_BYTE);
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               m_cacheTexture[i], 0);
    }
}

bool QtFloor::latticeMatches(const QSize &patch)
{
    // The same small picture of the whole floor through both programs, at
    // several times: any differing byte rules the lattice out here.
    const QSize full = m_size;
    m_size = patch;
    m_area = QvFloorArea(QvFloorArea::Fill::Square, Side, m_view, patch);
    bool same = true;
    QImage specified(patch, QImage::Format_RGBA8888);
    QImage fromLattice(patch, QImage::Format_RGBA8888);
    for (double time : CheckTimes) {
        shade(0, 0, 1, 1, time, true, m_program);
        shade(1, 0, 1, 1, time, true, m_lattice->program());
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[0]);
        glReadPixels(0, 0, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     specified.bits());
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[1]);
        glReadPixels(0, 0, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     fromLattice.bits());
        same = same && specified == fromLattice;
    }
    m_size = full;
    m_area = QvFloorArea();
    return same;
}

void QtFloor::shade(int target, int firstBand, int endBand, int bands, double timeMs, bool plasma,
                    QOpenGLShaderProgram *program)
{
    const int y0 = m_area.bandRow(firstBand, bands);
    const int y1 = m_area.bandRow(endBand, bands);
    if (y1 <= y0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[target]);
    glViewport(0, 0, m_size.width(), m_size.height());
    glScissor(0, y0, m_size.width(), y1 - y0);
    const GlCapabilities scissor(this, { GL_SCISSOR_TEST }, true);
    // The shading as it is, opaque, with no edge coverage folded into it.
    const GlCapabilities plain(this, { GL_BLEND, GL_DEPTH_TEST, GL_POLYGON_SMOOTH }, false);

    setLitState();
    program->bind();
    m_cubeMap->bind(0);
    program->setUniformValue("uCubeMap", 0);
    program->setUniformValue("uPlasma", plasma ? 1 : 0);
    program->setUniformValue("uTime", GLfloat(timeMs));
    const bool lattice = m_lattice && program == m_lattice->program();
    if (lattice)
        m_lattice->bind();
    drawFillPolygon();
    if (lattice)
        m_lattice->release();
    m_cubeMap->release();
    program->release();
}

void QtFloor::drawFillPolygon()
{
    if (m_area.drawsSquare())
        drawSquare(0.0); // the very matrix a frame without a turn uses
    const QMatrix4x4 view = m_view.modelView(0.0);
    ::glMatrixMode(GL_MODELVIEW);
    ::glPushMatrix();
    ::glLoadMatrixf(view.constData());
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNormalPointer(GL_DOUBLE, 0, m_area.ringNormals().data());
    glVertexPointer(3, GL_DOUBLE, 0, m_area.ring().data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_area.ring().size() / 3));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    ::glPopMatrix();
}

void QtFloor::drawFromCache(double turnDegrees)
{
    // The copy is opaque, so blending would only read every sample back to
    // weigh it by zero.
    const GlCapabilities opaque(this, { GL_BLEND, GL_LIGHTING }, false);
    const bool blend = m_shown.from != m_shown.to && m_shown.weight > 0 && m_shown.weight < 1;
    QOpenGLShaderProgram *program = blend ? m_blendProgram.data() : m_copyProgram.data();
    program->bind();
    GLint bound[2] = {};
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound[1]);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound[0]);
    if (blend) {
        glBindTexture(GL_TEXTURE_2D, m_cacheTexture[m_shown.from]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_cacheTexture[m_shown.to]);
        glActiveTexture(GL_TEXTURE0);
        program->setUniformValue("uFrom", 0);
        program->setUniformValue("uTo", 1);
        program->setUniformValue("uWeight", GLfloat(m_shown.weight));
    } else {
        glBindTexture(GL_TEXTURE_2D,
                      m_cacheTexture[m_shown.weight >= 1 ? m_shown.to : m_shown.from]);
        program->setUniformValue("uCache", 0);
    }
    program->setUniformValue("uPixel", QVector2D(1.0f / m_size.width(), 1.0f / m_size.height()));
    drawSquare(turnDegrees);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound[0]));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound[1]));
    glActiveTexture(GL_TEXTURE0);
    program->release();
}
