#ifndef RIVOLINE_FLOORGL_H
#define RIVOLINE_FLOORGL_H

#include <QOpenGLExtraFunctions>
#include <QSize>
#include <QString>

class QOpenGLShaderProgram;

// What the floor's caches and its lattice make their GL objects with.
namespace FloorGl {

// Gives a 2-D texture new storage, read texel by texel: nearest texels,
// clamped to the edge. The active unit's 2-D texture stays as it was.
void allocateTexelTexture(QOpenGLExtraFunctions *gl, GLuint texture, GLint format,
                          const QSize &size, GLenum type);

bool buildProgram(QOpenGLShaderProgram *program, const QString &vertex, const QString &fragment);

} // namespace FloorGl

#endif
