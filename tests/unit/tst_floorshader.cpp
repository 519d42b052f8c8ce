#include "scene/floor/QvFloorArea.h"
#include "scene/floor/QvFloorShader.h"
#include "scene/QvSceneView.h"
#include "scene/Resources.h"

#include <QFile>
#include <QtTest>

// What the floor's caches read from the floor's fragment source, and where
// they are shaded on screen: plain text and arithmetic, no GL.
class FloorShaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reachReadFromTheShader();
    void reachRefusedWhereTheCodeDiffers_data();
    void reachRefusedWhereTheCodeDiffers();
    void noiseReplacedAndHashTaken();
    void bandsShareTheFloorsPixels_data();
    void bandsShareTheFloorsPixels();

private:
    QString m_source;
};

void FloorShaderTest::initTestCase()
{
    initRivolineResources();
    QFile file(":/shader/fragment.glsl");
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_source = QString::fromLatin1(file.readAll());
}

void FloorShaderTest::reachReadFromTheShader()
{
    // The camera orbits 200.2 units out at an elevation of 0.2 +- 0.2 rad,
    // marches 70 units, and reads the noise at 0.06125 times the position,
    // the second layer 1234.567 further on.
    const std::optional<QvFloorShader::Reach> reach = QvFloorShader(m_source).reach();
    QVERIFY(reach);
    QCOMPARE(reach->cameraDistance, 200.2);
    QCOMPARE(reach->minElevation, 0.0);
    QCOMPARE(reach->maxElevation, 0.4);
    QCOMPARE(reach->marchDepth, 70.0);
    QCOMPARE(reach->noiseFrequency, 0.06125);
    QCOMPARE(reach->secondLayerOffset, 1234.567);

    // An edit to a constant is followed.
    QString edited = m_source;
    QVERIFY(edited.contains("if (s > 70.0)"));
    edited.replace("if (s > 70.0)", "if (s > 90.5)");
    QCOMPARE(QvFloorShader(edited).reach()->marchDepth, 90.5);
}

void FloorShaderTest::reachRefusedWhereTheCodeDiffers_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The layers at different frequencies, a camera that is not scaled by
    // one number, a march with no depth, the elevation in another form.
    QTest::newRow("layers apart") << "noise(p * 0.06125 + 1234.567)" << "noise(p * 0.07 + 1234.567)";
    QTest::newRow("camera") << ") * 200.2;" << ") * uScale;";
    QTest::newRow("depth") << "if (s > 70.0)" << "if (s > uDepth)";
    QTest::newRow("elevation") << "* 0.2 + 0.2;" << "* 0.2;";
    QTest::newRow("two marches") << "if (s > 70.0)" << "if (s > 70.0) break; if (s > 80.0)";
}

void FloorShaderTest::reachRefusedWhereTheCodeDiffers()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QString edited = m_source;
    QCOMPARE(edited.count(from), 1);
    edited.replace(from, to);
    QVERIFY(!QvFloorShader(edited).reach());
}

void FloorShaderTest::noiseReplacedAndHashTaken()
{
    const QvFloorShader shader(m_source);
    const QString noise = "float noise(vec3 p) { return 0.5; }";
    const QString replaced = shader.withNoise(noise);
    QCOMPARE(replaced.count("float noise("), 1);
    QVERIFY(replaced.contains(noise));
    QVERIFY(!replaced.contains("Hash3d(i + vec3(1.0, 1.0, 1.0))"));
    const QString hash = shader.hashFunction();
    QVERIFY(hash.startsWith("float Hash3d(vec3 q)"));
    QVERIFY(hash.endsWith("}"));
    QCOMPARE(hash.count('{'), hash.count('}'));

    const QvFloorShader plain("void main() { gl_FragColor = vec4(1.0); }");
    QVERIFY(plain.withNoise(noise).isEmpty());
    QVERIFY(plain.hashFunction().isEmpty());
    QVERIFY(!plain.reach());
}

void FloorShaderTest::bandsShareTheFloorsPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("disc");
    QTest::newRow("800x600 square") << QSize(800, 600) << false;
    QTest::newRow("3840x2160 disc") << QSize(3840, 2160) << true;
    QTest::newRow("480x560 disc") << QSize(480, 560) << true;
}

void FloorShaderTest::bandsShareTheFloorsPixels()
{
    // Bands cover the cache from the bottom row to the top, in order, and
    // each holds about the same number of the polygon's pixels.
    QFETCH(QSize, size);
    QFETCH(bool, disc);
    const QvSceneView view(size);
    const QvFloorArea area(disc ? QvFloorArea::Fill::Disc : QvFloorArea::Fill::Square, 10.0, view,
                           size);
    QVERIFY(!area.isEmpty());
    QCOMPARE(area.drawsSquare(), !disc);
    QVERIFY(!area.ring().empty());
    QCOMPARE(area.ring().size(), area.ringNormals().size());
    const int bands = 40;
    QCOMPARE(area.bandRow(0, bands), 0);
    QCOMPARE(area.bandRow(bands, bands), size.height());
    // The polygon lies within the box the view gives its outline.
    const QRect box = view.boxOnScreen({ { -7.5, -7.5 }, { 7.5, -7.5 }, { 7.5, 7.5 }, { -7.5, 7.5 } },
                                       0.0, 0.0, 0);
    QVERIFY(area.bandRow(1, bands) >= box.top() - 1);
    QVERIFY(area.bandRow(bands - 1, bands) <= box.bottom() + 1);
    QVector<int> heights;
    for (int b = 0; b < bands; ++b) {
        const int y0 = area.bandRow(b, bands), y1 = area.bandRow(b + 1, bands);
        QVERIFY2(y1 >= y0, qPrintable(QString("band %1: rows %2 to %3").arg(b).arg(y0).arg(y1)));
        heights << y1 - y0;
    }
    // Near the eye the floor is wide, so the bands there are short; far
    // off it narrows, and the bands grow taller (a disc cut off by a narrow
    // window's sides can be as wide at both ends).
    const QString both = QString("%1 and %2 rows").arg(heights[1]).arg(heights[bands - 2]);
    QVERIFY2(heights[1] <= heights[bands - 2], qPrintable(both));
    if (!disc)
        QVERIFY2(heights[1] < heights[bands - 2], qPrintable(both));
}

QTEST_APPLESS_MAIN(FloorShaderTest)
#include "tst_floorshader.moc"
