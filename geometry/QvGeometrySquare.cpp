/*
 * Uploads the four corners of a unit square, with a normal for each, and leaves m_mode at the base
 * class's triangle strip.
 */
#include "geometry/QvGeometrySquare.h"

#include <GL/gl.h>

QvGeometrySquare::QvGeometrySquare(QObject *parent)
    : QvGeometry(Normals, GL_DOUBLE, QOpenGLBuffer::StaticDraw, parent)
{
}

void QvGeometrySquare::build()
{
    const std::vector<GLdouble> positions = { -0.5, 0, -0.5, -0.5, 0, 0.5,
                                              0.5,  0, -0.5, 0.5,  0, 0.5 };
    uploadArray(m_vertexBuffer.data(), positions);

    const std::vector<GLdouble> normals = { 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0 };
    uploadArray(m_normalBuffer.data(), normals);

    m_indexCount = 4;
    // The strip yields the triangles 0 1 2 and 2 1 3, which wind the same way; reordering the
    // corners could turn them face down.
    const std::vector<GLuint> indices = { 0, 1, 2, 3 };
    uploadArray(m_indexBuffer.data(), indices);
}
