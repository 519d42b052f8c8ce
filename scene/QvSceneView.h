#ifndef RIVOLINE_QVSCENEVIEW_H
#define RIVOLINE_QVSCENEVIEW_H

#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

// How the scene is seen: the perspective for a surface of a size, the eye
// before the tilted floor, and the floor's turn. The one place the view's
// transformation is made: the frames load it into GL, the floor measures
// its area on screen with it, and the saver window's boxes come from it.
// Plain arithmetic, no GL.
class QvSceneView
{
public:
    static constexpr double TiltDegrees = 25.0;
    static constexpr double EyeDistance = 11.0;
    static constexpr double NearPlane = 0.1;
    static constexpr double FarPlane = 1000000.0;

    // A zero-sized surface (a hidden widget, or one laid out to nothing)
    // counts as 1 x 1, so that the frustum is never degenerate.
    explicit QvSceneView(const QSize &size = QSize(1, 1));
    QSize size() const { return m_size; }
    // The surface had no pixels (its view is that of 1 x 1).
    bool isEmpty() const { return m_empty; }

    const QMatrix4x4 &projection() const { return m_projection; }
    // The model-view every frame starts from and ends with: the scene's
    // origin EyeDistance in front of the eye.
    QMatrix4x4 base() const;
    // World to eye: the base, tilted, and the floor turned about its
    // vertical axis.
    QMatrix4x4 modelView(double turnDegrees) const;

    // The box in window pixels (from the lower left, as GL counts them)
    // around an outline on the floor (x, z) turned by turnDegrees, raised
    // to every height from 0 to top, grown by `grow` pixels and cut to the
    // window; the whole window where it reaches behind the eye.
    QRect boxOnScreen(const std::vector<QPointF> &outline, double top, double turnDegrees,
                      int grow) const;

private:
    QSize m_size;
    bool m_empty;
    QMatrix4x4 m_projection;
};

#endif
