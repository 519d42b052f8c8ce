#include "GlSupport.h"

#include "app/QtFrameRateOverlay.h"

#include <QOpenGLFunctions>
#include <QtTest>

#include <vector>

namespace {

// The GL state a frame's drawing depends on, read back from GL.
std::vector<double> glState()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    std::vector<double> state;
    auto doubles = [&](GLenum name, int count) {
        std::vector<GLdouble> values(size_t(count), 0);
        ::glGetDoublev(name, values.data());
        state.insert(state.end(), values.begin(), values.end());
    };
    auto integers = [&](GLenum name, int count) {
        std::vector<GLint> values(size_t(count), 0);
        gl->glGetIntegerv(name, values.data());
        state.insert(state.end(), values.begin(), values.end());
    };
    doubles(GL_MODELVIEW_MATRIX, 16);
    doubles(GL_PROJECTION_MATRIX, 16);
    doubles(GL_TEXTURE_MATRIX, 16);
    doubles(GL_CURRENT_COLOR, 4);
    integers(GL_MATRIX_MODE, 1);
    integers(GL_VIEWPORT, 4);
    integers(GL_CURRENT_PROGRAM, 1);
    integers(GL_ACTIVE_TEXTURE, 1);
    integers(GL_TEXTURE_BINDING_2D, 1);
    integers(GL_BLEND_SRC_RGB, 1);
    integers(GL_BLEND_DST_RGB, 1);
    integers(GL_DEPTH_WRITEMASK, 1);
    integers(GL_DEPTH_FUNC, 1);
    integers(GL_UNPACK_ALIGNMENT, 1);
    integers(GL_FRAMEBUFFER_BINDING, 1);
    for (GLenum capability : { GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_TEXTURE_2D, GL_CULL_FACE,
                               GL_COLOR_MATERIAL, GL_NORMALIZE, GL_SCISSOR_TEST, GL_LINE_SMOOTH,
                               GL_LIGHT0 })
        state.push_back(gl->glIsEnabled(capability));
    return state;
}

// The scene at a frozen time, with the --fps box drawn on top when asked,
// as the preview draws it.
class OverlaidRivo : public TestRivo
{
public:
    QScopedPointer<QtFrameRateOverlay> overlay;
    bool overlaid = false;
    // When set: the box is drawn once for each of these times (ms of the
    // box's clock) instead of once at the time of its own clock.
    std::vector<qint64> boxTimes;
    std::vector<double> stateBefore;
    std::vector<double> stateAfter;

protected:
    void paintGL() override
    {
        TestRivo::paintGL();
        if (!overlaid)
            return;
        stateBefore = glState();
        const qreal ratio = devicePixelRatioF();
        const QSize size(qRound(width() * ratio), qRound(height() * ratio));
        if (boxTimes.empty())
            overlay->draw(size, ratio);
        for (qint64 ms : boxTimes)
            overlay->draw(size, ratio, ms);
        stateAfter = glState();
    }
};

} // namespace

// The --fps box: drawn where it says, changing nothing else in the picture
// or in GL's state.
class OverlayTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheBoxChanges_data();
    void onlyTheBoxChanges();
    void boxShowsWhatIsDrawn();
};

void OverlayTest::onlyTheBoxChanges_data()
{
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");
    QTest::newRow("plasma on") << true << false;
    QTest::newRow("plasma off, turning") << false << true;
}

void OverlayTest::onlyTheBoxChanges()
{
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);
    OverlaidRivo widget;
    widget.resize(420, 300);
    widget.setPlasma(plasma);
    widget.setRotate(rotate);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setCountSeeded(20, 7);
    widget.makeCurrent();
    widget.overlay.reset(new QtFrameRateOverlay(widget.scene()));
    widget.doneCurrent();

    // The same frozen time throughout; the floor first settles into its
    // caches.
    const double ms = 10;
    for (int i = 0; i < 3; ++i)
        widget.frameAt(ms);
    const QImage before = widget.frameAt(ms);
    widget.overlaid = true;
    const QImage overlaid = widget.frameAt(ms);
    widget.overlaid = false;
    const QImage after = widget.frameAt(ms);
    QCOMPARE(after, before); // the comparison below means something

    QVERIFY(!widget.stateBefore.empty());
    QVERIFY(widget.stateBefore == widget.stateAfter);

    // The box in image rows, top first; GL counts from the bottom.
    const QRect glBox = widget.overlay->box();
    QVERIFY(glBox.width() > 100 && glBox.height() > 20);
    const QRect box(glBox.x(), overlaid.height() - glBox.y() - glBox.height(), glBox.width(),
                    glBox.height());
    QVERIFY(QRect(QPoint(0, 0), overlaid.size()).contains(box));
    QVERIFY(box.bottom() > overlaid.height() * 3 / 4 && box.left() < overlaid.width() / 4);

    int outsideChanged = 0;
    int insideChanged = 0;
    int insideBright = 0;
    for (int y = 0; y < overlaid.height(); ++y)
        for (int x = 0; x < overlaid.width(); ++x) {
            const bool changed = overlaid.pixel(x, y) != before.pixel(x, y);
            if (box.contains(x, y)) {
                insideChanged += changed;
                insideBright += qGray(overlaid.pixel(x, y)) > 200; // the white text
            } else {
                outsideChanged += changed;
            }
        }
    QCOMPARE(outsideChanged, 0);
    // Over the black below the floor only the text shows.
    QVERIFY2(insideBright > 50, qPrintable(QString::number(insideBright)));
    QVERIFY(insideChanged >= insideBright);
}

// The box tells the walkers there are, which a count beyond the lattice's
// room (a hand-edited file) exceeds, and its text fits in it whatever the
// rate.
void OverlayTest::boxShowsWhatIsDrawn()
{
    OverlaidRivo widget;
    widget.resize(420, 300);
    widget.setPlasma(false);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setCountSeeded(5000, 7);
    QCOMPARE(widget.scene()->paths().size(), 40 * 40);
    widget.makeCurrent();
    widget.overlay.reset(new QtFrameRateOverlay(widget.scene()));
    widget.doneCurrent();
    widget.overlaid = true;

    widget.boxTimes = { 0 };
    widget.frameAt(10);
    QCOMPARE(widget.overlay->text(),
             (QStringList{ "FPS: -", "1600 walkers, plasma off, turning off" }));

    // 2500 frames in the box's second; and fewer walkers from then on.
    widget.setCount(3);
    widget.boxTimes.clear();
    for (int i = 1; i <= 2500; ++i)
        widget.boxTimes.push_back(i * 1000 / 2500);
    const QImage shown = widget.frameAt(10);
    QCOMPARE(widget.overlay->text(),
             (QStringList{ "FPS: 2500.0", "3 walkers, plasma off, turning off" }));

    // No glyph reaches the box's right edge, where a box too narrow for its
    // text would cut it.
    const QRect glBox = widget.overlay->box();
    const QRect box(glBox.x(), shown.height() - glBox.y() - glBox.height(), glBox.width(),
                    glBox.height());
    int bright = 0;
    int atTheEdge = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool glyph = qGray(shown.pixel(x, y)) > 200;
            bright += glyph;
            atTheEdge += glyph && x >= box.right() - 1;
        }
    QVERIFY2(bright > 50, qPrintable(QString::number(bright)));
    QCOMPARE(atTheEdge, 0);
}

QTEST_MAIN(OverlayTest)
#include "tst_overlay.moc"
