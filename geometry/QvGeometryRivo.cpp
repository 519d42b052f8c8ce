#include "geometry/QvGeometryRivo.h"

#include "geometry/QvGeometry.h"
#include "model/QvCell.h"
#include "model/QvPath.h"

#include <GL/gl.h>

QvGeometryRivo::QvGeometryRivo(QObject *parent)
    : QObject(parent),
      m_colorBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer)),
      m_indexBuffer(new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer)),
      m_vertexBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer))
{
    m_colorBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_indexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_vertexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
}

QvGeometryRivo::~QvGeometryRivo()
{
    m_colorBuffer->destroy();
    m_indexBuffer->destroy();
    m_vertexBuffer->destroy();
}

void QvGeometryRivo::initialize()
{
    m_colorBuffer->create();
    m_indexBuffer->create();
    m_vertexBuffer->create();
}

bool QvGeometryRivo::buffersReady() const
{
    return m_colorBuffer->isCreated() && m_indexBuffer->isCreated()
            && m_vertexBuffer->isCreated();
}

size_t QvGeometryRivo::appendRibbon(const QvPath &path)
{
    const QColor color = path.color();
    const GLfloat r = GLfloat(color.redF()), g = GLfloat(color.greenF()),
                  b = GLfloat(color.blueF()), a = GLfloat(color.alphaF());
    const GLfloat bottom = GLfloat(BottomY), top = GLfloat(TopY);
    const GLfloat bottomAlpha = GLfloat(BottomAlpha);
    for (const QvCell *cell : path.route()) {
        // Bottom, then top vertex of every cell, in route order.
        const GLfloat x = GLfloat(cell->x()), z = GLfloat(cell->z());
        m_positions.insert(m_positions.end(), { x, bottom, z, x, top, z });
        m_colors.insert(m_colors.end(), { r, g, b, bottomAlpha, r, g, b, a });
    }
    return 2 * path.route().size();
}

void QvGeometryRivo::upload()
{
    writeArray(m_vertexBuffer.data(), m_positions);
    writeArray(m_colorBuffer.data(), m_colors);
    writeArray(m_indexBuffer.data(), m_indices);
    m_indexCount = qint32(m_indices.size());
}

bool QvGeometryRivo::beginBuild()
{
    m_indexCount = 0;
    m_positions.clear();
    m_colors.clear();
    m_indices.clear();
    return buffersReady();
}

void QvGeometryRivo::build(const QvPath &path)
{
    if (!beginBuild())
        return;
    const size_t vertices = appendRibbon(path);
    for (GLuint i = 0; i < GLuint(vertices); ++i)
        m_indices.push_back(i);
    upload();
}

void QvGeometryRivo::build(const QvPathList &paths)
{
    if (!beginBuild())
        return;
    GLuint first = 0;
    for (const QSharedPointer<QvPath> &path : paths) {
        const GLuint count = GLuint(appendRibbon(*path));
        if (count == 0)
            continue;
        // Repeating the last index of one ribbon and the first of the next
        // makes every triangle between them degenerate.
        if (!m_indices.empty()) {
            m_indices.push_back(m_indices.back());
            m_indices.push_back(first);
        }
        for (GLuint i = first; i < first + count; ++i)
            m_indices.push_back(i);
        first += count;
    }
    upload();
}

void QvGeometryRivo::draw()
{
    if (m_indexCount == 0 || !buffersReady())
        return;

    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);

    m_vertexBuffer->bind();
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    m_vertexBuffer->release();

    m_colorBuffer->bind();
    glColorPointer(4, GL_FLOAT, 0, nullptr);
    m_colorBuffer->release();

    m_indexBuffer->bind();
    glDrawElements(GL_TRIANGLE_STRIP, m_indexCount, GL_UNSIGNED_INT, nullptr);
    m_indexBuffer->release();

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
