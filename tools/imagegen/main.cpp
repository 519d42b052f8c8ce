// Makes the two pictures Rivoline ships: the environment picture the floor
// and ribbons reflect, and the application icon. Everything is drawn from a
// fixed seed so that re-running gives byte-identical files and a diff of
// resources/ only shows up when this program changes.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#ifndef IMAGEGEN_DEFAULT_OUT
#define IMAGEGEN_DEFAULT_OUT "resources"
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64. The std:: distributions are allowed to differ between standard
// libraries, which would make the pictures depend on the toolchain.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal()
    {
        const double u1 = std::max(uniform(), 1e-300);
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
    }

private:
    uint64_t state_;
};

struct Plane {
    Plane(int width, int height) : w(width), h(height), v(size_t(width) * size_t(height), 0.0f) {}
    float &at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
    float at(int x, int y) const { return v[size_t(y) * size_t(w) + size_t(x)]; }
    int w;
    int h;
    std::vector<float> v;
};

// One box pass along rows (step 1) or columns (step w), clamping at the
// edges so the borders do not darken.
void boxPass(const float *src, float *dst, int count, int stride, int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    auto sample = [&](int i) { return src[size_t(std::clamp(i, 0, count - 1)) * size_t(stride)]; };
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i)
        sum += sample(i);
    for (int i = 0; i < count; ++i) {
        dst[size_t(i) * size_t(stride)] = sum * scale;
        sum += sample(i + radius + 1) - sample(i - radius);
    }
}

// Three box passes per axis come close enough to a Gaussian for a glow and
// cost the same whatever the radius; r(r+1) is the variance of three passes.
Plane blur(const Plane &in, double sigma)
{
    const int radius = std::max(1, int(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
    Plane a = in;
    Plane b(in.w, in.h);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < in.h; ++y)
            boxPass(&a.v[size_t(y) * size_t(in.w)], &b.v[size_t(y) * size_t(in.w)], in.w, 1, radius);
        for (int x = 0; x < in.w; ++x)
            boxPass(&b.v[size_t(x)], &a.v[size_t(x)], in.h, in.w, radius);
    }
    return a;
}

// Value noise on a hashed lattice, summed over octaves, for the ground.
class Noise {
public:
    explicit Noise(uint64_t seed)
    {
        Rng rng(seed);
        for (float &f : table_)
            f = float(rng.uniform());
    }

    double fbm(double x, double y, int octaves) const
    {
        double sum = 0.0, amp = 0.5, norm = 0.0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * value(x, y);
            norm += amp;
            x = x * 2.03 + 17.1;
            y = y * 2.03 + 3.7;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    double lattice(int x, int y) const
    {
        uint32_t hsh = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u;
        hsh ^= hsh >> 13;
        hsh *= 0x5bd1e995u;
        hsh ^= hsh >> 15;
        return table_[hsh & 1023u];
    }
    double value(double x, double y) const
    {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = int(fx), iy = int(fy);
        double tx = x - fx, ty = y - fy;
        tx = tx * tx * (3.0 - 2.0 * tx);
        ty = ty * ty * (3.0 - 2.0 * ty);
        const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
        const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

    float table_[1024];
};

// ---------------------------------------------------------------------------
// Environment picture

constexpr int kEnvW = 800;
constexpr int kEnvH = 565;
constexpr double kBandY = 282.0;

struct Pt {
    double x;
    double y;
};

class Lightning {
public:
    Lightning(Plane &core, Rng &rng) : core_(core), rng_(rng) {}

    // depth 0 bolts branch; the branches branch again, twice at most, which
    // is where the filaments stop looking like a tree and start looking like
    // a discharge.
    void strike(Pt a, Pt b, double intensity, double width, int depth)
    {
        const std::vector<Pt> pts = displace(a, b, depth == 0 ? 0.16 : 0.2);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const size_t n = pts.size();

        // A slow flicker along the channel so a bolt is not one flat brightness.
        const double phase = rng_.range(0.0, 2.0 * kPi);
        const double freq = rng_.range(2.0, 5.0);
        for (size_t i = 0; i + 1 < n; ++i) {
            const double t = double(i) / double(n - 1);
            double k = 0.8 + 0.2 * std::sin(phase + freq * 2.0 * kPi * t);
            if (depth > 0)
                k *= std::pow(1.0 - t, 0.6); // branches die out toward their tips
            splat(pts[i], pts[i + 1], intensity * k, width * (depth > 0 ? 0.6 + 0.4 * (1.0 - t) : 1.0));
        }

        if (depth >= 2)
            return;
        const double perPixel = depth == 0 ? 1.0 / 100.0 : 1.0 / 150.0;
        const double pStep = perPixel * length / double(n);
        for (size_t i = 2; i + 4 < n; ++i) {
            if (rng_.uniform() >= pStep)
                continue;
            const Pt p = pts[i];
            const Pt q = pts[std::min(n - 1, i + 6)];
            double dir = std::atan2(q.y - p.y, q.x - p.x);
            dir += (rng_.uniform() < 0.5 ? -1.0 : 1.0) * rng_.range(0.3, 1.1);
            const double remaining = length * (1.0 - double(i) / double(n));
            const double len = std::max(25.0, remaining * rng_.range(0.15, 0.5));
            const Pt end {p.x + std::cos(dir) * len, p.y + std::sin(dir) * len};
            strike(p, end, intensity * rng_.range(0.45, 0.75), width * 0.75, depth + 1);
        }
    }

private:
    // Midpoint displacement: every halving moves the midpoint sideways by a
    // fraction of the segment length, which gives the self-similar jaggedness
    // of a real channel.
    std::vector<Pt> displace(Pt a, Pt b, double roughness)
    {
        std::vector<Pt> pts {a, b};
        double segLen = std::hypot(b.x - a.x, b.y - a.y);
        while (segLen > 2.0) {
            std::vector<Pt> next;
            next.reserve(pts.size() * 2);
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const Pt p = pts[i], q = pts[i + 1];
                const double dx = q.x - p.x, dy = q.y - p.y;
                const double len = std::max(1e-9, std::hypot(dx, dy));
                // Long segments get less, so the big swings of a channel stay within
                // reason while the small-scale zigzag keeps its full roughness.
                const double r = roughness * std::min(1.0, std::pow(50.0 / len, 0.35));
                const double off = rng_.normal() * r * len;
                next.push_back(p);
                next.push_back({(p.x + q.x) * 0.5 - dy / len * off, (p.y + q.y) * 0.5 + dx / len * off});
            }
            next.push_back(pts.back());
            pts.swap(next);
            segLen *= 0.5;
        }
        return pts;
    }

    // Filaments are dimmer away from the middle band, so the picture reads as
    // one horizontal discharge with tendrils reaching up and down.
    static double envelope(double y)
    {
        const double d = (y - kBandY) / 105.0;
        return 0.33 + 0.67 * std::exp(-d * d);
    }

    // Gaussian cross-section; max rather than sum so that the joints of the
    // polyline do not show up as beads.
    void splat(Pt p, Pt q, double intensity, double width)
    {
        const double sigma = std::max(0.45, 0.55 * width);
        const double reach = 3.0 * sigma;
        const int x0 = std::max(0, int(std::floor(std::min(p.x, q.x) - reach)));
        const int x1 = std::min(core_.w - 1, int(std::ceil(std::max(p.x, q.x) + reach)));
        const int y0 = std::max(0, int(std::floor(std::min(p.y, q.y) - reach)));
        const int y1 = std::min(core_.h - 1, int(std::ceil(std::max(p.y, q.y) + reach)));
        if (x0 > x1 || y0 > y1)
            return;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double len2 = std::max(1e-12, dx * dx + dy * dy);
        const double inv2s2 = 1.0 / (2.0 * sigma * sigma);
        for (int y = y0; y <= y1; ++y) {
            const double peak = intensity * envelope(y);
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - p.x, py = y + 0.5 - p.y;
                const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
                const double ex = px - t * dx, ey = py - t * dy;
                const double d2 = ex * ex + ey * ey;
                if (d2 > reach * reach)
                    continue;
                float &dst = core_.at(x, y);
                dst = std::max(dst, float(peak * std::exp(-d2 * inv2s2)));
            }
        }
    }

    Plane &core_;
    Rng &rng_;
};

QImage makeEnvironment()
{
    Rng rng(0x52697630ull);
    Plane core(kEnvW, kEnvH);
    Lightning bolts(core, rng);

    // The main discharge: a few channels that cross the whole picture close
    // to the middle line, and shorter arcs between them.
    for (int i = 0; i < 4; ++i) {
        const Pt a {-40.0, kBandY + rng.normal() * 18.0};
        const Pt b {kEnvW + 40.0, kBandY + rng.normal() * 18.0};
        bolts.strike(a, b, rng.range(0.85, 1.0), rng.range(1.1, 1.5), 0);
    }
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(-60.0, kEnvW - 200.0);
        const Pt a {x, kBandY + rng.normal() * 30.0};
        const Pt b {x + rng.range(220.0, 420.0), kBandY + rng.normal() * 30.0};
        bolts.strike(a, b, rng.range(0.6, 0.85), rng.range(0.9, 1.2), 0);
    }

    // Tendrils climbing out of the band to both edges. Their start points are
    // spread evenly so that every region of the picture, including the top and
    // bottom patches the renderer cuts out, gets some.
    const int tendrils = 6;
    for (int up = 0; up < 2; ++up) {
        for (int i = 0; i < tendrils; ++i) {
            const double x = (i + rng.range(0.2, 0.8)) * kEnvW / tendrils;
            const Pt a {x, kBandY + rng.normal() * 12.0};
            const double endY = up ? -30.0 : kEnvH + 30.0;
            const Pt b {x + rng.normal() * 70.0, endY};
            bolts.strike(a, b, rng.range(0.5, 0.7), rng.range(0.8, 1.1), 0);
        }
    }

    // Faint sheets of filament far from the band, so the sky and the floor of
    // the picture are not empty between the tendrils.
    for (int i = 0; i < 8; ++i) {
        const bool top = (i % 2) == 0;
        const double y = top ? rng.range(30.0, 170.0) : rng.range(395.0, 535.0);
        const double x = (i / 2) * 220.0 - 100.0 + rng.range(0.0, 80.0);
        const Pt a {x, y};
        const Pt b {x + rng.range(240.0, 380.0), y + rng.normal() * 40.0};
        bolts.strike(a, b, rng.range(0.45, 0.65), 0.9, 1);
    }

    const Plane g1 = blur(core, 1.5);
    const Plane g2 = blur(core, 5.0);
    const Plane g3 = blur(core, 16.0);
    const Plane g4 = blur(core, 55.0);

    const Noise noise(0x6e6f697365ull);
    Rng grain(0x677261696eull);
    QImage img(kEnvW, kEnvH, QImage::Format_RGB888);

    auto toByte = [](double linear, double dither) {
        const double mapped = 1.0 - std::exp(-linear);        // soft shoulder instead of clipping
        const double display = std::pow(mapped, 1.0 / 2.2);    // glow falloff looks right in linear light
        return uchar(std::clamp(int(std::lround(display * 255.0 + dither)), 0, 255));
    };

    for (int y = 0; y < kEnvH; ++y) {
        const double band = (y - kBandY) / 150.0;
        const double haze = std::exp(-band * band);
        uchar *line = img.scanLine(y);
        for (int x = 0; x < kEnvW; ++x) {
            // Ground: mottled dark green with a cloudier layer over it.
            const double n1 = noise.fbm(x / 150.0, y / 150.0, 5);
            const double n2 = noise.fbm(x / 40.0 + 50.0, y / 40.0 + 20.0, 3);
            const double ground = 0.15 + 2.2 * n1 * n1 + 0.5 * n2 * n2;

            const double c = core.at(x, y);
            const double glow = 0.9 * g1.at(x, y) + 1.6 * g2.at(x, y) + 2.0 * g3.at(x, y)
                    + 2.5 * g4.at(x, y);

            const double r = 2.6 * c * 0.55 + glow * 0.06 + ground * 0.0016 + haze * 0.002;
            const double g = 2.6 * c * 1.00 + glow * 1.00 + ground * 0.0100 + haze * 0.020;
            const double b = 2.6 * c * 0.50 + glow * 0.22 + ground * 0.0035 + haze * 0.006;

            const double dither = grain.normal() * 0.7;
            line[3 * x + 0] = toByte(r, dither);
            line[3 * x + 1] = toByte(g, dither);
            line[3 * x + 2] = toByte(b, dither);
        }
    }
    return img;
}

// ---------------------------------------------------------------------------
// Icon

// Two self-avoiding walks on the floor's 5x5 cells, in cell-centre
// coordinates. They cross once so the translucency has something to show.
const QVector<QVector<QPoint>> &ribbonWalks()
{
    static const QVector<QVector<QPoint>> walks {
        {{0, 4}, {0, 3}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}},
        {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {4, 2}, {4, 3}, {4, 4}},
    };
    return walks;
}

bool walkIsSelfAvoiding(const QVector<QPoint> &walk)
{
    for (int i = 0; i < walk.size(); ++i) {
        if (i > 0 && (walk[i] - walk[i - 1]).manhattanLength() != 1)
            return false;
        for (int j = 0; j < i; ++j)
            if (walk[i] == walk[j])
                return false;
    }
    return true;
}

QImage renderIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const bool small = size <= 24;

    // Dark rounded tile behind everything.
    const double inset = small ? 0.0 : s * 0.03;
    QRectF tile(inset, inset, s - 2 * inset, s - 2 * inset);
    QLinearGradient bg(0, 0, 0, s);
    bg.setColorAt(0.0, QColor(0x22, 0x2a, 0x3c));
    bg.setColorAt(1.0, QColor(0x0a, 0x0d, 0x15));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    // The floor is the unit square mapped onto a diamond seen from above at
    // an angle. Drawing in floor coordinates makes the ribbons foreshorten
    // with it.
    const int cells = 5;
    const QPointF top(0.5 * s, (small ? 0.14 : 0.18) * s);
    const QPointF u((small ? 0.5 : 0.46) * s / cells, 0.32 * s / cells);
    const QPointF v(-(small ? 0.5 : 0.46) * s / cells, 0.32 * s / cells);
    const QTransform floor(u.x(), u.y(), v.x(), v.y(), top.x(), top.y());

    const double thick = s * (small ? 0.06 : 0.035);
    QPolygonF slab;
    slab << QPointF(0, 0) * floor << QPointF(cells, 0) * floor << QPointF(cells, cells) * floor
         << QPointF(0, cells) * floor;
    // Slab edge below the floor so it reads as a solid tile, not a sticker.
    QPolygonF side;
    side << slab[3] << slab[2] << slab[1] << slab[1] + QPointF(0, thick) << slab[2] + QPointF(0, thick)
         << slab[3] + QPointF(0, thick);
    p.setBrush(QColor(0x1c, 0x22, 0x2e));
    p.drawPolygon(side);

    QLinearGradient floorFill(slab[0], slab[2]);
    floorFill.setColorAt(0.0, QColor(0x6c, 0x78, 0x92));
    floorFill.setColorAt(1.0, QColor(0x3e, 0x48, 0x5e));
    p.setBrush(floorFill);
    p.drawPolygon(slab);

    p.setTransform(floor);
    if (size >= 48) {
        QPen grid(QColor(255, 255, 255, 40), 0.04);
        p.setPen(grid);
        for (int i = 1; i < cells; ++i) {
            p.drawLine(QPointF(i, 0), QPointF(i, cells));
            p.drawLine(QPointF(0, i), QPointF(cells, i));
        }
    }

    const QColor colours[] {QColor(255, 150, 40), QColor(50, 205, 255)};
    const double width = small ? 0.62 : 0.5;
    for (int w = 0; w < ribbonWalks().size(); ++w) {
        QPainterPath path;
        const QVector<QPoint> &walk = ribbonWalks()[w];
        path.moveTo(walk[0].x() + 0.5, walk[0].y() + 0.5);
        for (int i = 1; i < walk.size(); ++i)
            path.lineTo(walk[i].x() + 0.5, walk[i].y() + 0.5);

        // Shadow on the floor, then the ribbon itself lifted a little above it.
        p.setTransform(floor);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 90), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setTransform(floor * QTransform::fromTranslate(0, -s * (small ? 0.03 : 0.035)));
        QColor c = colours[w];
        c.setAlpha(small ? 235 : 205);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        if (!small) {
            // A lighter centre line gives the ribbon its sheen.
            QColor hi = c.lighter(150);
            hi.setAlpha(150);
            p.setPen(QPen(hi, width * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        }
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Classic DIB entry: BITMAPINFOHEADER with doubled height, bottom-up BGRA
// rows, then the 1-bit AND mask that pre-Vista shells and some toolkits still
// consult instead of the alpha channel.
QByteArray dibEntry(const QImage &argb)
{
    const int w = argb.width(), h = argb.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    putLe32(out, 40);
    putLe32(out, quint32(w));
    putLe32(out, quint32(2 * h));
    putLe16(out, 1);
    putLe16(out, 32);
    putLe32(out, 0); // BI_RGB
    putLe32(out, quint32(w * h * 4 + maskStride * h));
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) < 128)
                bits[x / 8] = char(uchar(bits[x / 8]) | (0x80u >> (x % 8)));
        out.append(bits);
    }
    return out;
}

QByteArray pngBytes(const QImage &img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Written by hand rather than through Qt's ico plugin, which stores one
// image per file.
QByteArray icoFile(const QVector<QImage> &images)
{
    QVector<QByteArray> payloads;
    for (const QImage &img : images)
        payloads << (img.width() >= 256 ? pngBytes(img) : dibEntry(img));

    QByteArray out;
    putLe16(out, 0);
    putLe16(out, 1); // icon, not cursor
    putLe16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int w = images[i].width(), h = images[i].height();
        out.append(char(w >= 256 ? 0 : w)); // 0 means 256
        out.append(char(h >= 256 ? 0 : h));
        out.append(char(0));
        out.append(char(0));
        putLe16(out, 1);
        putLe16(out, 32);
        putLe32(out, quint32(payloads[i].size()));
        putLe32(out, offset);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray &p : payloads)
        out.append(p);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Reads the icon back through Qt's own decoder: a wrong size, offset or mask
// stride in the container shows up here as a missing or garbled image.
bool icoRoundTrips(const QString &path, const QVector<QImage> &expected)
{
    QImageReader reader(path, "ico");
    if (reader.imageCount() != expected.size()) {
        std::fprintf(stderr, "imagegen: %s holds %d images, expected %d\n", qPrintable(path),
                     reader.imageCount(), expected.size());
        return false;
    }
    for (int i = 0; i < expected.size(); ++i) {
        if (!reader.jumpToImage(i)) {
            std::fprintf(stderr, "imagegen: cannot seek to icon image %d\n", i);
            return false;
        }
        const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage &want = expected[i];
        if (got.size() != want.size()) {
            std::fprintf(stderr, "imagegen: icon image %d is %dx%d, expected %dx%d\n", i, got.width(),
                         got.height(), want.width(), want.height());
            return false;
        }
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                // Fully transparent pixels may come back with any colour.
                if (qAlpha(a) != qAlpha(b) || (qAlpha(b) != 0 && a != b)) {
                    std::fprintf(stderr, "imagegen: icon image %d differs at %d,%d\n", i, x, y);
                    return false;
                }
            }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the ico decoder used for the self-check is a plugin
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(IMAGEGEN_DEFAULT_OUT);
    QDir dir(root);
    if (!dir.mkpath("cubemap") || !dir.mkpath("icon")) {
        std::fprintf(stderr, "imagegen: cannot create directories under %s\n", qPrintable(root));
        return 1;
    }

    for (const QVector<QPoint> &walk : ribbonWalks())
        if (!walkIsSelfAvoiding(walk)) {
            std::fprintf(stderr, "imagegen: a ribbon walk crosses itself or jumps\n");
            return 1;
        }

    const QImage env = makeEnvironment();
    const QString envPath = dir.filePath("cubemap/cubemap.png");
    if (!writeFile(envPath, pngBytes(env)))
        return 1;

    QVector<QImage> icons;
    for (int size : {16, 24, 32, 48, 64, 256})
        icons << renderIcon(size);
    const QString pngPath = dir.filePath("icon/rivoline.png");
    const QString icoPath = dir.filePath("icon/rivoline.ico");
    // Linux desktops pick a theme icon by size, and a 48 px menu icon scaled
    // down from 256 px loses the detail that the 48 px drawing keeps.
    const QString png48Path = dir.filePath("icon/rivoline-48.png");
    if (!writeFile(pngPath, pngBytes(icons.last())) || !writeFile(icoPath, icoFile(icons))
        || !writeFile(png48Path, pngBytes(icons.at(3))))
        return 1;
    if (!icoRoundTrips(icoPath, icons))
        return 1;

    std::printf("wrote %s\nwrote %s\nwrote %s\nwrote %s\n", qPrintable(envPath), qPrintable(pngPath),
                qPrintable(png48Path), qPrintable(icoPath));
    return 0;
}
