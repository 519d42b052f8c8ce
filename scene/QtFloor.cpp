#include "scene/QtFloor.h"

#include "geometry/QvGeometrySquare.h"
#include "scene/FramePasses.h"
#include "scene/QtOpenGLCubeMap.h"
#include "scene/QvFloorShader.h"
#include "scene/QvMaterial.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>
#include <QImage>
#include <QVector2D>
#include <QVector3D>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const int LatticeMargin = 1; // lattice points beyond the reach, for rounding

// One lattice layer: the lattice points whose texels it holds.
struct Layer
{
    int lo[3];
    int hi[3];
};

Layer layerAt(const QvFloorShader::Reach &r, double offset)
{
    const double reach = (r.cameraDistance + r.marchDepth) * r.noiseFrequency;
    const double yLow
            = (r.cameraDistance * std::sin(r.minElevation) - r.marchDepth) * r.noiseFrequency;
    const double yHigh
            = (r.cameraDistance * std::sin(r.maxElevation) + r.marchDepth) * r.noiseFrequency;
    Layer layer;
    const double low[3] = { -reach, yLow, -reach };
    const double high[3] = { reach, yHigh, reach };
    for (int c = 0; c < 3; ++c) {
        layer.lo[c] = int(std::floor(low[c] + offset)) - LatticeMargin;
        layer.hi[c] = int(std::floor(high[c] + offset)) + LatticeMargin;
    }
    return layer;
}

// A texel of the lattice at point i holds the hashes of the corners i,
// i + x, i + y and i + x + y; the noise reads it at i and at i + z. The two
// layers sit side by side along x, and the slices along z side by side in
// one flat texture, which llvmpipe reads quicker than a 3-D one.
struct LatticeLayout
{
    explicit LatticeLayout(const QvFloorShader::Reach &reach)
        : first(layerAt(reach, 0.0)), second(layerAt(reach, reach.secondLayerOffset))
    {
    }
    Layer first;
    Layer second;
    int width() const { return span(first, 0) + span(second, 0); }
    int height() const { return std::max(span(first, 1), span(second, 1)); }
    int depth() const { return std::max(span(first, 2), span(second, 2)) + 1; }
    int flatWidth() const { return width() * depth(); }
    static int span(const Layer &layer, int c) { return layer.hi[c] - layer.lo[c] + 1; }
    // Lattice point = texel index + origin, per layer.
    QVector3D firstOrigin() const
    {
        return QVector3D(first.lo[0], first.lo[1], first.lo[2]);
    }
    QVector3D secondOrigin() const
    {
        return QVector3D(second.lo[0] - span(first, 0), second.lo[1], second.lo[2]);
    }
    // Noise arguments below this x belong to the first layer.
    float split() const { return float(first.hi[0] + second.lo[0]) / 2; }
};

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

const char *const LatticeFillVertexSource = "void main() { gl_Position = gl_Vertex; }\n";

// Runs the floor's own hash on the lattice points of one slice, so that the
// lattice holds exactly what the floor's program would compute.
const char *const LatticeFillMain =
        "uniform vec3 uFirstOrigin;\n"
        "uniform vec3 uSecondOrigin;\n"
        "uniform float uSplitTexel; // texels from here on belong to the second layer\n"
        "uniform float uSlice;\n"
        "uniform float uSliceWidth; // texels\n"
        "void main() {\n"
        "    vec3 n = vec3(floor(gl_FragCoord.x) - uSlice * uSliceWidth, floor(gl_FragCoord.y),\n"
        "                  uSlice);\n"
        "    vec3 i = n + (n.x < uSplitTexel ? uFirstOrigin : uSecondOrigin);\n"
        "    gl_FragColor = vec4(Hash3d(i), Hash3d(i + vec3(1.0, 0.0, 0.0)),\n"
        "                        Hash3d(i + vec3(0.0, 1.0, 0.0)), Hash3d(i + vec3(1.0, 1.0, 0.0)));\n"
        "}\n";

const char *const LatticeNoise =
        "uniform sampler2D uLattice;\n"
        "uniform vec3 uFirstOrigin;\n"
        "uniform vec3 uSecondOrigin;\n"
        "uniform float uSplit;\n"
        "uniform float uSliceWidth; // texels\n"
        "uniform vec2 uTexel; // one texel in texture coordinates\n"
        "float noise(vec3 p)\n"
        "{\n"
        "    vec3 f = fract(p);\n"
        "    vec3 i = floor(p);\n"
        "    vec3 n = i - (i.x < uSplit ? uFirstOrigin : uSecondOrigin);\n"
        "    vec2 t = (vec2(n.x + n.z * uSliceWidth, n.y) + 0.5) * uTexel;\n"
        "    vec4 a = texture2D(uLattice, t);\n"
        "    vec4 b = texture2D(uLattice, t + vec2(uSliceWidth * uTexel.x, 0.0));\n"
        "    float z0 = mixP(mixP(a.x, a.y, f.x), mixP(a.z, a.w, f.x), f.y);\n"
        "    float z1 = mixP(mixP(b.x, b.y, f.x), mixP(b.z, b.w, f.x), f.y);\n"
        "    return mixP(z0, z1, f.z);\n"
        "}\n";

// Gives a 2-D texture new storage, read texel by texel: nearest texels,
// clamped to the edge.
void allocateTexelTexture(QOpenGLExtraFunctions *gl, GLuint texture, GLint format,
                          const QSize &size, GLenum type)
{
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, format, size.width(), size.height(), 0, GL_RGBA, type,
                     nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

// Times at which the start-up check compares the two programs: the camera
// at several points of its orbit and elevation.
const double CheckTimes[] = { 0.0, 1.1e6, 2.9e6, 4.7e6 };
const int CheckWidth = 128;
const int CheckHeight = 96;

const double GrowPixels = 3.0; // multisampled edge pixels are shaded at their centres
const int DiscCorners = 32;
const double Pi = 3.14159265358979323846;

bool buildProgram(QOpenGLShaderProgram *program, const QString &vertex, const QString &fragment)
{
    return program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex)
            && program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment)
            && program->link();
}

} // namespace

QtFloor::QtFloor(QvGeometrySquare *square, QtOpenGLCubeMap *cubeMap, const QvMaterial *material)
    : m_square(square), m_cubeMap(cubeMap), m_material(material)
{
}

QtFloor::~QtFloor()
{
    if (!m_prepared)
        return;
    glDeleteFramebuffers(Caches, m_cacheFramebuffer);
    glDeleteTextures(Caches, m_cacheTexture);
    if (m_latticeTexture)
        glDeleteTextures(1, &m_latticeTexture);
}

QString QtFloor::latticeSource(const QString &fragmentSource)
{
    return QvFloorShader(fragmentSource).withNoise(QString::fromLatin1(LatticeNoise));
}

void QtFloor::initialize(QOpenGLShaderProgram *program)
{
    // A widget moved to another window can get a new context: whatever was
    // made in the old one went with it.
    m_copyProgram.reset();
    m_blendProgram.reset();
    m_latticeProgram.reset();
    m_latticeFillProgram.reset();
    std::fill(std::begin(m_cacheTexture), std::end(m_cacheTexture), 0);
    std::fill(std::begin(m_cacheFramebuffer), std::end(m_cacheFramebuffer), 0);
    m_latticeTexture = 0;
    m_prepared = false;
    m_prepareFailed = false;
    m_latticeVerified = false;
    m_fresh = false;
    m_allocated = QSize();

    initializeOpenGLFunctions();
    m_program = program;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    const bool programs = QOpenGLShaderProgram::hasOpenGLShaderPrograms(context);
    m_canCache = programs && program && program->isLinked()
            && QOpenGLFramebufferObject::hasOpenGLFramebufferObjects();
    // Float textures that can be drawn into are core from 3.0.
    const QPair<int, int> version = context->format().version();
    m_canLattice = m_canCache && !context->isOpenGLES() && version >= qMakePair(3, 0);
}

void QtFloor::setCaching(bool on)
{
    m_caching = on;
    m_fresh = false;
}

QtFloor::Path QtFloor::path() const
{
    if (!m_caching || !m_canCache || m_prepareFailed)
        return Path::Direct;
    return m_latticeVerified ? Path::CachedLattice : Path::Cached;
}

void QtFloor::shadeAhead(double timeMs, bool plasma, double turnDegreesPerMs)
{
    m_cachedAhead = shadeBand(timeMs, plasma, turnDegreesPerMs);
}

void QtFloor::draw(double timeMs, bool plasma, double turnDegreesPerMs)
{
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
    glEnable(GL_POLYGON_OFFSET_FILL);
    const double turnDegrees = turnDegreesPerMs * timeMs;
    if (cached) {
        drawFromCache(turnDegrees);
        RIVOLINE_PASS("floor copied from the cache");
    } else {
        drawDirect(timeMs, plasma, turnDegrees);
        RIVOLINE_PASS("floor drawn directly");
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Shades this frame's band of the next picture into the back cache, making
// the caches first where needed, and leaves the framebuffer and viewport as
// they were. False where this frame draws the floor directly instead.
bool QtFloor::shadeBand(double timeMs, bool plasma, double turnDegreesPerMs)
{
    const bool rotate = turnDegreesPerMs != 0;
    GLint viewport[4] = { 0, 0, 0, 0 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    const QSize size(viewport[2], viewport[3]);
    if (path() == Path::Direct || size.isEmpty())
        return false;

    if (!m_fresh || size != m_size || plasma != m_plasma || rotate != m_rotate) {
        // A new size or setting: this frame shows the floor the plain way,
        // which keeps the first frame as quick as it ever was; the caches
        // are made and shaded from the next frame on.
        m_size = size;
        m_plasma = plasma;
        m_rotate = rotate;
        m_fresh = true;
        m_stillValid = false;
        m_schedule.invalidate();
        m_rowArea.clear();
        return false;
    }

    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!m_prepared && !prepare()) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        return false;
    }
    if (size != m_allocated)
        allocateCaches(size);

    QOpenGLShaderProgram *shading = m_latticeVerified ? m_latticeProgram.data() : m_program;
    // While the floor turns, a picture is shown for up to the age limit of
    // the schedule, some seconds: the caches hold the whole disc the square
    // sweeps.
    if (m_rowArea.empty())
        measure(rotate ? Fill::Disc : Fill::Square);
    if (!plasma) {
        // Without the plasma the picture does not change: shade it once.
        if (!m_stillValid) {
            shade(0, 0, 1, 1, timeMs, false, shading);
            m_stillValid = true;
        }
        m_shown = { 0, 0, 1.0 };
        m_shownTime = timeMs;
    } else {
        const QvFloorSchedule::Plan plan = m_schedule.plan(timeMs);
        if (plan.firstBand < plan.endBand)
            shade(plan.target, plan.firstBand, plan.endBand, plan.bands, plan.time, true, shading);
        m_shown = { plan.from, plan.to, plan.weight };
        m_shownTime = m_schedule.shownTime();
    }
    RIVOLINE_PASS("band shaded into the back cache");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void QtFloor::setLitState()
{
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    m_material->apply(QvMaterial::PolishedSilver);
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
    ::glPushMatrix();
    ::glRotated(turnDegrees, 0.0, 1.0, 0.0);
    ::glScaled(Side, 1.0, Side);
    m_square->draw();
    ::glPopMatrix();
    m_cubeMap->release();
    if (programBound)
        m_program->release();
    m_shownTime = timeMs;
}

bool QtFloor::prepare()
{
    m_prepared = true;
    m_copyProgram.reset(new QOpenGLShaderProgram);
    if (!buildProgram(m_copyProgram.data(), QString::fromLatin1(PlainVertexSource),
                      QString::fromLatin1(CopyFragmentSource))) {
        m_prepareFailed = true;
        return false;
    }
    m_blendProgram.reset(new QOpenGLShaderProgram);
    if (!buildProgram(m_blendProgram.data(), QString::fromLatin1(PlainVertexSource),
                      QString::fromLatin1(BlendFragmentSource))) {
        m_prepareFailed = true;
        return false;
    }
    glGenTextures(Caches, m_cacheTexture);
    glGenFramebuffers(Caches, m_cacheFramebuffer);
    allocateCaches(m_size);
    for (int i = 0; i < Caches; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[i]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            m_prepareFailed = true;
            return false;
        }
    }
    if (m_canLattice && prepareLattice()) {
        m_latticeVerified = latticeMatches(QSize(std::min(CheckWidth, m_size.width()),
                                                 std::min(CheckHeight, m_size.height())));
    }
    return true;
}

void QtFloor::allocateCaches(const QSize &size)
{
    m_allocated = size;
    for (int i = 0; i < Caches; ++i) {
        allocateTexelTexture(this, m_cacheTexture[i], GL_RGBA8, size, GL_UNSIGNED_BYTE);
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               m_cacheTexture[i], 0);
    }
}

bool QtFloor::prepareLattice()
{
    const QList<QOpenGLShader *> shaders = m_program->shaders();
    QString fragment;
    for (QOpenGLShader *shader : shaders)
        if (shader->shaderType() == QOpenGLShader::Fragment)
            fragment = QString::fromLatin1(shader->sourceCode());
    QString vertex;
    for (QOpenGLShader *shader : shaders)
        if (shader->shaderType() == QOpenGLShader::Vertex)
            vertex = QString::fromLatin1(shader->sourceCode());
    const QvFloorShader shader(fragment);
    const QString lattice = shader.withNoise(QString::fromLatin1(LatticeNoise));
    const QString hash = shader.hashFunction();
    const std::optional<QvFloorShader::Reach> reach = shader.reach();
    if (lattice.isEmpty() || hash.isEmpty() || !reach)
        return false;

    m_latticeProgram.reset(new QOpenGLShaderProgram);
    m_latticeFillProgram.reset(new QOpenGLShaderProgram);
    if (!buildProgram(m_latticeProgram.data(), vertex, lattice)
        || !buildProgram(m_latticeFillProgram.data(), QString::fromLatin1(LatticeFillVertexSource),
                         hash + QLatin1Char('\n')
                                 + QString::fromLatin1(LatticeFillMain)))
        return false;

    const LatticeLayout layout(*reach);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (layout.flatWidth() > maxSize)
        return false; // wider than this GL's textures (3.0 promises only 1024)
    glGenTextures(1, &m_latticeTexture);
    allocateTexelTexture(this, m_latticeTexture, GL_RGBA32F,
                         QSize(layout.flatWidth(), layout.height()), GL_FLOAT);

    // Each slice drawn as one quad into its columns, through a framebuffer
    // of its own: the first cache's, borrowed (its texture goes back right
    // after).
    glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_latticeTexture,
                           0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_POLYGON_SMOOTH);
    m_latticeFillProgram->bind();
    m_latticeFillProgram->setUniformValue("uFirstOrigin", layout.firstOrigin());
    m_latticeFillProgram->setUniformValue("uSecondOrigin", layout.secondOrigin());
    m_latticeFillProgram->setUniformValue(
            "uSplitTexel", GLfloat(LatticeLayout::span(layout.first, 0)));
    const GLfloat quad[] = { -1, -1, 1, -1, -1, 1, 1, 1 };
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    m_latticeFillProgram->setUniformValue("uSliceWidth", GLfloat(layout.width()));
    if (complete) {
        for (int z = 0; z < layout.depth(); ++z) {
            glViewport(z * layout.width(), 0, layout.width(), layout.height());
            m_latticeFillProgram->setUniformValue("uSlice", GLfloat(z));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    m_latticeFillProgram->release();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_cacheTexture[0], 0);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_SMOOTH);

    m_latticeProgram->bind();
    m_latticeProgram->setUniformValue("uLattice", 1);
    m_latticeProgram->setUniformValue("uFirstOrigin", layout.firstOrigin());
    m_latticeProgram->setUniformValue("uSecondOrigin", layout.secondOrigin());
    m_latticeProgram->setUniformValue("uSplit", layout.split());
    m_latticeProgram->setUniformValue("uSliceWidth", GLfloat(layout.width()));
    m_latticeProgram->setUniformValue(
            "uTexel", QVector2D(1.0f / layout.flatWidth(), 1.0f / layout.height()));
    m_latticeProgram->release();
    return complete;
}

bool QtFloor::latticeMatches(const QSize &patch)
{
    // The same small picture of the whole floor through both programs, at
    // several times: any differing byte rules the lattice out here.
    const QSize full = m_size;
    m_size = patch;
    measure(Fill::Square);
    bool same = true;
    QImage specified(patch, QImage::Format_RGBA8888);
    QImage fromLattice(patch, QImage::Format_RGBA8888);
    for (double time : CheckTimes) {
        shade(0, 0, 1, 1, time, true, m_program);
        shade(1, 0, 1, 1, time, true, m_latticeProgram.data());
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[0]);
        glReadPixels(0, 0, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     specified.bits());
        glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[1]);
        glReadPixels(0, 0, patch.width(), patch.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     fromLattice.bits());
        same = same && specified == fromLattice;
    }
    m_size = full;
    m_rowArea.clear();
    return same;
}

void QtFloor::measure(Fill fill)
{
    // The polygon in world units: the square, or the disc it sweeps in a
    // whole turn. Grown, so that the caches also
    // hold the pixels just outside it whose centres multisampled edge
    // pixels are shaded at.
    GLdouble modelView[16];
    GLdouble projection[16];
    ::glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    ::glGetDoublev(GL_PROJECTION_MATRIX, projection);
    auto eye = [&](double x, double z, double out[4]) {
        for (int r = 0; r < 4; ++r)
            out[r] = modelView[r] * x + modelView[12 + r] + modelView[8 + r] * z;
    };
    const double half = Side / 2;
    const double radius = fill == Fill::Square ? half : half * std::sqrt(2.0);
    double farthest = 0;
    for (double x : { -radius, radius })
        for (double z : { -radius, radius }) {
            double e[4];
            eye(x, z, e);
            farthest = std::max(farthest, std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
        }
    const double pixelsPerUnit = 0.5 * m_size.width() * projection[0];
    const double grow = pixelsPerUnit > 0 ? GrowPixels * farthest / pixelsPerUnit : 0.0;

    // Without a turn the square itself is drawn as the frame draws it, so
    // that every pixel of it gets exactly the same inputs, and a ring of
    // triangles around it adds the grown edge.
    std::vector<std::pair<double, double>> outline;
    m_fillVertices.clear();
    auto triangle = [this](const std::pair<double, double> &a, const std::pair<double, double> &b,
                           const std::pair<double, double> &c) {
        for (const auto &p : { a, b, c })
            m_fillVertices.insert(m_fillVertices.end(), { p.first, 0.0, p.second });
    };
    if (fill == Fill::Disc) {
        const double r = (radius + grow) / std::cos(Pi / DiscCorners);
        for (int i = 0; i < DiscCorners; ++i) {
            const double a = 2 * Pi * i / DiscCorners;
            outline.emplace_back(r * std::cos(a), -r * std::sin(a));
        }
        for (int i = 0; i < DiscCorners; ++i)
            triangle({ 0.0, 0.0 }, outline[size_t(i)], outline[size_t(i + 1) % outline.size()]);
    } else {
        const double h = half + grow;
        const std::pair<double, double> inner[] = { { -half, half }, { half, half },
                                                    { half, -half }, { -half, -half } };
        outline = { { -h, h }, { h, h }, { h, -h }, { -h, -h } };
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            triangle(inner[i], outline[size_t(i)], outline[size_t(j)]);
            triangle(inner[i], outline[size_t(j)], inner[j]);
        }
    }
    m_fillSquare = fill == Fill::Square;
    m_fillNormals.clear();
    for (size_t i = 0; i < m_fillVertices.size() / 3; ++i)
        m_fillNormals.insert(m_fillNormals.end(), { 0.0, 1.0, 0.0 });

    // The polygon in window coordinates, and per row the width it covers.
    std::vector<std::pair<double, double>> window;
    for (const auto &corner : outline) {
        double e[4];
        eye(corner.first, corner.second, e);
        double clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = projection[r] * e[0] + projection[4 + r] * e[1] + projection[8 + r] * e[2]
                    + projection[12 + r] * e[3];
        if (clip[3] <= 0)
            continue;
        window.emplace_back((clip[0] / clip[3] + 1) / 2 * m_size.width(),
                            (clip[1] / clip[3] + 1) / 2 * m_size.height());
    }
    const int rows = m_size.height();
    m_rowArea.assign(size_t(rows) + 1, 0.0);
    for (int y = 0; y < rows; ++y) {
        const double yc = y + 0.5;
        double left = m_size.width();
        double right = 0;
        for (size_t i = 0; i < window.size(); ++i) {
            const auto &a = window[i];
            const auto &b = window[(i + 1) % window.size()];
            if ((a.second <= yc) == (b.second <= yc))
                continue;
            const double x = a.first + (yc - a.second) / (b.second - a.second) * (b.first - a.first);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const double covered = std::clamp(right, 0.0, double(m_size.width()))
                - std::clamp(left, 0.0, double(m_size.width()));
        m_rowArea[size_t(y) + 1] = m_rowArea[size_t(y)] + std::max(0.0, covered);
    }
}

int QtFloor::bandRow(int band, int bands) const
{
    // Band b starts at the first row before which b/bands of the polygon's
    // pixels lie; the first band starts at row 0 and the last one ends at the
    // top, so that together they cover the whole cache.
    const int rows = int(m_rowArea.size()) - 1;
    if (band <= 0)
        return 0;
    if (band >= bands || m_rowArea.back() <= 0)
        return rows;
    const double share = m_rowArea.back() * band / bands;
    return int(std::lower_bound(m_rowArea.begin(), m_rowArea.end(), share) - m_rowArea.begin());
}

void QtFloor::shade(int target, int firstBand, int endBand, int bands, double timeMs, bool plasma,
                    QOpenGLShaderProgram *program)
{
    const int y0 = bandRow(firstBand, bands);
    const int y1 = bandRow(endBand, bands);
    if (y1 <= y0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFramebuffer[target]);
    glViewport(0, 0, m_size.width(), m_size.height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, y0, m_size.width(), y1 - y0);
    // The shading as it is, opaque, with no edge coverage folded into it.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_POLYGON_SMOOTH);

    setLitState();
    program->bind();
    m_cubeMap->bind(0);
    program->setUniformValue("uCubeMap", 0);
    program->setUniformValue("uPlasma", plasma ? 1 : 0);
    program->setUniformValue("uTime", GLfloat(timeMs));
    const bool lattice = program == m_latticeProgram.data();
    if (lattice) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_latticeTexture);
    }
    drawFillPolygon();
    if (lattice) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    m_cubeMap->release();
    program->release();

    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void QtFloor::drawFillPolygon()
{
    if (m_fillSquare) {
        ::glPushMatrix();
        ::glRotated(0.0, 0.0, 1.0, 0.0); // the very matrix a frame without a turn uses
        ::glScaled(Side, 1.0, Side);
        m_square->draw();
        ::glPopMatrix();
    }
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNormalPointer(GL_DOUBLE, 0, m_fillNormals.data());
    glVertexPointer(3, GL_DOUBLE, 0, m_fillVertices.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_fillVertices.size() / 3));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void QtFloor::drawFromCache(double turnDegrees)
{
    glDisable(GL_LIGHTING);
    // The copy is opaque, so blending would only read every sample back to
    // weigh it by zero.
    glDisable(GL_BLEND);
    const bool blend = m_shown.from != m_shown.to && m_shown.weight > 0 && m_shown.weight < 1;
    const int single = m_shown.weight >= 1 ? m_shown.to : m_shown.from;
    QOpenGLShaderProgram *program = blend ? m_blendProgram.data() : m_copyProgram.data();
    program->bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_cacheTexture[blend ? m_shown.from : single]);
    if (blend) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_cacheTexture[m_shown.to]);
        program->setUniformValue("uFrom", 0);
        program->setUniformValue("uTo", 1);
        program->setUniformValue("uWeight", GLfloat(m_shown.weight));
    } else {
        program->setUniformValue("uCache", 0);
    }
    program->setUniformValue("uPixel", QVector2D(1.0f / m_size.width(), 1.0f / m_size.height()));
    ::glPushMatrix();
    ::glRotated(turnDegrees, 0.0, 1.0, 0.0);
    ::glScaled(Side, 1.0, Side);
    m_square->draw();
    ::glPopMatrix();
    if (blend) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    program->release();
    glEnable(GL_BLEND);
}
