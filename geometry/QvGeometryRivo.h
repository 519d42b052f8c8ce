#ifndef RIVOLINE_QVGEOMETRYRIVO_H
#define RIVOLINE_QVGEOMETRYRIVO_H

#include <QObject>
#include <QOpenGLBuffer>
#include <QScopedPointer>
#include <QtGui/qopengl.h>

#include <vector>

class QvPath;

// A walker's route as an upright ribbon: one bottom and one top vertex per
// cell, drawn as a single triangle strip that fades towards the floor. One
// instance serves every walker; build() replaces the previous walker's data.
class QvGeometryRivo : public QObject
{
    Q_OBJECT

public:
    static constexpr double BottomY = 0.01;    // world units above the floor
    static constexpr double TopY = 0.25;
    static constexpr double BottomAlpha = 0.1; // nearly transparent at the foot

    explicit QvGeometryRivo(QObject *parent = nullptr);
    ~QvGeometryRivo() override;

    // Creates the GL buffers, empty. Needs the context current.
    void initialize();
    // Replaces the buffers' contents with this walker's ribbon.
    void build(const QvPath &path);
    void draw();

    int indexCount() const { return m_indexCount; }
    QOpenGLBuffer *colorBuffer() const { return m_colorBuffer.data(); }
    QOpenGLBuffer *indexBuffer() const { return m_indexBuffer.data(); }
    QOpenGLBuffer *vertexBuffer() const { return m_vertexBuffer.data(); }

private:
    bool buffersReady() const;

    qint32 m_indexCount = 0;
    QScopedPointer<QOpenGLBuffer> m_colorBuffer;
    QScopedPointer<QOpenGLBuffer> m_indexBuffer;
    QScopedPointer<QOpenGLBuffer> m_vertexBuffer;

    // Scratch arrays kept between builds so that a frame allocates nothing.
    std::vector<GLdouble> m_positions;
    std::vector<GLdouble> m_colors;
    std::vector<GLuint> m_indices;
};

#endif
