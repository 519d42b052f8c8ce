/*
 * Owns the GL buffers of a geometry and draws them as indexed client arrays. initialize() creates
 * the buffers and then calls the subclass's build(), which uploads the data and sets m_indexCount;
 * draw() takes its length from that count. The flags in m_arrays decide both which optional
 * buffers must exist and which arrays are enabled, so creation and drawing agree.
 */
#include "geometry/QvGeometry.h"

#include <GL/gl.h>

QvGeometry::QvGeometry(int arrays, GLenum type, QOpenGLBuffer::UsagePattern usage,
                       QObject *parent)
    : QObject(parent),
      m_indexBuffer(new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer)),
      m_normalBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer)),
      m_vertexBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer)),
      m_colorBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer)),
      m_arrays(arrays),
      m_type(type)
{
    for (QOpenGLBuffer *buffer : { m_indexBuffer.data(), m_normalBuffer.data(),
                                   m_vertexBuffer.data(), m_colorBuffer.data() })
        buffer->setUsagePattern(usage);
}

QvGeometry::~QvGeometry()
{
    // Frees the GL objects, so the context they belong to, or one sharing with it, has to be
    // current when a geometry is deleted.
    m_indexBuffer->destroy();
    m_normalBuffer->destroy();
    m_vertexBuffer->destroy();
    m_colorBuffer->destroy();
}

void QvGeometry::initialize()
{
    m_indexBuffer->create();
    m_normalBuffer->create();
    m_vertexBuffer->create();
    m_colorBuffer->create();
    if (!buffersCreated())
        return; // nothing to fill; m_indexCount stays 0 and draw() draws nothing
    build();
}

bool QvGeometry::buffersCreated() const
{
    // A missing normal or colour buffer matters only when its flag is set: with Positions alone,
    // the index and vertex buffers are enough.
    return m_indexBuffer->isCreated() && m_vertexBuffer->isCreated()
            && (!(m_arrays & Normals) || m_normalBuffer->isCreated())
            && (!(m_arrays & Colors) || m_colorBuffer->isCreated());
}

void QvGeometry::draw()
{
    if (m_indexCount == 0 || !buffersCreated())
        return;

    glEnableClientState(GL_VERTEX_ARRAY);
    m_vertexBuffer->bind();
    // With a buffer bound, the null pointer means offset 0 into it. The call records that buffer,
    // which is why it can be released before drawing.
    glVertexPointer(3, m_type, 0, nullptr);
    m_vertexBuffer->release();
    if (m_arrays & Normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        m_normalBuffer->bind();
        glNormalPointer(m_type, 0, nullptr);
        m_normalBuffer->release();
    }
    if (m_arrays & Colors) {
        glEnableClientState(GL_COLOR_ARRAY);
        m_colorBuffer->bind();
        glColorPointer(4, m_type, 0, nullptr);
        m_colorBuffer->release();
    }

    m_indexBuffer->bind();
    // The index buffer, unlike the others, has to stay bound through the call: null is an offset
    // into it.
    glDrawElements(m_mode, m_indexCount, GL_UNSIGNED_INT, nullptr);
    m_indexBuffer->release();

    glDisableClientState(GL_VERTEX_ARRAY);
    if (m_arrays & Normals)
        glDisableClientState(GL_NORMAL_ARRAY);
    if (m_arrays & Colors)
        glDisableClientState(GL_COLOR_ARRAY);
}
