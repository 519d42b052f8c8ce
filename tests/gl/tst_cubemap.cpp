/*
 * Checks how one picture is cut into six cube-map faces, how those faces reach a GL texture, and
 * what colour a lookup in a given direction returns. The checks build on each other: fixed
 * rectangles pin faceRect, faceRect cuts the expected faces out of the picture, and the cube's
 * faces are then compared with what the texture holds. Last, one pixel drawn by GL is compared
 * with sampleCube's result for the same faces.
 */
#include "GlSupport.h"

#include "scene/QtOpenGLCubeMap.h"
#include "scene/Resources.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>

#include <GL/gl.h>

// Lets a Face travel in a QVariant, which the test table's columns and QFETCH need.
Q_DECLARE_METATYPE(QtOpenGLCubeMap::Face)

namespace {

// Runs parallel to FaceOrder: index i names the same face in both, +X with Right through -Z with
// Back. sampleCube expects its six images in this order too, so reorder all of them together or
// not at all.
const GLenum FaceTargets[6] = { GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z };
const QtOpenGLCubeMap::Face FaceOrder[6] = { QtOpenGLCubeMap::Right,  QtOpenGLCubeMap::Left,
                                             QtOpenGLCubeMap::Top,    QtOpenGLCubeMap::Bottom,
                                             QtOpenGLCubeMap::Front, QtOpenGLCubeMap::Back };

} // namespace

// The two tests that use GL each make their own GlContext, so no GL state carries over between
// tests or table rows.
class CubeMapTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, ahead of everything that opens the picture by its ":/"
    // path.
    void initTestCase() { initRivolineResources(); }
    void faceRects_data();
    void faceRects();
    void facesAreCutFromThePicture();
    void textureHoldsTheFaces();
    void samplingDirections_data();
    void samplingDirections();
    void unreadableImageGivesEmptyFaces();
};

void CubeMapTest::faceRects_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QtOpenGLCubeMap::Face>("face");
    QTest::addColumn<QRect>("rect");

    // The face edge is the smaller of a quarter of the width and a third of the height: min(200,
    // 188) = 188. Front starts one edge in, at 188, while right and back start at whole quarters
    // of the width, 400 and 600, so a gap lies between front's end at 376 and right.
    const QSize embedded(800, 565);
    QTest::newRow("800x565 left") << embedded << QtOpenGLCubeMap::Left << QRect(0, 188, 188, 188);
    QTest::newRow("800x565 front") << embedded << QtOpenGLCubeMap::Front << QRect(188, 188, 188, 188);
    QTest::newRow("800x565 right") << embedded << QtOpenGLCubeMap::Right << QRect(400, 188, 188, 188);
    QTest::newRow("800x565 back") << embedded << QtOpenGLCubeMap::Back << QRect(600, 188, 188, 188);
    QTest::newRow("800x565 top") << embedded << QtOpenGLCubeMap::Top << QRect(188, 0, 188, 188);
    QTest::newRow("800x565 bottom") << embedded << QtOpenGLCubeMap::Bottom << QRect(188, 376, 188, 188);
    const QSize cross(800, 600);
    QTest::newRow("800x600 right") << cross << QtOpenGLCubeMap::Right << QRect(400, 200, 200, 200);
    QTest::newRow("800x600 back") << cross << QtOpenGLCubeMap::Back << QRect(600, 200, 200, 200);
    QTest::newRow("800x600 bottom") << cross << QtOpenGLCubeMap::Bottom << QRect(200, 400, 200, 200);
    // Here the height limits the edge: min(250, 200) = 200. Right and back still start at 2 * 250
    // and 3 * 250.
    const QSize wide(1000, 600);
    QTest::newRow("1000x600 front") << wide << QtOpenGLCubeMap::Front << QRect(200, 200, 200, 200);
    QTest::newRow("1000x600 right") << wide << QtOpenGLCubeMap::Right << QRect(500, 200, 200, 200);
    QTest::newRow("1000x600 back") << wide << QtOpenGLCubeMap::Back << QRect(750, 200, 200, 200);
    // A default QSize is -1 by -1, not 0 by 0; the rectangle must still come out with zero width
    // and height.
    QTest::newRow("empty") << QSize() << QtOpenGLCubeMap::Front << QRect(0, 0, 0, 0);
}

void CubeMapTest::faceRects()
{
    QFETCH(QSize, image);
    QFETCH(QtOpenGLCubeMap::Face, face);
    QFETCH(QRect, rect);
    QCOMPARE(QtOpenGLCubeMap::faceRect(face, image), rect);
}

void CubeMapTest::facesAreCutFromThePicture()
{
    // Images of different formats never compare equal, so the source is brought to the format the
    // faces must have.
    const QImage source = QImage(":/cubemap/cubemap.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(source.size(), QSize(800, 565));
    QtOpenGLCubeMap cube(":/cubemap/cubemap.png");
    for (QtOpenGLCubeMap::Face face : FaceOrder) {
        const QImage &image = cube.face(face);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        // Pixel (x + i, y + j) of the picture is texel (i, j), rows from the top.
        QCOMPARE(image, source.copy(QtOpenGLCubeMap::faceRect(face, source.size())));
    }
}

void CubeMapTest::textureHoldsTheFaces()
{
    GlContext gl;
    QVERIFY(gl.isValid());
    QtOpenGLCubeMap cube(":/cubemap/cubemap.png");
    cube.upload();
    QVERIFY(cube.isCreated());
    cube.bind(0);

    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, &value);
    QCOMPARE(value, GLint(GL_LINEAR));
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, &value);
    QCOMPARE(value, GLint(GL_LINEAR));
    for (GLenum wrap : { GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R }) {
        glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, wrap, &value);
        QCOMPARE(value, GLint(GL_CLAMP_TO_EDGE));
    }

    for (int i = 0; i < 6; ++i) {
        GLint w = 0, h = 0, format = 0;
        glGetTexLevelParameteriv(FaceTargets[i], 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(FaceTargets[i], 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(FaceTargets[i], 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        QCOMPARE(QSize(w, h), QSize(188, 188));
        QVERIFY(format == GL_RGBA || format == GL_RGBA8);

        // What GL holds is the face, byte for byte, with an opaque alpha.
        QImage read(188, 188, QImage::Format_RGB32);
        // A row is 188 * 4 = 752 bytes, a multiple of 4, so GL's rows line up with QImage's
        // without padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(FaceTargets[i], 0, GL_BGRA, GL_UNSIGNED_BYTE, read.bits());
        QCOMPARE(read, cube.face(FaceOrder[i]));
        QCOMPARE(qAlpha(read.pixel(17, 93)), 255);
    }
    cube.release();
    // GL keeps an error flag until it is read, so this one check covers the calls above.
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    cube.destroy();
}

void CubeMapTest::samplingDirections_data()
{
    QTest::addColumn<QVector3D>("direction");
    QTest::addColumn<int>("face"); // index into FaceOrder for the axis directions, else -1

    QTest::newRow("+X reads the right face") << QVector3D(1, 0, 0) << 0;
    QTest::newRow("-X reads the left face") << QVector3D(-1, 0, 0) << 1;
    QTest::newRow("+Y reads the top face") << QVector3D(0, 1, 0) << 2;
    QTest::newRow("-Y reads the bottom face") << QVector3D(0, -1, 0) << 3;
    QTest::newRow("+Z reads the front face") << QVector3D(0, 0, 1) << 4;
    QTest::newRow("-Z reads the back face") << QVector3D(0, 0, -1) << 5;
    // The largest component picks the face, so these three land on right, front and bottom. For
    // (1, 0.4, -0.3) sampleCube gets u = 0.65 * 188 - 0.5 = 121.7 and v = 0.3 * 188 - 0.5 = 55.9,
    // which blends columns 121 and 122 with rows 55 and 56.
    QTest::newRow("off axis 1") << QVector3D(1, 0.4f, -0.3f) << -1;
    QTest::newRow("off axis 2") << QVector3D(-0.2f, 0.7f, 1) << -1;
    QTest::newRow("off axis 3") << QVector3D(0.5f, -1, 0.45f) << -1;
}

void CubeMapTest::samplingDirections()
{
    QFETCH(QVector3D, direction);
    QFETCH(int, face);

    GlContext gl;
    QVERIFY(gl.isValid());
    QtOpenGLCubeMap cube(":/cubemap/cubemap.png");
    cube.upload();

    // Draw one pixel whose colour is the cube map sampled in one direction.
    QOpenGLFramebufferObject target(1, 1);
    QVERIFY(target.bind());
    QOpenGLShaderProgram program;
    // The vertex passes through untransformed, so the quad from -1 to 1 fills the whole viewport.
    QVERIFY(program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                            "void main() { gl_Position = gl_Vertex; }"));
    QVERIFY(program.addShaderFromSourceCode(
            QOpenGLShader::Fragment,
            "uniform samplerCube cube; uniform vec3 direction;"
            "void main() { gl_FragColor = textureCube(cube, direction); }"));
    QVERIFY(program.bind());
    // Must equal the unit given to cube.bind below.
    program.setUniformValue("cube", 0);
    program.setUniformValue("direction", direction);
    cube.bind(0);
    // Binding a framebuffer object leaves the viewport alone, so it is set to the one-pixel target
    // here.
    glViewport(0, 0, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    const QRgb gpu = target.toImage().pixel(0, 0);
    cube.release();
    program.release();
    target.release();

    QImage faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = cube.face(FaceOrder[i]);
    const QVector3D cpu = sampleCube(faces, direction) * 255.0f;
    const QRgb expected = qRgb(qRound(cpu.x()), qRound(cpu.y()), qRound(cpu.z()));
    // Two steps of 255 leave room for the GPU's filter precision and for rounding to 8 bits.
    QVERIFY2(channelDistance(gpu, expected) <= 2,
             qPrintable(QString("%1 vs %2").arg(gpu, 8, 16).arg(expected, 8, 16)));

    // A second check that does not rely on sampleCube. Along an axis u and v are both 188 / 2 -
    // 0.5 = 93.5, so texels 93 and 94 weigh the same each way. The integer division by 4 drops
    // less than one step, within the tolerance.
    if (face >= 0) {
        // The centre of a face: the mean of its four middle texels.
        const QImage &f = faces[face];
        int r = 0, g = 0, b = 0;
        for (int j = 93; j <= 94; ++j)
            for (int i = 93; i <= 94; ++i) {
                r += qRed(f.pixel(i, j));
                g += qGreen(f.pixel(i, j));
                b += qBlue(f.pixel(i, j));
            }
        QVERIFY(channelDistance(gpu, qRgb(r / 4, g / 4, b / 4)) <= 2);
    }
    cube.destroy();
}

// A failed load shows as a null face image, and finding that out takes no GL context.
void CubeMapTest::unreadableImageGivesEmptyFaces()
{
    QtOpenGLCubeMap cube("/nonexistent/picture.png");
    QVERIFY(cube.face(QtOpenGLCubeMap::Front).isNull());
}

// The GUI application object is needed for the offscreen surface and the GL context.
QTEST_MAIN(CubeMapTest)
#include "tst_cubemap.moc"
