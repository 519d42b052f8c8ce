/*
 * Builds the floor polygon once, in the constructor, and uses its corners twice: for triangles
 * lying on the floor, and, projected to window pixels, for a running total of covered pixels per
 * row. bandRow() only searches that total, so another view, size or side needs a new object.
 */
#include "scene/floor/QvFloorArea.h"

#include "scene/QvSceneView.h"

#include <QVector4D>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
const double GrowPixels = 3.0; // multisampled edge pixels are shaded at their centres
const int DiscCorners = 32;
} // namespace

QvFloorArea::QvFloorArea(Fill fill, double side, const QvSceneView &view, const QSize &size)
    : m_fill(fill)
{
    const QMatrix4x4 modelView = view.modelView(0.0);
    const QMatrix4x4 &projection = view.projection();
    auto eye = [&](double x, double z) {
        return modelView * QVector4D(float(x), 0.0f, float(z), 1.0f);
    };
    const double half = side / 2;
    // The disc must reach the square's corners: a side of 2 gives a radius of about 1.414.
    const double radius = fill == Fill::Square ? half : half * std::sqrt(2.0);
    double farthest = 0;
    for (double x : { -radius, radius })
        for (double z : { -radius, radius })
            farthest = std::max(farthest, double(eye(x, z).toVector3D().length()));
    // Pixels one unit spans at distance 1. With a width of 1000 and projection(0, 0) of 2 that is
    // 1000, so a farthest corner 5 units away gives grow = 3 * 5 / 1000 = 0.015.
    const double pixelsPerUnit = 0.5 * size.width() * projection(0, 0);
    const double grow = pixelsPerUnit > 0 ? GrowPixels * farthest / pixelsPerUnit : 0.0;

    using Point = std::pair<double, double>;
    std::vector<Point> outline;
    auto triangle = [this](const Point &a, const Point &b, const Point &c) {
        for (const auto &p : { a, b, c })
            m_vertices.insert(m_vertices.end(), { p.first, 0.0, p.second });
    };
    if (fill == Fill::Disc) {
        // The cosine puts the edges' midpoints, not the corners, at radius + grow, so the polygon
        // encloses the whole circle.
        const double r = (radius + grow) / std::cos(M_PI / DiscCorners);
        for (int i = 0; i < DiscCorners; ++i) {
            const double a = 2 * M_PI * i / DiscCorners;
            // The minus sign keeps the corners counter-clockwise seen from above, in line with the
            // upward normals.
            outline.emplace_back(r * std::cos(a), -r * std::sin(a));
        }
        for (int i = 0; i < DiscCorners; ++i)
            triangle({ 0.0, 0.0 }, outline[size_t(i)], outline[size_t(i + 1) % outline.size()]);
    } else {
        const double h = half + grow;
        const Point inner[] = { { -half, half }, { half, half }, { half, -half }, { -half, -half } };
        outline = { { -h, h }, { h, h }, { h, -h }, { -h, -h } };
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            triangle(inner[i], outline[size_t(i)], outline[size_t(j)]);
            triangle(inner[i], outline[size_t(j)], inner[j]);
        }
    }
    for (size_t i = 0; i < m_vertices.size() / 3; ++i)
        m_normals.insert(m_normals.end(), { 0.0, 1.0, 0.0 });

    // The polygon in window coordinates, and per row the width it covers.
    std::vector<Point> window;
    for (const Point &corner : outline) {
        const QVector4D clip = projection * eye(corner.first, corner.second);
        // A corner at or behind the eye has no window position; its neighbours are then joined
        // directly.
        if (clip.w() <= 0)
            continue;
        window.emplace_back((clip.x() / clip.w() + 1) / 2 * size.width(),
                            (clip.y() / clip.w() + 1) / 2 * size.height());
    }
    const int rows = size.height();
    m_rowArea.assign(size_t(rows) + 1, 0.0);
    for (int y = 0; y < rows; ++y) {
        const double yc = y + 0.5;
        // Starting crossed over, a row that meets no edge gets a negative width, which counts as 0
        // below.
        double left = size.width();
        double right = 0;
        for (size_t i = 0; i < window.size(); ++i) {
            const Point &a = window[i];
            const Point &b = window[(i + 1) % window.size()];
            // Skips edges that don't cross the row's centre, horizontal ones included, so the
            // division below is never by zero.
            if ((a.second <= yc) == (b.second <= yc))
                continue;
            const double x = a.first + (yc - a.second) / (b.second - a.second) * (b.first - a.first);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const double covered = std::clamp(right, 0.0, double(size.width()))
                - std::clamp(left, 0.0, double(size.width()));
        m_rowArea[size_t(y) + 1] = m_rowArea[size_t(y)] + std::max(0.0, covered);
    }
}

int QvFloorArea::bandRow(int band, int bands) const
{
    // Band b starts at the first row before which b/bands of the polygon's
    // pixels lie; the first band starts at row 0 and the last one ends at the
    // top, so that together they cover the whole cache.
    const int rows = int(m_rowArea.size()) - 1;
    if (band <= 0)
        return 0;
    if (band >= bands || m_rowArea.back() <= 0)
        return rows;
    const double share = m_rowArea.back() * band / bands;
    // Running totals 0, 0, 10, 30, 40 in 2 bands: the share is 20, so band 1 starts at row 3.
    // Bands can be empty where one row holds several shares.
    return int(std::lower_bound(m_rowArea.begin(), m_rowArea.end(), share) - m_rowArea.begin());
}
