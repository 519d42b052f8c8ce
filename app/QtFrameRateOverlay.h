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
// of the last second and what the scene draws (the walkers it has, which a
// hand-edited count beyond the lattice's room exceeds).
//
// Its text is painted into a small texture once a second; each frame then
// draws that texture as one quad on top of the finished frame, pixel for
// pixel, so that nothing outside the box changes. draw() leaves every piece
// of GL state as it found it. Make the owner's context current for draw()
// and, once drawn, for destruction.
class QtScene;

class QtFrameRateOverlay : protected QOpenGLFunctions
{
public:
    // The scene is read each time the text is painted; it must outlive the
    // box.
    explicit QtFrameRateOverlay(const QtScene *scene);
    ~QtFrameRateOverlay();
    QtFrameRateOverlay(const QtFrameRateOverlay &) = delete;
    QtFrameRateOverlay &operator=(const QtFrameRateOverlay &) = delete;

    // Counts a frame and draws the box into the bound framebuffer, which is
    // `size` device pixels, with `ratio` device pixels to a pixel.
    void draw(const QSize &size, qreal ratio);
    // The same, for a frame shown at `ms` of a steady clock of the caller's.
    void draw(const QSize &size, qreal ratio, qint64 ms);
    // Where the last draw() put the box, in device pixels from the lower
    // left corner, as GL counts them.
    QRect box() const { return m_box; }
    // What the box shows since the last draw().
    QStringList text() const { return m_text; }

    // The box's lines for a rate (negative: none measured yet) and what is
    // drawn (`shown.count`: the walkers there are).
    static QStringList lines(double rate, const SceneSettings &shown);

private:
    void paintText(qreal ratio);

    const QtScene *m_scene;
    QvFrameRate m_rate;
    QElapsedTimer m_clock;
    QImage m_image;      // the box as it is drawn, top row first
    QStringList m_text;  // what m_image shows
    bool m_stale = true; // m_image has text the texture does not hold yet
    qreal m_ratio = 0;   // the device pixel ratio m_image was painted for
    GLuint m_texture = 0;
    QSize m_textureSize;
    QRect m_box;
    bool m_initialized = false;
};

#endif
