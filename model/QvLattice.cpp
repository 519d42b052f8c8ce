#include "model/QvLattice.h"

#include <QRandomGenerator>

quint32 boundedDraw(QRandomGenerator *random, quint32 n)
{
    const quint64 u = random->generate();
    return quint32((quint64(n) * u) >> 32);
}

QvLattice::QvLattice()
{
    // Cell centres run from -5 to +5 inclusive, so the lattice covers exactly
    // the floor square.
    const double spacing = 10.0 / 39.0;
    m_cells.reserve(m_size * m_size);
    for (int r = 0; r < m_size; ++r) {
        for (int c = 0; c < m_size; ++c) {
            QvCell cell(c * spacing - 5.0, r * spacing - 5.0);
            cell.setIndex(c, r);
            m_cells.append(cell);
        }
    }
}

QvCell *QvLattice::randomFreeCell(QRandomGenerator *random)
{
    const quint32 n = quint32(m_cells.size());
    if (n == 0)
        return nullptr;

    // Plain rejection sampling. A full lattice would make it spin forever, so
    // after a run of misses make sure a free cell exists before drawing on;
    // the sequence of draws is the same as without the check.
    constexpr int MissesBeforeCheck = 256;
    int misses = 0;
    for (;;) {
        QvCell *candidate = &m_cells[int(boundedDraw(random, n))];
        if (!candidate->isUsed())
            return candidate;
        if (++misses == MissesBeforeCheck && usedCount() == m_cells.size())
            return nullptr;
    }
}

int QvLattice::usedCount() const
{
    int used = 0;
    for (const QvCell &cell : m_cells)
        used += cell.isUsed() ? 1 : 0;
    return used;
}

void QvLattice::releaseAll()
{
    for (QvCell &cell : m_cells)
        cell.setUsed(false);
}
