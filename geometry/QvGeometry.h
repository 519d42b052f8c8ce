#ifndef RIVOLINE_QVGEOMETRY_H
#define RIVOLINE_QVGEOMETRY_H

#include <QObject>
#include <QOpenGLBuffer>
#include <QScopedPointer>
#include <QtGui/qopengl.h>

#include <algorithm>
#include <vector>

// Uploads a whole array into a buffer's data store in one allocation,
// replacing what it held. The buffer must exist; the context must be current.
template<typename T>
void uploadArray(QOpenGLBuffer *buffer, const std::vector<T> &data)
{
    buffer->bind();
    buffer->allocate(data.data(), int(data.size() * sizeof(T)));
    buffer->release();
}

// Writes an array into the start of a buffer's data store, which is only
// made larger (twice as large, or as large as needed) when the array does
// not fit: a buffer refilled every few frames keeps its storage. The
// buffer must exist; the context must be current.
template<typename T>
void writeArray(QOpenGLBuffer *buffer, const std::vector<T> &data)
{
    const int bytes = int(data.size() * sizeof(T));
    buffer->bind();
    const int capacity = buffer->size();
    if (bytes > capacity)
        buffer->allocate(std::max(bytes, 2 * capacity));
    if (bytes > 0)
        buffer->write(0, data.data(), bytes);
    buffer->release();
}

// Scene geometry held in GL buffers (indices, positions, and per vertex
// normals or colours where the geometry has them) and drawn through the
// fixed-function client arrays. Subclasses fill the buffers in build(),
// once the GL context exists; indices are 32-bit unsigned. Every geometry
// has all four buffers; those it does not draw with stay empty.
class QvGeometry : public QObject
{
    Q_OBJECT

public:
    ~QvGeometry() override;

    // Creates the GL buffers and fills them. Needs the context current.
    void initialize();
    // Draws with the arrays the geometry has. Changes no GL state beyond
    // the client arrays it enables and disables again.
    void draw();

    int indexCount() const { return m_indexCount; }
    GLenum mode() const { return m_mode; }
    QOpenGLBuffer *indexBuffer() const { return m_indexBuffer.data(); }
    QOpenGLBuffer *normalBuffer() const { return m_normalBuffer.data(); }
    QOpenGLBuffer *vertexBuffer() const { return m_vertexBuffer.data(); }
    QOpenGLBuffer *colorBuffer() const { return m_colorBuffer.data(); }

protected:
    // The per-vertex arrays drawn besides the positions (three components),
    // normals (three) and colours (four, RGBA), all of `type`.
    enum Array { Positions = 0, Normals = 1, Colors = 2 };
    QvGeometry(int arrays, GLenum type, QOpenGLBuffer::UsagePattern usage, QObject *parent);

    virtual void build() = 0;
    // True when the buffers the geometry draws with exist: a geometry whose
    // buffers could not be created is never filled nor drawn.
    bool buffersCreated() const;

    qint32 m_indexCount = 0;
    GLenum m_mode = GL_TRIANGLE_STRIP;
    QScopedPointer<QOpenGLBuffer> m_indexBuffer;
    QScopedPointer<QOpenGLBuffer> m_normalBuffer;
    QScopedPointer<QOpenGLBuffer> m_vertexBuffer;
    QScopedPointer<QOpenGLBuffer> m_colorBuffer;

private:
    const int m_arrays;
    const GLenum m_type;
};

#endif
