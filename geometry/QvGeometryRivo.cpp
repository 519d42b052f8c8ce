#include "geometry/QvGeometryRivo.h"

#include "geometry/QvGeometry.h"
#include "scene/QvCell.h"
#include "scene/QvPath.h"

#include <GL/gl.h>

QvGeometryRivo::QvGeometryRivo(QObject *parent) : QObject(parent), m_sets(BufferSets)
{
    for (BufferSet &set : m_sets) {
        set.color.reset(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer));
        set.index.reset(new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer));
        set.vertex.reset(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer));
        set.color->setUsagePattern(QOpenGLBuffer::StaticDraw);
        set.index->setUsagePattern(QOpenGLBuffer::StaticDraw);
        set.vertex->setUsagePattern(QOpenGLBuffer::StaticDraw);
    }
}

QvGeometryRivo::~QvGeometryRivo()
{
    for (BufferSet &set : m_sets) {
        set.color->destroy();
        set.index->destroy();
        set.vertex->destroy();
    }
}

void QvGeometryRivo::initialize()
{
    for (BufferSet &set : m_sets) {
        set.color->create();
        set.index->create();
        set.vertex->create();
    }
}

bool QvGeometryRivo::buffersReady() const
{
    return colorBuffer()->isCreated() && indexBuffer()->isCreated() && vertexBuffer()->isCreated();
}

void QvGeometryRivo::build(const QvPath &path)
{
    m_current = (m_current + 1) % m_sets.size();
    m_indexCount = 0;
    if (!buffersReady())
        return;

    const QvPath::Route &route = path.route();
    const size_t n = route.size();

    m_positions.assign(6 * n, 0.0);
    size_t k = 0;
    for (const QvCell *cell : route) {
        GLdouble *p = &m_positions[6 * k++];
        p[0] = cell->x(), p[1] = BottomY, p[2] = cell->z();
        p[3] = cell->x(), p[4] = TopY, p[5] = cell->z();
    }
    uploadArray(vertexBuffer(), m_positions);

    const QColor color = path.color();
    const double r = color.redF(), g = color.greenF(), b = color.blueF(), a = color.alphaF();
    m_colors.assign(8 * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        GLdouble *c = &m_colors[8 * i];
        c[0] = r, c[1] = g, c[2] = b, c[3] = BottomAlpha;
        c[4] = r, c[5] = g, c[6] = b, c[7] = a;
    }
    uploadArray(colorBuffer(), m_colors);

    m_indexCount = qint32(2 * n);
    m_indices.resize(2 * n);
    for (GLuint i = 0; i < GLuint(m_indexCount); ++i)
        m_indices[i] = i;
    uploadArray(indexBuffer(), m_indices);
}

void QvGeometryRivo::draw()
{
    if (m_indexCount == 0 || !buffersReady())
        return;

    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);

    vertexBuffer()->bind();
    glVertexPointer(3, GL_DOUBLE, 0, nullptr);
    vertexBuffer()->release();

    colorBuffer()->bind();
    glColorPointer(4, GL_DOUBLE, 0, nullptr);
    colorBuffer()->release();

    indexBuffer()->bind();
    glDrawElements(GL_TRIANGLE_STRIP, m_indexCount, GL_UNSIGNED_INT, nullptr);
    indexBuffer()->release();

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
