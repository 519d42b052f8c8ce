/*
 * Builds a line grid in the plane y = 0 from two sets of m_lines parallel lines. Each line has two
 * vertices of its own, so the indices simply count up.
 */
#include "geometry/QvGeometryGrid.h"

#include <GL/gl.h>

// Lines only: positions, no normals.
QvGeometryGrid::QvGeometryGrid(QObject *parent)
    : QvGeometry(Positions, GL_DOUBLE, QOpenGLBuffer::StaticDraw, parent)
{
    m_mode = GL_LINES;
}

void QvGeometryGrid::build()
{
    const int n = m_lines;
    const double d = n - 1;
    // Two directions, two ends, three coordinates make 12 values per step of n: 480 for 40 lines.
    std::vector<GLdouble> positions(12 * size_t(n), 0.0);
    for (int i = 0; i < n; ++i) { // lines parallel to z
        // Dividing by the double d avoids integer division. With n = 40, i = 0 gives -0.5 and i =
        // 39 gives 0.5; n must be at least 2, or d is 0.
        const double t = i / d - 0.5;
        GLdouble *p = &positions[6 * size_t(i)];
        p[0] = t, p[1] = 0, p[2] = -0.5, p[3] = t, p[4] = 0, p[5] = 0.5;
    }
    for (int j = 0; j < n; ++j) { // lines parallel to x
        const double t = j / d - 0.5;
        // The second set starts behind the first one's 6 * n values, at 240 for 40 lines.
        GLdouble *p = &positions[6 * size_t(n) + 6 * size_t(j)];
        p[0] = -0.5, p[1] = 0, p[2] = t, p[3] = 0.5, p[4] = 0, p[5] = t;
    }
    uploadArray(m_vertexBuffer.data(), positions);

    m_indexCount = 4 * n;
    std::vector<GLuint> indices(size_t(m_indexCount), 0);
    for (GLuint k = 0; k < GLuint(m_indexCount); ++k)
        indices[k] = k;
    uploadArray(m_indexBuffer.data(), indices);
}
