/*
 * Moves walkers over a shared lattice, where a cell's used mark keeps routes from crossing
 * themselves or each other. step() adds a free neighbour; advancePaths() calls reset() when it
 * cannot. Both draw from the same generator, so the number and order of draws decide the whole
 * walk.
 */
#include "model/QvPath.h"

#include "model/QvLattice.h"

#include <QRandomGenerator>
#include <QVarLengthArray>

QvPath::QvPath(QvLattice *lattice, QRandomGenerator *random)
    : m_lattice(lattice), m_random(random)
{
    reset();
}

void QvPath::reset()
{
    ++m_changes;
    // The draw order is part of the walk's reproducibility: blue, green, red.
    const quint32 u1 = m_random->generate();
    const quint32 u2 = m_random->generate();
    const quint32 u3 = m_random->generate();
    // The top eight bits of each draw give a channel from 0 to 255: 0x80000000 becomes 128.
    m_color = QColor(int(u3 >> 24), int(u2 >> 24), int(u1 >> 24), m_alpha);

    for (QvCell *cell : m_route)
        cell->setUsed(false);
    m_route.clear();

    // The walker's own cells are free again, so a start cell always exists
    // unless the lattice is full of other walkers.
    if (QvCell *start = m_lattice->randomFreeCell(m_random)) {
        start->setUsed(true);
        m_route.push_back(start);
    }
}

bool QvPath::step()
{
    // The route is empty only when reset() found no free cell; returning false makes
    // advancePaths() try again.
    if (m_route.empty())
        return false;

    const QvCell *head = m_route.back();
    const int n = m_lattice->size();
    const int c = head->column();
    const int r = head->row();

    QVarLengthArray<int, 4> candidates;
    auto consider = [&](int index) {
        if (!m_lattice->cell(index)->isUsed())
            candidates.append(index);
    };
    // The edge tests stop column 0 from wrapping into the row before. The order left, right,
    // previous row, next row fixes which neighbour a draw selects.
    if (c > 0)
        consider((c - 1) + n * r);
    if (c < n - 1)
        consider((c + 1) + n * r);
    if (r > 0)
        consider(c + n * (r - 1));
    if (r < n - 1)
        consider(c + n * (r + 1));

    if (candidates.isEmpty())
        return false;

    // With three candidates, a draw of 2^31 gives 3 * 2^31 / 2^32 = 1.5, so index 1.
    const int k = int(boundedDraw(m_random, quint32(candidates.size())));
    QvCell *next = m_lattice->cell(candidates.at(k));
    next->setUsed(true);
    m_route.push_back(next);
    ++m_changes;
    return true;
}

void advancePaths(const QvPathList &paths)
{
    for (const QSharedPointer<QvPath> &path : paths) {
        if (!path->step())
            path->reset();
    }
}
