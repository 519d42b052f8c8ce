// How fast the plasma's picture changes: the floor drawn directly (its own
// program, no caches) at a few animation times and again some seconds of
// animation time later, compared pixel by pixel.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/plasma_change [WIDTHxHEIGHT]
//
// Prints, per start time and span, the share of floor pixels that moved by
// more than 1/255 and 2/255 (largest of the three channels), the 99.9th
// percentile and the largest move. The floor's pixels are those that are not
// black at the start time.

#include "scene/floor/QtFloor.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

class FrozenRivo : public QtRivo
{
public:
    FrozenRivo() { scene()->setClockSource([this] { return at; }); }

    double at = 0;
    QImage frameAt(double ms)
    {
        at = ms;
        return grabFramebuffer();
    }
};

int distance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)) });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSize size(640, 480);
    if (argc > 1) {
        const QStringList parts = QString::fromLatin1(argv[1]).split('x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    FrozenRivo rivo;
    rivo.setCount(0);
    rivo.setColor(QColor(0, 0, 0, 0));
    rivo.setPlasma(true);
    rivo.setRotate(false);
    rivo.resize(size);
    rivo.show();
    QElapsedTimer wait;
    wait.start();
    while (!(rivo.windowHandle() && rivo.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    rivo.scene()->floor()->setCaching(false);

    QTextStream out(stdout);
    out << "floor " << size.width() << "x" << size.height()
        << ", plasma on, drawn directly; moves in 1/255 of the largest channel\n";
    out << "start (s)  span (s)  > 1/255  > 2/255  99.9th  largest\n";
    const double starts[] = { 10e3, 1.1e6, 2.9e6, 4.7e6, 6.0e6 };
    const double spans[] = { 40, 100, 300, 1000, 2000, 3000, 5000, 10000 };
    for (double start : starts) {
        const QImage first = rivo.frameAt(start);
        for (double span : spans) {
            const QImage later = rivo.frameAt(start + span);
            std::vector<int> moves;
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x) {
                    const QRgb p = first.pixel(x, y);
                    if ((p & RGB_MASK) == 0)
                        continue;
                    moves.push_back(distance(p, later.pixel(x, y)));
                }
            if (moves.empty())
                return 1;
            std::sort(moves.begin(), moves.end());
            const double n = double(moves.size());
            const auto over = [&](int level) {
                return double(moves.end() - std::upper_bound(moves.begin(), moves.end(), level)) / n;
            };
            out << QString("%1  %2  %3 %  %4 %  %5  %6\n")
                            .arg(start / 1000, 8, 'f', 0)
                            .arg(span / 1000, 8, 'f', 2)
                            .arg(100 * over(1), 6, 'f', 1)
                            .arg(100 * over(2), 6, 'f', 1)
                            .arg(moves[size_t(0.999 * (n - 1))], 6)
                            .arg(moves.back(), 7);
            out.flush();
        }
    }
    return 0;
}
