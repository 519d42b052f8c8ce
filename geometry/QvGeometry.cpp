#include "geometry/QvGeometry.h"

#include <GL/gl.h>

QvGeometry::QvGeometry(QObject *parent)
    : QObject(parent),
      m_indexBuffer(new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer)),
      m_normalBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer)),
      m_vertexBuffer(new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer))
{
    m_indexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_normalBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_vertexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
}

QvGeometry::~QvGeometry()
{
    m_indexBuffer->destroy();
    m_normalBuffer->destroy();
    m_vertexBuffer->destroy();
    m_vertexBuffer.reset();
    m_normalBuffer.reset();
    m_indexBuffer.reset();
}

void QvGeometry::initialize()
{
    m_indexBuffer->create();
    m_normalBuffer->create();
    m_vertexBuffer->create();
    if (!m_indexBuffer->isCreated() || !m_vertexBuffer->isCreated())
        return; // nothing to fill; m_indexCount stays 0 and draw() draws nothing
    build();
}

bool QvGeometry::buffersReady() const
{
    return m_indexCount > 0 && m_indexBuffer->isCreated() && m_vertexBuffer->isCreated();
}

void QvGeometry::draw()
{
    if (!buffersReady() || !m_normalBuffer->isCreated())
        return;

    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);

    m_normalBuffer->bind();
    glNormalPointer(GL_DOUBLE, 0, nullptr);
    m_normalBuffer->release();

    m_vertexBuffer->bind();
    glVertexPointer(3, GL_DOUBLE, 0, nullptr);
    m_vertexBuffer->release();

    m_indexBuffer->bind();
    glDrawElements(m_mode, m_indexCount, GL_UNSIGNED_INT, nullptr);
    m_indexBuffer->release();

    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
