#include "app/QtFrameRateOverlay.h"

#include "model/QvLattice.h"
#include "scene/QtScene.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QOpenGLContext>
#include <QPainter>

#include <cmath>

namespace {
const int MarginPx = 8;   // from the window's edges, in pixels
const int PaddingPx = 5;  // around the text
const int FontPx = 13;
// Premultiplied: a dark glass the scene shows through a little.
const QColor BoxColor(0, 0, 0, 190);

QFont boxFont(qreal ratio)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(int(std::lround(FontPx * ratio)));
    return font;
}
} // namespace

QtFrameRateOverlay::QtFrameRateOverlay(const QtScene *scene) : m_scene(scene) { }

QtFrameRateOverlay::~QtFrameRateOverlay()
{
    if (m_texture != 0 && QOpenGLContext::currentContext())
        glDeleteTextures(1, &m_texture);
}

QStringList QtFrameRateOverlay::lines(double rate, const SceneSettings &settings)
{
    const QString fps = rate < 0 ? QStringLiteral("FPS: -")
                                 : QStringLiteral("FPS: %1").arg(rate, 0, 'f', 1);
    return { fps,
             QStringLiteral("%1 walkers, plasma %2, turning %3")
                     .arg(settings.count)
                     .arg(settings.plasma ? QStringLiteral("on") : QStringLiteral("off"),
                          settings.rotate ? QStringLiteral("on") : QStringLiteral("off")) };
}

void QtFrameRateOverlay::paintText(qreal ratio)
{
    SceneSettings shown = m_scene->settings();
    shown.count = m_scene->paths().size();
    m_text = lines(m_rate.rate(), shown);

    const QFont font = boxFont(ratio);
    const QFontMetrics metrics(font);
    const int padding = int(std::lround(PaddingPx * ratio));
    auto widthOf = [&metrics](const QStringList &text) {
        int width = 0;
        for (const QString &line : text)
            width = qMax(width, metrics.horizontalAdvance(line));
        return width;
    };
    // As wide as the widest text the box usually holds, so that it keeps
    // its size while the figures change: a full lattice's count and a rate
    // below a thousand. Text wider than that (a rate a tiny window may
    // reach) widens the box, which then stays that wide.
    int width = m_ratio == ratio ? m_image.width() - 2 * padding : 0;
    if (width <= 0) {
        SceneSettings widest = shown;
        widest.count = QvLattice::Size * QvLattice::Size;
        widest.plasma = false;
        widest.rotate = false;
        width = widthOf(lines(999.9, widest));
    }
    width = qMax(width, widthOf(m_text));
    const QSize size(width + 2 * padding, 2 * metrics.height() + 2 * padding);
    if (ratio != m_ratio || size != m_image.size()) {
        m_image = QImage(size, QImage::Format_RGBA8888_Premultiplied);
        m_ratio = ratio;
    }
    m_image.fill(BoxColor);
    QPainter painter(&m_image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < m_text.size(); ++i)
        painter.drawText(padding, padding + i * metrics.height() + metrics.ascent(), m_text.at(i));
    m_stale = true;
}

void QtFrameRateOverlay::draw(const QSize &size, qreal ratio)
{
    if (!m_clock.isValid())
        m_clock.start();
    draw(size, ratio, m_clock.elapsed());
}

void QtFrameRateOverlay::draw(const QSize &size, qreal ratio, qint64 ms)
{
    if (!m_initialized) {
        initializeOpenGLFunctions();
        glGenTextures(1, &m_texture);
        m_initialized = true;
    }
    if (m_rate.frame(ms) || ratio != m_ratio)
        paintText(ratio);

    const int margin = int(std::lround(MarginPx * ratio));
    m_box = QRect(QPoint(margin, margin), m_image.size());

    // Everything changed below goes back as it was: the scene's own state
    // and the next frame must not notice the box.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (program != 0)
        glUseProgram(0);
    ::glPushAttrib(GL_ALL_ATTRIB_BITS);
    ::glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glActiveTexture(GL_TEXTURE0);
    ::glMatrixMode(GL_TEXTURE);
    ::glPushMatrix();
    ::glLoadIdentity();
    ::glMatrixMode(GL_PROJECTION);
    ::glPushMatrix();
    ::glLoadIdentity();
    ::glOrtho(0, size.width(), 0, size.height(), -1, 1);
    ::glMatrixMode(GL_MODELVIEW);
    ::glPushMatrix();
    ::glLoadIdentity();

    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (m_stale) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        ::glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        ::glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        ::glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        if (m_textureSize != m_image.size()) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_image.width(), m_image.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, m_image.constBits());
            m_textureSize = m_image.size();
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_image.width(), m_image.height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, m_image.constBits());
        }
        m_stale = false;
    }

    glViewport(0, 0, size.width(), size.height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    ::glDisable(GL_LIGHTING);
    ::glDisable(GL_ALPHA_TEST);
    ::glDisable(GL_FOG);
    ::glDisable(GL_TEXTURE_CUBE_MAP);
    ::glDisable(GL_TEXTURE_GEN_S);
    ::glDisable(GL_TEXTURE_GEN_T);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ::glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ::glEnable(GL_TEXTURE_2D);
    ::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    // Whole pixels, so that the quad covers exactly the box, every sample
    // of a multisampled pixel inside or outside it; the image's top row is
    // the texture's first.
    const int left = m_box.x();
    const int bottom = m_box.y();
    const int right = left + m_box.width();
    const int top = bottom + m_box.height();
    ::glBegin(GL_QUADS);
    ::glTexCoord2i(0, 1);
    ::glVertex2i(left, bottom);
    ::glTexCoord2i(1, 1);
    ::glVertex2i(right, bottom);
    ::glTexCoord2i(1, 0);
    ::glVertex2i(right, top);
    ::glTexCoord2i(0, 0);
    ::glVertex2i(left, top);
    ::glEnd();

    ::glMatrixMode(GL_MODELVIEW);
    ::glPopMatrix();
    ::glMatrixMode(GL_PROJECTION);
    ::glPopMatrix();
    ::glMatrixMode(GL_TEXTURE);
    ::glPopMatrix();
    ::glPopClientAttrib();
    ::glPopAttrib(); // also the matrix mode, the texture unit and its binding
    if (program != 0)
        glUseProgram(GLuint(program));
}
