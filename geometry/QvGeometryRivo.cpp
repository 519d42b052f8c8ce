/*
 * Turns routes into one coloured triangle strip. The two builds that take paths share an order:
 * beginBuild() empties the scratch arrays and the count, appendRibbon() adds vertices and colours,
 * the indices follow, and upload() writes the buffers and sets the new count.
 */
#include "geometry/QvGeometryRivo.h"

#include "model/QvCell.h"
#include "model/QvPath.h"

#include <GL/gl.h>

QvGeometryRivo::QvGeometryRivo(QObject *parent)
    : QvGeometry(Colors, GL_FLOAT, QOpenGLBuffer::DynamicDraw, parent)
{
}

void QvGeometryRivo::build()
{
    m_indexCount = 0;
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
    // Two vertices per cell: a route of 3 cells returns 6, an empty one 0.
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
    // Zeroed before the buffers are checked, so a build that cannot go on leaves nothing to draw.
    m_indexCount = 0;
    m_positions.clear();
    m_colors.clear();
    m_indices.clear();
    return buffersCreated();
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
    // Index of the next ribbon's first vertex, as all ribbons share one vertex array.
    GLuint first = 0;
    for (const QSharedPointer<QvPath> &path : paths) {
        const GLuint count = GLuint(appendRibbon(*path));
        // An empty route has no first vertex to join to, so it must not reach the joining code.
        if (count == 0)
            continue;
        // Repeating the last index of one ribbon and the first of the next
        // makes every triangle between them degenerate.
        if (!m_indices.empty()) {
            // Two ribbons of 4 vertices give 0 1 2 3 3 4 4 5 6 7. Ribbons have an even number of
            // vertices and a join adds two indices, so each ribbon starts at an even place in the
            // strip and keeps its winding.
            m_indices.push_back(m_indices.back());
            m_indices.push_back(first);
        }
        for (GLuint i = first; i < first + count; ++i)
            m_indices.push_back(i);
        first += count;
    }
    upload();
}
