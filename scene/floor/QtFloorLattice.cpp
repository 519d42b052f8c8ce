#include "scene/floor/QtFloorLattice.h"

#include "scene/floor/FloorGl.h"
#include "scene/floor/GlCapabilities.h"
#include "scene/floor/QvFloorShader.h"

#include <QOpenGLShaderProgram>
#include <QSize>
#include <QVector2D>
#include <QVector3D>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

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

} // namespace

QtFloorLattice::QtFloorLattice() = default;

QtFloorLattice::~QtFloorLattice()
{
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

QString QtFloorLattice::latticeSource(const QString &fragmentSource)
{
    return QvFloorShader(fragmentSource).withNoise(QString::fromLatin1(LatticeNoise));
}

bool QtFloorLattice::create(const QString &vertexSource, const QString &fragmentSource)
{
    initializeOpenGLFunctions();
    const QvFloorShader shader(fragmentSource);
    const QString lattice = shader.withNoise(QString::fromLatin1(LatticeNoise));
    const QString hash = shader.hashFunction();
    const std::optional<QvFloorShader::Reach> reach = shader.reach();
    if (lattice.isEmpty() || hash.isEmpty() || !reach)
        return false;

    m_program.reset(new QOpenGLShaderProgram);
    QOpenGLShaderProgram fill;
    if (!FloorGl::buildProgram(m_program.data(), vertexSource, lattice)
        || !FloorGl::buildProgram(&fill, QString::fromLatin1(LatticeFillVertexSource),
                         hash + QLatin1Char('\n') + QString::fromLatin1(LatticeFillMain)))
        return false;

    const LatticeLayout layout(*reach);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (layout.flatWidth() > maxSize)
        return false; // wider than this GL's textures (3.0 promises only 1024)
    glGenTextures(1, &m_texture);
    FloorGl::allocateTexelTexture(this, m_texture, GL_RGBA32F, QSize(layout.flatWidth(), layout.height()),
                         GL_FLOAT);

    // Each slice drawn as one quad into its columns, through a framebuffer
    // made for it; everything it changes is put back as it was.
    GLint framebufferBefore = 0;
    GLint viewportBefore[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    const GlCapabilities off(this, { GL_BLEND, GL_DEPTH_TEST, GL_POLYGON_SMOOTH, GL_SCISSOR_TEST },
                             false);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fill.bind();
    fill.setUniformValue("uFirstOrigin", layout.firstOrigin());
    fill.setUniformValue("uSecondOrigin", layout.secondOrigin());
    fill.setUniformValue("uSplitTexel", GLfloat(LatticeLayout::span(layout.first, 0)));
    fill.setUniformValue("uSliceWidth", GLfloat(layout.width()));
    const GLfloat quad[] = { -1, -1, 1, -1, -1, 1, 1, 1 };
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    if (complete) {
        for (int z = 0; z < layout.depth(); ++z) {
            glViewport(z * layout.width(), 0, layout.width(), layout.height());
            fill.setUniformValue("uSlice", GLfloat(z));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    fill.release();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebufferBefore));
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(viewportBefore[0], viewportBefore[1], viewportBefore[2], viewportBefore[3]);

    m_program->bind();
    m_program->setUniformValue("uLattice", 1);
    m_program->setUniformValue("uFirstOrigin", layout.firstOrigin());
    m_program->setUniformValue("uSecondOrigin", layout.secondOrigin());
    m_program->setUniformValue("uSplit", layout.split());
    m_program->setUniformValue("uSliceWidth", GLfloat(layout.width()));
    m_program->setUniformValue("uTexel",
                               QVector2D(1.0f / layout.flatWidth(), 1.0f / layout.height()));
    m_program->release();
    return complete;
}

void QtFloorLattice::bind()
{
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_boundBefore);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glActiveTexture(GL_TEXTURE0);
}

void QtFloorLattice::release()
{
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, GLuint(m_boundBefore));
    glActiveTexture(GL_TEXTURE0);
}
