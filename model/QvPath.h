#ifndef RIVOLINE_QVPATH_H
#define RIVOLINE_QVPATH_H

#include <QColor>
#include <QList>
#include <QSharedPointer>

#include <list>

class QRandomGenerator;
class QvCell;
class QvLattice;

// A walker: grows a self-avoiding route over the lattice, one edge-neighbour
// cell per step, and starts over in a new colour when it is stuck.
class QvPath
{
public:
    using Route = std::list<QvCell *>; // front: start cell, back: current cell

    // Neither pointer is owned; both must outlive the walker.
    QvPath(QvLattice *lattice, QRandomGenerator *random);

    // Gives all cells back, draws a new colour and a new free start cell.
    void reset();
    // Extends the route by one free neighbour. Returns false, changing nothing
    // and drawing nothing, when no neighbour is free.
    bool step();

    QColor color() const { return m_color; }
    const Route &route() const { return m_route; }
    // How often the route or colour has changed (each step and reset): what
    // draws the walker redraws it only when this moves.
    quint64 changes() const { return m_changes; }

private:
    QvLattice *m_lattice;
    QRandomGenerator *m_random;
    qint32 m_alpha = 200; // every colour the walker picks has this alpha
    QColor m_color;
    Route m_route;
    quint64 m_changes = 0;
};

using QvPathList = QList<QSharedPointer<QvPath>>;

// One advance of all walkers, in list order: each steps, or, when stuck, is
// reset at once, so the cells it frees are free for the walkers after it.
void advancePaths(const QvPathList &paths);

#endif
