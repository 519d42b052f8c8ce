#ifndef RIVOLINE_QTFRAMERATEOVERLAY_H
#define RIVOLINE_QTFRAMERATEOVERLAY_H

#include "app/QvFrameRate.h"
#include "settings/SceneSettings.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLFunctions>
#include <QRect>
#include <QSize>
#include <QStringList>

// The --fps box in the lower left corner of a saver window: the frame rate
// of the last second and what the scene was told to draw.
//
// Its text is painted into a small texture once a second; each frame then
// draws that texture as one quad on top of the finished frame, pixel for
// pixel, so that nothing outside the box changes. draw() leaves every piece
// of GL state as it found it. Make the owner's context current for draw()
// and, once drawn, for destruction.
class QtFrameRateOverlay : protected QOpenGLFunctions
{
public:
    explicit QtFrameRateOverlay(const SceneSettings &settings);
    ~QtFrameRateOverlay();
    QtFrameRateOverlay(const QtFrameRateOverlay &) = delete;
    QtFrameRateOverlay &operator=(const QtFrameRateOverlay &) = delete;

    // Counts a frame and draws the box into the bound framebuffer, which is
    // `size` device pixels, with `ratio` device pixels to a pixel.
    void draw(const QSize &size, qreal ratio);
    // Where the last draw() put the box, in device pixels from the lower
    // left corner, as GL counts them.
    QRect box() const { return m_box; }

    // The box's lines for a rate (negative: none measured yet).
    static QStringList lines(double rate, const SceneSettings &settings);

private:
    void paintText(qreal ratio);

    SceneSettings m_settings;
    QvFrameRate m_rate;
    QElapsedTimer m_clock;
    QImage m_image;      // the box as it is drawn, top row first
    bool m_stale = true; // m_image has text the texture does not hold yet
    qreal m_ratio = 0;   // the device pixel ratio m_image was painted for
    GLuint m_texture = 0;
    QSize m_textureSize;
    QRect m_box;
    bool m_initialized = false;
};

#endif
