#ifndef RIVOLINE_TEST_GLSUPPORT_H
#define RIVOLINE_TEST_GLSUPPORT_H

// Shared pieces of the GL tests: a scene widget whose clock the test drives,
// a plain context for geometry tests, and a CPU model of cube-map sampling.

#include "scene/QtRivo.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QRandomGenerator>
#include <QVector3D>
#include <QtTest>

#include <cmath>

// A scene widget whose animation time is set by the test, and whose shader
// sources can be replaced.
class TestRivo : public QtRivo
{
public:
    explicit TestRivo(QWidget *parent = nullptr) : QtRivo(parent)
    {
        scene()->setClockSource([this] { return fakeTime; });
        scene()->setShaderSource([this](bool fragment) {
            if (fragment && !fragmentOverride.isEmpty())
                return fragmentOverride;
            return QtScene::embeddedShaderPath(fragment);
        });
    }

    double fakeTime = 0;
    QString fragmentOverride;

    QImage frameAt(double ms)
    {
        fakeTime = ms;
        return grabFramebuffer();
    }

    // Rebuilds the walkers from a fixed seed, so the test knows what it sees.
    void setCountSeeded(int count, quint32 seed)
    {
        *scene()->randomGenerator() = QRandomGenerator(seed);
        setCount(count);
    }

    using QtRivo::makeCurrent;
    using QtRivo::resizeGL;
};

// A current GL context on an offscreen surface, for tests that need GL but no
// widget.
class GlContext
{
public:
    GlContext()
    {
        m_surface.setFormat(QSurfaceFormat::defaultFormat());
        m_surface.create();
        m_context.setFormat(QSurfaceFormat::defaultFormat());
        m_valid = m_context.create() && m_context.makeCurrent(&m_surface);
    }
    ~GlContext() { m_context.doneCurrent(); }
    bool isValid() const { return m_valid; }
    QOpenGLContext *context() { return &m_context; }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    bool m_valid = false;
};

// What GL's cube-map lookup with linear filtering and clamp-to-edge returns
// for a direction, given the six face images (+X, -X, +Y, -Y, +Z, -Z), each
// with its first row at t = 0. Components in 0..1.
inline QVector3D sampleCube(const QImage faces[6], const QVector3D &d)
{
    const float ax = std::fabs(d.x()), ay = std::fabs(d.y()), az = std::fabs(d.z());
    int face;
    float sc, tc, ma;
    if (ax >= ay && ax >= az) {
        face = d.x() > 0 ? 0 : 1;
        sc = d.x() > 0 ? -d.z() : d.z();
        tc = -d.y();
        ma = ax;
    } else if (ay >= az) {
        face = d.y() > 0 ? 2 : 3;
        sc = d.x();
        tc = d.y() > 0 ? d.z() : -d.z();
        ma = ay;
    } else {
        face = d.z() > 0 ? 4 : 5;
        sc = d.z() > 0 ? d.x() : -d.x();
        tc = -d.y();
        ma = az;
    }
    const QImage &img = faces[face];
    const int size = img.width();
    const float u = (sc / ma + 1) / 2 * size - 0.5f;
    const float v = (tc / ma + 1) / 2 * size - 0.5f;
    const int i0 = int(std::floor(u)), j0 = int(std::floor(v));
    const float fu = u - i0, fv = v - j0;
    auto texel = [&](int i, int j) {
        const QRgb p = img.pixel(qBound(0, i, size - 1), qBound(0, j, size - 1));
        return QVector3D(qRed(p), qGreen(p), qBlue(p)) / 255.0f;
    };
    return (texel(i0, j0) * (1 - fu) + texel(i0 + 1, j0) * fu) * (1 - fv)
            + (texel(i0, j0 + 1) * (1 - fu) + texel(i0 + 1, j0 + 1) * fu) * fv;
}

inline int channelDistance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qAbs(qBlue(a) - qBlue(b)));
}

#endif
