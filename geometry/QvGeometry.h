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

// Static scene geometry held in three GL buffers (indices, normals,
// positions) and drawn through the fixed-function client arrays. Subclasses
// fill the buffers once, in build(), when the widget's GL context exists.
// Vertex data is double precision; indices are 32-bit unsigned.
class QvGeometry : public QObject
{
    Q_OBJECT

public:
    explicit QvGeometry(QObject *parent = nullptr);
    ~QvGeometry() override;

    // Creates the GL buffers and fills them. Needs the context current.
    void initialize();
    // Lit draw with normals. Changes no GL state beyond the client arrays it
    // enables and disables again.
    void draw();

    int indexCount() const { return m_indexCount; }
    GLenum mode() const { return m_mode; }
    QOpenGLBuffer *indexBuffer() const { return m_indexBuffer.data(); }
    QOpenGLBuffer *normalBuffer() const { return m_normalBuffer.data(); }
    QOpenGLBuffer *vertexBuffer() const { return m_vertexBuffer.data(); }

protected:
    virtual void build() = 0;
    // True when the buffers needed for drawing exist; a geometry whose
    // buffers could not be created is never drawn.
    bool buffersReady() const;

    qint32 m_indexCount = 0;
    GLenum m_mode = GL_TRIANGLE_STRIP;
    QScopedPointer<QOpenGLBuffer> m_indexBuffer;
    QScopedPointer<QOpenGLBuffer> m_normalBuffer;
    QScopedPointer<QOpenGLBuffer> m_vertexBuffer;
};

#endif
