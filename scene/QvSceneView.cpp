/*
 * Builds the projection once from the surface's size and the model-view afresh for each turn, then
 * combines both to find the window pixels a raised floor outline can cover.
 */
#include "scene/QvSceneView.h"

#include <QVector4D>

#include <algorithm>
#include <cmath>

QvSceneView::QvSceneView(const QSize &size)
    : m_size(std::max(1, size.width()), std::max(1, size.height())), m_empty(size.isEmpty())
{
    // The half-width equals the near distance, so the view is 90 degrees wide at any size; 800 x
    // 600 gives y = 0.075.
    const float y = float(NearPlane * m_size.height() / m_size.width());
    m_projection.frustum(-float(NearPlane), float(NearPlane), -y, y, float(NearPlane),
                         float(FarPlane));
}

QMatrix4x4 QvSceneView::base() const
{
    QMatrix4x4 m;
    m.translate(0.0f, 0.0f, -float(EyeDistance));
    return m;
}

QMatrix4x4 QvSceneView::modelView(double turnDegrees) const
{
    QMatrix4x4 m = base();
    // Each call multiplies on the right, so points are turned first, then tilted, then moved away
    // from the eye.
    m.rotate(float(TiltDegrees), 1.0f, 0.0f, 0.0f);
    m.rotate(float(turnDegrees), 0.0f, 1.0f, 0.0f);
    return m;
}

QRect QvSceneView::boxOnScreen(const std::vector<QPointF> &outline, double top,
                               double turnDegrees, int grow) const
{
    const QRect whole(QPoint(0, 0), m_size);
    const double w = m_size.width();
    const double h = m_size.height();
    const QMatrix4x4 transform = m_projection * modelView(turnDegrees);
    double left = w, right = 0, bottom = h, upper = 0;
    for (const QPointF &corner : outline)
        for (double height : { 0.0, top }) {
            const QVector4D clip
                    = transform * QVector4D(float(corner.x()), float(height), float(corner.y()), 1);
            // Here w is the distance in front of the eye; dividing by a negative one would mirror
            // the point.
            if (clip.w() <= NearPlane)
                return whole; // reaches behind the eye
            const double wx = (clip.x() / clip.w() + 1) / 2 * w;
            const double wy = (clip.y() / clip.w() + 1) / 2 * h;
            left = std::min(left, wx);
            right = std::max(right, wx);
            bottom = std::min(bottom, wy);
            upper = std::max(upper, wy);
        }
    // Rounded outwards, so that partly covered pixels stay inside the box before it grows.
    const QRect box(QPoint(int(std::floor(left)) - grow, int(std::floor(bottom)) - grow),
                    QPoint(int(std::ceil(right)) + grow, int(std::ceil(upper)) + grow));
    return box.intersected(whole);
}
