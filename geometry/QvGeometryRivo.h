#ifndef RIVOLINE_QVGEOMETRYRIVO_H
#define RIVOLINE_QVGEOMETRYRIVO_H

#include <QObject>
#include <QOpenGLBuffer>
#include <QtGui/qopengl.h>

#include <memory>
#include <vector>

class QvPath;

// A walker's route as an upright ribbon: one bottom and one top vertex per
// cell, drawn as a single triangle strip that fades towards the floor. One
// instance serves every walker: build() takes a walker, draw() draws the
// ribbon built last.
class QvGeometryRivo : public QObject
{
    Q_OBJECT

public:
    static constexpr double BottomY = 0.01;    // world units above the floor
    static constexpr double TopY = 0.25;
    static constexpr double BottomAlpha = 0.1; // nearly transparent at the foot
    // Buffer sets used in turn, one per walker of a frame (the settings
    // dialog allows up to 100 walkers). Refilling a buffer that a draw of
    // the same frame still uses makes a software rasteriser finish the
    // frame so far first, once per walker; rotating avoids that.
    static constexpr int BufferSets = 128;

    explicit QvGeometryRivo(QObject *parent = nullptr);
    ~QvGeometryRivo() override;

    // Creates the GL buffers, empty. Needs the context current.
    void initialize();
    // Replaces the current ribbon with this walker's.
    void build(const QvPath &path);
    void draw();

    int indexCount() const { return m_indexCount; }
    QOpenGLBuffer *colorBuffer() const { return m_sets[m_current].color.get(); }
    QOpenGLBuffer *indexBuffer() const { return m_sets[m_current].index.get(); }
    QOpenGLBuffer *vertexBuffer() const { return m_sets[m_current].vertex.get(); }

private:
    struct BufferSet
    {
        std::unique_ptr<QOpenGLBuffer> color;  // 4 doubles per vertex
        std::unique_ptr<QOpenGLBuffer> index;  // 32-bit indices
        std::unique_ptr<QOpenGLBuffer> vertex; // 3 doubles per vertex
    };

    bool buffersReady() const;

    qint32 m_indexCount = 0;
    std::vector<BufferSet> m_sets;
    size_t m_current = 0;

    // Scratch arrays kept between builds so that a frame allocates nothing.
    std::vector<GLdouble> m_positions;
    std::vector<GLdouble> m_colors;
    std::vector<GLuint> m_indices;
};

#endif
