#ifndef RIVOLINE_QVGEOMETRYRIVO_H
#define RIVOLINE_QVGEOMETRYRIVO_H

#include "geometry/QvGeometry.h"
#include "model/QvPath.h"

#include <QtGui/qopengl.h>

#include <vector>

// A walker's route as an upright ribbon: one bottom and one top vertex per
// cell, drawn as a single triangle strip that fades towards the floor. One
// instance serves every walker; a build replaces what the last one held.
// The buffers are refilled whenever the walkers move, so they hold single
// precision (what GL draws with anyway) and keep their storage from one
// build to the next, growing it only when a build needs more.
class QvGeometryRivo : public QvGeometry
{
    Q_OBJECT

public:
    static constexpr double BottomY = 0.01;    // world units above the floor
    static constexpr double TopY = 0.25;
    static constexpr double BottomAlpha = 0.1; // nearly transparent at the foot

    explicit QvGeometryRivo(QObject *parent = nullptr);

    // Replaces the buffers' contents with this walker's ribbon.
    void build(const QvPath &path);
    // Replaces them with every walker's ribbon, in list order, as one strip
    // whose pieces are joined by zero-area triangles: drawing it looks the
    // same as building and drawing each walker in turn, at the cost of one
    // draw call instead of one per walker (a software rasteriser pays
    // dearly for each).
    void build(const QvPathList &paths);

protected:
    // No walkers yet: an empty ribbon.
    void build() override;

private:
    // Empties the ribbon; false when there are no buffers to fill.
    bool beginBuild();
    // Appends one walker's vertices and colours; returns its vertex count.
    size_t appendRibbon(const QvPath &path);
    void upload();

    // Scratch arrays kept between builds so that a frame allocates nothing.
    std::vector<GLfloat> m_positions;
    std::vector<GLfloat> m_colors;
    std::vector<GLuint> m_indices;
};

#endif
