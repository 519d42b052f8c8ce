/*
 * Checks the geometry objects against a real GL context by reading their buffers back from the
 * driver and comparing sizes and contents with values worked out by hand. Every test takes the
 * same path: create the object, initialize it, for ribbons build it from one or more walkers'
 * routes, read the buffers, then draw and check that no GL state is left behind. All tests share
 * one context, made before the first of them runs, and pending GL errors are drained before each
 * test so that a failure is charged to the right one.
 */
#include "GlSupport.h"

#include "geometry/QvGeometryGrid.h"
#include "geometry/QvGeometryRivo.h"
#include "geometry/QvGeometrySquare.h"
#include "model/QvLattice.h"
#include "model/QvPath.h"

#include <QOpenGLFunctions>
#include <QRandomGenerator>
#include <QVector3D>

#include <GL/gl.h>

namespace {

// The size GL reports for the buffer's data store; -1 when it does not exist.
int bufferSize(QOpenGLBuffer *buffer)
{
    // The size can only be asked of a bound buffer. A failed bind gives -1, which keeps a buffer
    // that was never created apart from one that exists but is empty, reported as 0.
    if (!buffer->bind())
        return -1;
    const int size = buffer->size();
    buffer->release();
    return size;
}

// The buffer's first `count` values; all it holds when count is negative.
template<typename T>
QVector<T> readBuffer(QOpenGLBuffer *buffer, int count = -1)
{
    // A missing buffer has size -1, and -1 / 4 or -1 / 8 truncates to 0 in integer division, so it
    // yields an empty vector instead of a negative length.
    QVector<T> data(count >= 0 ? count : bufferSize(buffer) / int(sizeof(T)));
    buffer->bind();
    if (!data.isEmpty())
        buffer->read(0, data.data(), data.size() * int(sizeof(T)));
    buffer->release();
    return data;
}

// Takes the i-th x, y, z triple of a flat array, narrowed to float, so double and single precision
// buffers can be compared with the same QVector3D values.
template<typename T>
QVector3D vertex(const QVector<T> &positions, int i)
{
    return QVector3D(float(positions.at(3 * i)), float(positions.at(3 * i + 1)),
                     float(positions.at(3 * i + 2)));
}

GLint integer(GLenum name)
{
    // A failing glGetIntegerv writes nothing, so the -1 remains and cannot pass for the 0 that
    // means "nothing bound".
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Client arrays off and nothing bound to the buffer targets.
void verifyCleanState()
{
    // A failed check here returns only from this helper; the calling test is marked failed but
    // runs on. The error check also catches errors raised by earlier GL calls in the test.
    QVERIFY(!glIsEnabled(GL_VERTEX_ARRAY));
    QVERIFY(!glIsEnabled(GL_NORMAL_ARRAY));
    QVERIFY(!glIsEnabled(GL_COLOR_ARRAY));
    QCOMPARE(integer(GL_ARRAY_BUFFER_BINDING), 0);
    QCOMPARE(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

class GeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void grid();
    void square();
    void ribbon();
    void ribbonOfOneCellAndReplacement();
    void ribbonsOfManyWalkersInOneStrip();
    void drawBeforeInitializeDrawsNothing();
    void destroyWithoutGl();

private:
    // Shared by all tests and replaced in destroyWithoutGl(), so don't keep pointers to the
    // context across tests.
    QScopedPointer<GlContext> m_gl;
};

void GeometryTest::initTestCase()
{
    m_gl.reset(new GlContext);
    // When this fails, Qt Test skips the test functions, so none of them runs without a context.
    QVERIFY(m_gl->isValid());
}

void GeometryTest::init()
{
    // glGetError() hands out one recorded error per call, hence the loop until none is left.
    while (glGetError() != GL_NO_ERROR) { }
}

void GeometryTest::grid()
{
    QvGeometryGrid grid;
    QCOMPARE(grid.indexCount(), 0);
    QCOMPARE(grid.mode(), GLenum(GL_LINES));
    grid.initialize();

    // 40 lines each way make 80 lines of two vertices: 160 indices of 4 bytes, and 160 * 3 doubles
    // of 8 bytes = 3840.
    QCOMPARE(grid.indexCount(), 160);
    QCOMPARE(bufferSize(grid.vertexBuffer()), 3840);
    QCOMPARE(bufferSize(grid.indexBuffer()), 640);
    QCOMPARE(bufferSize(grid.normalBuffer()), 0); // lines carry no normals

    const QVector<double> v = readBuffer<double>(grid.vertexBuffer());
    // Vertices 0 to 79 are the lines along z, stepping in x by 1/39; from 80 on come the lines
    // along x.
    QCOMPARE(vertex(v, 0), QVector3D(-0.5f, 0, -0.5f));
    QCOMPARE(vertex(v, 1), QVector3D(-0.5f, 0, 0.5f));
    QCOMPARE(vertex(v, 2), QVector3D(float(1.0 / 39 - 0.5), 0, -0.5f));
    QCOMPARE(vertex(v, 78), QVector3D(0.5f, 0, -0.5f));
    QCOMPARE(vertex(v, 79), QVector3D(0.5f, 0, 0.5f));
    QCOMPARE(vertex(v, 80), QVector3D(-0.5f, 0, -0.5f));
    QCOMPARE(vertex(v, 81), QVector3D(0.5f, 0, -0.5f));
    QCOMPARE(vertex(v, 159), QVector3D(0.5f, 0, 0.5f));
    // Scaled by 10 the lines pass through the lattice cell centres.
    QvLattice lattice;
    for (int i = 0; i < 40; ++i)
        QCOMPARE(v.at(6 * i) * 10.0, lattice.cell(i)->x());

    const QVector<quint32> indices = readBuffer<quint32>(grid.indexBuffer());
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(indices.at(i), quint32(i));

    grid.draw();
    verifyCleanState();
}

void GeometryTest::square()
{
    QvGeometrySquare square;
    QCOMPARE(square.mode(), GLenum(GL_TRIANGLE_STRIP));
    square.initialize();

    QCOMPARE(square.indexCount(), 4);
    // Four vertices of three doubles: 4 * 3 * 8 = 96 bytes.
    QCOMPARE(bufferSize(square.vertexBuffer()), 96);
    QCOMPARE(bufferSize(square.normalBuffer()), 96);
    QCOMPARE(bufferSize(square.indexBuffer()), 16);

    const QVector<double> v = readBuffer<double>(square.vertexBuffer());
    const QVector<double> n = readBuffer<double>(square.normalBuffer());
    const QVector3D corners[] = { { -0.5f, 0, -0.5f }, { -0.5f, 0, 0.5f },
                                  { 0.5f, 0, -0.5f },  { 0.5f, 0, 0.5f } };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(vertex(v, i), corners[i]);
        QCOMPARE(vertex(n, i), QVector3D(0, 1, 0));
    }
    // Both strip triangles, (0, 1, 2) and (2, 1, 3), face up: counter-
    // clockwise seen from +y means their normal points along +y.
    const int triangles[2][3] = { { 0, 1, 2 }, { 2, 1, 3 } };
    for (const auto &t : triangles) {
        const QVector3D a = vertex(v, t[0]), b = vertex(v, t[1]), c = vertex(v, t[2]);
        QVERIFY(QVector3D::crossProduct(b - a, c - a).y() > 0);
    }

    square.draw();
    verifyCleanState();
}

void GeometryTest::ribbon()
{
    QvLattice lattice;
    // A fixed seed makes the walk the same on every run.
    QRandomGenerator random(77);
    QvPath path(&lattice, &random);
    for (int i = 0; i < 9; ++i)
        QVERIFY(path.step());
    // The route includes the starting cell, so nine steps give ten cells.
    const size_t n = path.route().size();
    QCOMPARE(n, size_t(10));

    QvGeometryRivo ribbon;
    ribbon.initialize();
    ribbon.build(path);

    // Single precision, the storage just as large as the first build needs.
    QCOMPARE(ribbon.indexCount(), int(2 * n));
    // Each cell gives two vertices: 2 * 3 floats of position (24 bytes), 2 * 4 floats of colour
    // (32) and 2 indices (8).
    QCOMPARE(bufferSize(ribbon.vertexBuffer()), int(24 * n));
    QCOMPARE(bufferSize(ribbon.colorBuffer()), int(32 * n));
    QCOMPARE(bufferSize(ribbon.indexBuffer()), int(8 * n));

    const QVector<float> v = readBuffer<float>(ribbon.vertexBuffer());
    const QVector<float> c = readBuffer<float>(ribbon.colorBuffer());
    const QVector<quint32> indices = readBuffer<quint32>(ribbon.indexBuffer());
    const QColor color = path.color();
    int k = 0;
    for (const QvCell *cell : path.route()) {
        // Bottom then top vertex of every cell, in route order.
        const double expected[6] = { cell->x(), 0.01, cell->z(), cell->x(), 0.25, cell->z() };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(v.at(6 * k + i), float(expected[i]));
        const double colours[8] = { color.redF(), color.greenF(), color.blueF(), 0.1,
                                    color.redF(), color.greenF(), color.blueF(), 200.0 / 255.0 };
        for (int i = 0; i < 8; ++i)
            QCOMPARE(c.at(8 * k + i), float(colours[i]));
        ++k;
    }
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(indices.at(i), quint32(i));

    ribbon.draw();
    verifyCleanState();
}

void GeometryTest::ribbonOfOneCellAndReplacement()
{
    QvLattice lattice;
    QRandomGenerator random(5);
    QvPath longer(&lattice, &random);
    for (int i = 0; i < 4; ++i)
        QVERIFY(longer.step());
    QvPath fresh(&lattice, &random);

    QvGeometryRivo ribbon;
    ribbon.initialize();
    ribbon.build(longer);
    QCOMPARE(ribbon.indexCount(), 10);
    ribbon.build(fresh);
    QCOMPARE(ribbon.indexCount(), 2);
    // The shorter ribbon is written over the start of the storage the
    // longer one made, which stays as it was.
    QCOMPARE(bufferSize(ribbon.vertexBuffer()), 10 * 12);
    // Only the first two vertices are read, since the rest of the storage still belongs to the
    // longer ribbon.
    const QVector<float> v = readBuffer<float>(ribbon.vertexBuffer(), 6);
    QCOMPARE(v.at(0), float(fresh.route().front()->x()));
    QCOMPARE(v.at(2), float(fresh.route().front()->z()));
    QCOMPARE(readBuffer<quint32>(ribbon.indexBuffer(), 2), (QVector<quint32>{ 0, 1 }));

    // A build that does not fit doubles the storage, or more where needed.
    QvPath third(&lattice, &random);
    for (int i = 0; i < 9; ++i)
        QVERIFY(third.step());
    ribbon.build(third);
    QCOMPARE(ribbon.indexCount(), 20);
    // Ten cells need 20 vertices, exactly twice the 10 there was room for. Value 57 = 3 * 19 below
    // is the x of the last one, the top vertex of the last cell.
    QCOMPARE(bufferSize(ribbon.vertexBuffer()), 20 * 12);
    QCOMPARE(bufferSize(ribbon.indexBuffer()), 20 * 4);
    QCOMPARE(float(readBuffer<float>(ribbon.vertexBuffer(), 60).at(57)),
             float(third.route().back()->x()));
}

void GeometryTest::ribbonsOfManyWalkersInOneStrip()
{
    QvLattice lattice;
    QRandomGenerator random(12);
    QvPathList paths;
    const int steps[] = { 3, 0, 5 }; // the middle walker's ribbon is a lone cell
    for (int s : steps) {
        paths.append(QSharedPointer<QvPath>::create(&lattice, &random));
        for (int i = 0; i < s; ++i)
            QVERIFY(paths.last()->step());
    }

    QvGeometryRivo ribbon;
    ribbon.initialize();
    ribbon.build(paths);

    // 8 + 2 + 12 vertices, and two joins of two repeated indices each.
    const QVector<float> v = readBuffer<float>(ribbon.vertexBuffer());
    const QVector<float> c = readBuffer<float>(ribbon.colorBuffer());
    const QVector<quint32> indices = readBuffer<quint32>(ribbon.indexBuffer());
    QCOMPARE(v.size(), 22 * 3);
    QCOMPARE(c.size(), 22 * 4);
    QCOMPARE(ribbon.indexCount(), 22 + 4);
    // Each join repeats the last index of one ribbon and the first of the next (7, 8 and 9, 10).
    // Two extra indices keep every ribbon starting at an even position, 0, 10 and 14, so the
    // strip's alternating winding is the same for each walker.
    const QVector<quint32> expected = { 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10,
                                        10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 };
    QCOMPARE(indices, expected);

    // Each walker's vertices follow in list order, in its own colour.
    int vertexIndex = 0;
    for (const auto &path : paths) {
        for (const QvCell *cell : path->route()) {
            QCOMPARE(v.at(3 * vertexIndex), float(cell->x()));
            // Offset 4 is the y of the cell's top vertex; in the colours, offsets 3 and 7 are the
            // alpha of the bottom and the top one.
            QCOMPARE(v.at(3 * vertexIndex + 4), 0.25f);
            QCOMPARE(c.at(4 * vertexIndex), float(path->color().redF()));
            QCOMPARE(c.at(4 * vertexIndex + 3), 0.1f);
            QCOMPARE(c.at(4 * vertexIndex + 7), float(path->color().alphaF()));
            vertexIndex += 2;
        }
    }

    // Every triangle that spans two walkers has zero area: it repeats an index.
    for (int i = 0; i + 2 < indices.size(); ++i) {
        // Vertices 0 to 7 belong to the first walker, 8 and 9 to the second, the rest to the
        // third. Triangles starting in the second are included because two vertices alone can't
        // span an area.
        const auto owner = [](quint32 index) { return index < 8 ? 0 : index < 10 ? 1 : 2; };
        const quint32 a = indices.at(i), b = indices.at(i + 1), d = indices.at(i + 2);
        if (owner(a) != owner(b) || owner(b) != owner(d) || owner(a) == 1)
            QVERIFY2(a == b || b == d || a == d, qPrintable(QString("triangle %1").arg(i)));
    }

    ribbon.draw();
    verifyCleanState();
    // An empty list must reset the count left by the previous build, or the old ribbons would
    // still be drawn.
    ribbon.build(QvPathList());
    QCOMPARE(ribbon.indexCount(), 0);
}

void GeometryTest::drawBeforeInitializeDrawsNothing()
{
    // Nothing created, nothing drawn, and no GL error from trying.
    QvGeometrySquare square;
    QvGeometryGrid grid;
    QvGeometryRivo ribbon;
    square.draw();
    grid.draw();
    ribbon.draw();
    verifyCleanState();

    QvLattice lattice;
    QRandomGenerator random(1);
    QvPath path(&lattice, &random);
    ribbon.build(path); // buffers do not exist: nothing to fill
    QCOMPARE(ribbon.indexCount(), 0);
    verifyCleanState();
}

void GeometryTest::destroyWithoutGl()
{
    // With no current context, the objects are constructed and destroyed in the inner block;
    // getting past it without a crash is the test. They are never initialized, so they own no
    // buffers. The block ends before the new context is made, so the destructors run without one.
    m_gl->context()->doneCurrent();
    {
        QvGeometrySquare square;
        QvGeometryGrid grid;
        QvGeometryRivo ribbon;
    }
    // Leaves a usable context for whatever runs after this test.
    m_gl.reset(new GlContext);
    QVERIFY(m_gl->isValid());
}

QTEST_MAIN(GeometryTest)
#include "tst_geometry.moc"
