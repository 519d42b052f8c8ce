/*
 * Tests how walkers grow routes over a shared 40 by 40 lattice and how a scene builds a set of
 * them. Walkers built by hand share one lattice and one random generator per set, so results
 * depend on the order of construction and of moves. Exact draws are predicted by a second
 * generator with the same seed, or by a copy taken before the call; comparing the next raw value
 * then shows whether extra numbers were used up. Tests that need a fixed position leave a single
 * cell free, which forces the start whatever the seed.
 */
#include "model/QvLattice.h"
#include "model/QvPath.h"
#include "scene/QtScene.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <limits>

namespace {

// Row-major index, matching the argument of QvLattice::cell(): column 10, row 20 gives 10 + 40 *
// 20 = 810.
int indexOf(const QvCell *cell)
{
    return cell->column() + QvLattice::Size * cell->row();
}

// Checks everything a set of walkers must keep true between advances; returns
// a description of the first violation, empty when all hold.
QString invariantViolation(const QvLattice &lattice, const QvPathList &paths)
{
    // Shared by all routes, so it catches a route crossing itself as well as two walkers on one
    // cell.
    QSet<int> held;
    for (const QSharedPointer<QvPath> &path : paths) {
        const QvPath::Route &route = path->route();
        if (route.empty())
            return QStringLiteral("empty route");
        // Starts over for each route, since the end of one walker's route need not touch the start
        // of the next.
        const QvCell *previous = nullptr;
        for (const QvCell *cell : route) {
            const int index = indexOf(cell);
            if (held.contains(index))
                return QStringLiteral("cell %1 held twice").arg(index);
            held.insert(index);
            if (!cell->isUsed())
                return QStringLiteral("cell %1 on a route but free").arg(index);
            if (previous) {
                const int dc = qAbs(cell->column() - previous->column());
                const int dr = qAbs(cell->row() - previous->row());
                // Column and row distances add up to 1 only for an edge neighbour: a diagonal
                // gives 2, the same cell 0.
                if (dc + dr != 1)
                    return QStringLiteral("cells %1 and %2 are not edge neighbours")
                            .arg(indexOf(previous))
                            .arg(index);
            }
            previous = cell;
        }
    }
    // The reverse direction: the loop above proves that route cells are used, this one that used
    // cells belong to a route. Together they catch cells leaked by a reset.
    for (int i = 0; i < lattice.cellCount(); ++i) {
        if (lattice.cell(i)->isUsed() && !held.contains(i))
            return QStringLiteral("cell %1 used but on no route").arg(i);
    }
    return QString();
}

// Overwrites the flag of every cell, including those on existing routes. A caller with live
// walkers must therefore leave their cells out of the free list; an empty list fills the lattice.
void useAllBut(QvLattice &lattice, const QList<int> &free)
{
    for (int i = 0; i < lattice.cellCount(); ++i)
        lattice.cell(i)->setUsed(!free.contains(i));
}

// Keeps route order, start cell first and newest cell last, so a comparison checks the path taken
// and not just the set of cells.
QList<int> routeIndexes(const QvPath &path)
{
    QList<int> result;
    for (const QvCell *cell : path.route())
        result.append(indexOf(cell));
    return result;
}

} // namespace

class WalkTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots as tests, except that one ending in _data fills the table for the
    // slot of the same name, which then runs once per row.
    void boundedDrawMatchesToolkit();
    void latticeCells();
    void resetDrawsColourThenStartCell();
    void stepCandidates_data();
    void stepCandidates();
    void stuckWalkerMakesNoDraw();
    void stuckWalkerResetsInSameAdvance();
    void fullLatticeHasNoFreeCell();
    void sameSeedSameWalks();
    void soakKeepsInvariants();
    void buildPaths_data();
    void buildPaths();
    void buildPathsReleasesOldRoutes();
};

void WalkTest::boundedDrawMatchesToolkit()
{
    for (quint32 seed : { 1u, 42u, 86399999u }) {
        QRandomGenerator ours(seed);
        QRandomGenerator toolkit(seed);
        // Both generators run on through all values of n without reseeding, so consuming a
        // different number of raw values for one n would also upset the comparisons after it.
        for (quint32 n : { 1u, 2u, 3u, 4u, 1600u, 0x7fffffffu, 0xffffffffu }) {
            for (int i = 0; i < 50; ++i)
                QCOMPARE(boundedDraw(&ours, n), toolkit.bounded(n));
        }
    }
}

void WalkTest::latticeCells()
{
    QvLattice lattice;
    QCOMPARE(lattice.size(), 40);
    QCOMPARE(lattice.cellCount(), 1600);
    QCOMPARE(lattice.usedCount(), 0);
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 40; ++c) {
            const QvCell *cell = lattice.cell(c + 40 * r);
            QCOMPARE(cell->column(), c);
            QCOMPARE(cell->row(), r);
            // Forty cells leave 39 gaps over a width of 10, so column 0 lies at -5 and column 39
            // at 39 * (10 / 39) - 5 = 5.
            QCOMPARE(cell->x(), c * (10.0 / 39.0) - 5.0);
            QCOMPARE(cell->z(), r * (10.0 / 39.0) - 5.0);
        }
    }
    // The lattice spans the floor exactly.
    QVERIFY(qFuzzyCompare(lattice.cell(1599)->x(), 5.0));
    QVERIFY(qFuzzyCompare(lattice.cell(1599)->z(), 5.0));
    QCOMPARE(lattice.cell(0)->x(), -5.0);
}

void WalkTest::resetDrawsColourThenStartCell()
{
    for (quint32 seed : { 7u, 1234u, 55555u }) {
        QvLattice lattice;
        QRandomGenerator random(seed);
        QRandomGenerator replay(seed);
        QvPath path(&lattice, &random);

        // The draws are separate declarators because their order matters: the first value becomes
        // blue, the second green and the third red. The shift keeps the top byte, which gives 0 to
        // 255.
        const quint32 u1 = replay.generate(), u2 = replay.generate(), u3 = replay.generate();
        const QColor expected(int(u3 >> 24), int(u2 >> 24), int(u1 >> 24), 200);
        QCOMPARE(path.color(), expected);
        QCOMPARE(path.color().alpha(), 200);

        // On an empty lattice the first cell draw is the start.
        QCOMPARE(routeIndexes(path), QList<int>{ int(replay.bounded(1600u)) });
        QCOMPARE(lattice.usedCount(), 1);
        // Nothing else was drawn.
        QCOMPARE(random.generate(), replay.generate());
    }
}

void WalkTest::stepCandidates_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("candidates"); // free neighbours in the order tried
    QTest::addColumn<QList<int>>("blocked");    // neighbours held by someone else

    const auto at = [](int c, int r) { return c + 40 * r; };
    QTest::newRow("corner 0,0") << at(0, 0) << QList<int>{ at(1, 0), at(0, 1) } << QList<int>{};
    QTest::newRow("corner 39,39") << at(39, 39) << QList<int>{ at(38, 39), at(39, 38) }
                                  << QList<int>{};
    QTest::newRow("border row 0") << at(5, 0) << QList<int>{ at(4, 0), at(6, 0), at(5, 1) }
                                  << QList<int>{};
    QTest::newRow("border column 39")
            << at(39, 7) << QList<int>{ at(38, 7), at(39, 6), at(39, 8) } << QList<int>{};
    // Fixes the order of candidates: column - 1, column + 1, row - 1, row + 1. The drawn number
    // indexes this list, so another order would change the walk for a given seed.
    QTest::newRow("interior") << at(10, 20)
                              << QList<int>{ at(9, 20), at(11, 20), at(10, 19), at(10, 21) }
                              << QList<int>{};
    // Taken neighbours are dropped before the draw, not skipped after it: two remain, so the draw
    // is 0 or 1, and 1 means cell (10, 21).
    QTest::newRow("interior, two taken")
            << at(10, 20) << QList<int>{ at(11, 20), at(10, 21) }
            << QList<int>{ at(9, 20), at(10, 19) };
    QTest::newRow("interior, one left") << at(3, 3) << QList<int>{ at(3, 2) }
                                        << QList<int>{ at(2, 3), at(4, 3), at(3, 4) };
}

void WalkTest::stepCandidates()
{
    QFETCH(int, start);
    QFETCH(QList<int>, candidates);
    QFETCH(QList<int>, blocked);

    // Try several seeds so that every candidate position gets drawn.
    QSet<int> chosen;
    for (quint32 seed = 1; seed <= 64; ++seed) {
        QvLattice lattice;
        // With one free cell the walker has to start there, whichever seed is in use.
        useAllBut(lattice, QList<int>{ start });
        QRandomGenerator random(seed);
        QvPath path(&lattice, &random);
        QCOMPARE(routeIndexes(path), QList<int>{ start });

        useAllBut(lattice, QList<int>{});
        // Leaves just the candidates free. The start must be marked used again here because its
        // flag is overwritten too, while the route still holds it.
        for (int i = 0; i < lattice.cellCount(); ++i)
            lattice.cell(i)->setUsed(i == start || blocked.contains(i)
                                     || !candidates.contains(i));
        // Must be copied before step(), so that it makes the same draw the walker is about to
        // make.
        QRandomGenerator replay = random;
        QVERIFY(path.step());
        const int expected = candidates.at(int(replay.bounded(quint32(candidates.size()))));
        QCOMPARE(routeIndexes(path), (QList<int>{ start, expected }));
        QVERIFY(lattice.cell(expected)->isUsed());
        // Equal next values show that the step used exactly one bounded draw, even when there was
        // a single candidate.
        QCOMPARE(random.generate(), replay.generate());
        chosen.insert(expected);
    }
    // Each chosen cell comes from the candidates, so equal sizes mean that every one was reached
    // at least once.
    QCOMPARE(chosen.size(), candidates.size());
}

void WalkTest::stuckWalkerMakesNoDraw()
{
    // Boxed in by its own route on one side and by others on the rest.
    QvLattice lattice;
    QRandomGenerator random(99);
    useAllBut(lattice, QList<int>{ 0 });
    QvPath path(&lattice, &random);
    useAllBut(lattice, QList<int>{ 1 });
    QVERIFY(path.step()); // 0 -> 1; now every cell is used

    const QRandomGenerator before = random;
    const QColor colour = path.color();
    QVERIFY(!path.step());
    QCOMPARE(routeIndexes(path), (QList<int>{ 0, 1 }));
    QCOMPARE(path.color(), colour);
    // If the refused step had drawn anything, the generator would have moved on and its next value
    // would differ from that of the earlier copy.
    QRandomGenerator after = random, expected = before;
    QCOMPARE(after.generate(), expected.generate());
}

void WalkTest::stuckWalkerResetsInSameAdvance()
{
    // The first walker gets stuck and starts over; its freed cells are free
    // for the second walker in the same advance.
    QvLattice lattice;
    QRandomGenerator random(5);
    useAllBut(lattice, QList<int>{ 0 });
    auto first = QSharedPointer<QvPath>::create(&lattice, &random);
    useAllBut(lattice, QList<int>{ 41 });
    auto second = QSharedPointer<QvPath>::create(&lattice, &random);
    // Cells 0 and 41 are held; every other cell but 1 is "used" by nobody we
    // track, so the second walker can only move to 1 once the first let go.
    useAllBut(lattice, QList<int>{});
    lattice.cell(1)->setUsed(true); // the first walker's neighbours are taken
    lattice.cell(40)->setUsed(true);

    // Cell 0 is the corner, with cells 1 and 40 as its only neighbours. Both are used, so the
    // first walker cannot step.
    advancePaths(QvPathList{ first, second });

    QCOMPARE(first->route().size(), size_t(1)); // reset: a fresh one-cell route
    QCOMPARE(lattice.cell(0)->isUsed(), routeIndexes(*first) == QList<int>{ 0 });
    QCOMPARE(second->route().size(), size_t(1)); // neighbours 40, 42, 1, 81 all taken
}

void WalkTest::fullLatticeHasNoFreeCell()
{
    QvLattice lattice;
    useAllBut(lattice, QList<int>{});
    QRandomGenerator random(3);
    QElapsedTimer timer;
    timer.start();
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(lattice.randomFreeCell(&random), static_cast<QvCell *>(nullptr));
    QVERIFY(timer.elapsed() < 1000);

    // One free cell is always found, however long the search.
    lattice.cell(777)->setUsed(false);
    // Cell 777 is column 17, row 19. It is the only right answer, so no particular draw has to be
    // predicted.
    QCOMPARE(lattice.randomFreeCell(&random), lattice.cell(777));
}

void WalkTest::sameSeedSameWalks()
{
    QvLattice latticeA, latticeB;
    QRandomGenerator randomA(2024), randomB(2024);
    QvPathList a, b;
    for (int i = 0; i < 10; ++i) {
        a.append(QSharedPointer<QvPath>::create(&latticeA, &randomA));
        b.append(QSharedPointer<QvPath>::create(&latticeB, &randomB));
    }
    // Each set shares its generator, so a single extra draw by one walker would shift the later
    // choices of all ten.
    for (int step = 0; step < 2000; ++step) {
        advancePaths(a);
        advancePaths(b);
    }
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a.at(i)->color(), b.at(i)->color());
        QCOMPARE(routeIndexes(*a.at(i)), routeIndexes(*b.at(i)));
    }
}

void WalkTest::soakKeepsInvariants()
{
    // 100 walkers, 10 000 advances: a million walker moves in all.
    QvLattice lattice;
    QRandomGenerator random(31337);
    QvPathList paths;
    for (int i = 0; i < 100; ++i)
        paths.append(QSharedPointer<QvPath>::create(&lattice, &random));

    int resets = 0;
    size_t longest = 0;
    for (int advance = 0; advance < 10000; ++advance) {
        // Calls step() and reset() directly instead of advancePaths(), so that the resets can be
        // counted.
        for (const auto &path : paths) {
            if (!path->step()) {
                path->reset();
                ++resets;
            }
            longest = qMax(longest, path->route().size());
        }
        // The check walks all routes and all 1600 cells, so it runs on every 50th advance, 200
        // times in all, and once more after the loop.
        if (advance % 50 == 0) {
            const QString violation = invariantViolation(lattice, paths);
            QVERIFY2(violation.isEmpty(), qPrintable(violation));
        }
    }
    QVERIFY2(invariantViolation(lattice, paths).isEmpty(), "final state");
    QVERIFY(resets > 100); // walkers do get stuck and start over
    QVERIFY(longest > 10);
}

void WalkTest::buildPaths_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("walkers");

    // The second column is the count limited to 0 through 1600, one walker per cell at most: -3
    // gives 0 and 5000 gives 1600.
    QTest::newRow("default") << 5 << 5;
    QTest::newRow("dialog maximum") << 100 << 100;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("whole lattice") << 1600 << 1600;
    QTest::newRow("more than the lattice") << 5000 << 1600;
    QTest::newRow("int max") << std::numeric_limits<int>::max() << 1600;
}

void WalkTest::buildPaths()
{
    QFETCH(int, count);
    QFETCH(int, walkers);

    QtScene scene;
    QElapsedTimer timer;
    timer.start();
    scene.setCount(count);
    QCOMPARE(scene.count(), count); // the setting is kept as given
    QCOMPARE(scene.paths().size(), walkers);
    // Fresh walkers hold one cell each, so used cells and walkers must agree in number.
    QCOMPARE(scene.lattice().usedCount(), walkers);
    for (const auto &path : scene.paths())
        QCOMPARE(path->route().size(), size_t(1));

    // Even a lattice packed with walkers keeps advancing.
    advancePaths(scene.paths());
    advancePaths(scene.paths());
    QVERIFY(invariantViolation(scene.lattice(), scene.paths()).isEmpty());
    // The timer started before setCount(), so the limit covers placing the walkers as well as both
    // advances. With 1600 walkers no cell is free and none of them can step.
    QVERIFY2(timer.elapsed() < 5000, "a crowded lattice must not stall");
}

void WalkTest::buildPathsReleasesOldRoutes()
{
    QtScene scene;
    scene.setCount(20);
    for (int i = 0; i < 200; ++i)
        advancePaths(scene.paths());
    // More than 20 used cells means that some route has grown. Without this the later count of 5
    // would say little about releasing long routes.
    QVERIFY(scene.lattice().usedCount() > 20);

    scene.setCount(5);
    QCOMPARE(scene.paths().size(), 5);
    // Exactly 5 is possible only if every cell of the 20 old routes was given back, apart from
    // those the new walkers start on.
    QCOMPARE(scene.lattice().usedCount(), 5);
    QVERIFY(invariantViolation(scene.lattice(), scene.paths()).isEmpty());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(WalkTest)
#include "tst_walk.moc"
