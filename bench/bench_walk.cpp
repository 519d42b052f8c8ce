// The walk model's cost per frame: building the walkers, one advance of all
// of them, and starting over a walker that holds the whole lattice.

#include "model/QvLattice.h"
#include "model/QvPath.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QvPathList makeWalkers(QvLattice &lattice, QRandomGenerator &random, int count)
{
    lattice.releaseAll();
    QvPathList paths;
    for (int i = 0; i < count; ++i)
        paths.append(QSharedPointer<QvPath>::create(&lattice, &random));
    return paths;
}

void BuildWalkers(benchmark::State &state)
{
    QvLattice lattice;
    QRandomGenerator random(1);
    for (auto _ : state) {
        QvPathList paths = makeWalkers(lattice, random, int(state.range(0)));
        benchmark::DoNotOptimize(paths);
    }
}
BENCHMARK(BuildWalkers)->Arg(5)->Arg(100);

void AdvanceWalkers(benchmark::State &state)
{
    QvLattice lattice;
    QRandomGenerator random(2);
    const QvPathList paths = makeWalkers(lattice, random, int(state.range(0)));
    for (int i = 0; i < 2000; ++i) // a lived-in lattice, not a fresh one
        advancePaths(paths);
    for (auto _ : state)
        advancePaths(paths);
    state.counters["cells used"] = lattice.usedCount();
}
BENCHMARK(AdvanceWalkers)->Arg(5)->Arg(100);

void ResetFullWalker(benchmark::State &state)
{
    // A walker whose route covers all 1600 cells: a serpentine, row by row.
    QvLattice lattice;
    QRandomGenerator random(3);
    for (auto _ : state) {
        state.PauseTiming();
        lattice.releaseAll();
        for (int i = 0; i < lattice.cellCount(); ++i)
            lattice.cell(i)->setUsed(i != 0);
        QvPath walker(&lattice, &random); // starts on cell 0, the only free one
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 40; ++c) {
                const int column = r % 2 ? 39 - c : c;
                if (r == 0 && c == 0)
                    continue;
                // Free exactly the next cell of the serpentine, so the step
                // has one candidate.
                lattice.cell(column + 40 * r)->setUsed(false);
                walker.step();
            }
        }
        if (walker.route().size() != 1600) {
            state.SkipWithError("the serpentine did not fill the lattice");
            break;
        }
        state.ResumeTiming();
        walker.reset();
        benchmark::DoNotOptimize(walker.route().size());
    }
}
BENCHMARK(ResetFullWalker);

} // namespace

BENCHMARK_MAIN();
