#ifndef RIVOLINE_QVFLOORAREA_H
#define RIVOLINE_QVFLOORAREA_H

#include <QSize>

#include <vector>

class QvSceneView;

// Where the floor's caches are shaded: a polygon on the floor, in world
// units, and how many of the cache's pixels it covers row by row, so that
// bands of rows can share the shading equally. The polygon is the floor's
// square, or, for a floor that turns, the disc the square sweeps; grown by
// a few pixels, so that the caches also hold the pixels just outside it
// whose centres multisampled edge pixels are shaded at. Plain arithmetic,
// no GL.
class QvFloorArea
{
public:
    enum class Fill { Square, Disc };

    QvFloorArea() = default;
    // The square is `side` world units across; the view is the frames' and
    // the cache `size` device pixels.
    QvFloorArea(Fill fill, double side, const QvSceneView &view, const QSize &size);

    bool isEmpty() const { return m_rowArea.empty(); }
    // Without a turn the square itself is shaded as the frame draws it, so
    // that every pixel of it gets exactly the same inputs, and the ring
    // holds only the grown edge; otherwise the ring is the whole polygon.
    bool drawsSquare() const { return m_fill == Fill::Square; }
    // Triangles (x, y, z per corner, y = 0), and a normal per corner.
    const std::vector<double> &ring() const { return m_vertices; }
    const std::vector<double> &ringNormals() const { return m_normals; }
    // The first row of band `band` of `bands` with equal pixels: row 0 for
    // the first, the top for band == bands.
    int bandRow(int band, int bands) const;

private:
    Fill m_fill = Fill::Square;
    std::vector<double> m_vertices;
    std::vector<double> m_normals;
    std::vector<double> m_rowArea; // running total per row, one more than rows
};

#endif
