/*
 * Sets up texture storage and links shader programs in the caller's current GL context, keeping no
 * state between calls.
 */
#include "scene/floor/FloorGl.h"

#include <QOpenGLShader>
#include <QOpenGLShaderProgram>

void FloorGl::allocateTexelTexture(QOpenGLExtraFunctions *gl, GLuint texture, GLint format,
                                   const QSize &size, GLenum type)
{
    GLint before = 0;
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter needs mipmaps; with only level 0 filled the texture would be
    // incomplete.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer leaves the texels undefined until something is drawn into them.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, format, size.width(), size.height(), 0, GL_RGBA, type,
                     nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, GLuint(before));
}

bool FloorGl::buildProgram(QOpenGLShaderProgram *program, const QString &vertex,
                           const QString &fragment)
{
    // The first failure skips the rest, so a vertex shader that fails to compile also means no
    // link.
    return program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex)
            && program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment)
            && program->link();
}
