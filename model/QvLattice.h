#ifndef RIVOLINE_QVLATTICE_H
#define RIVOLINE_QVLATTICE_H

#include "model/QvCell.h"

#include <QVector>

class QRandomGenerator;

// The 40 x 40 cells on which the walkers move, spanning the floor from -5 to
// +5 in x and z. Cells are stored row-major: column c, row r at c + 40 r.
class QvLattice
{
public:
    static constexpr int Size = 40;

    QvLattice();

    int size() const { return m_size; }
    int cellCount() const { return m_cells.size(); }

    // A cell drawn uniformly among the free ones, by drawing indexes over the
    // whole lattice until a free cell comes up. The cell is not marked used.
    // Returns null when every cell is used (a draw loop would never end).
    QvCell *randomFreeCell(QRandomGenerator *random);

    // No bounds test: index must lie in 0 .. cellCount() - 1.
    QvCell *cell(int index) { return &m_cells[index]; }
    const QvCell *cell(int index) const { return &m_cells.at(index); }

    int usedCount() const;
    void releaseAll();

private:
    qint32 m_size = Size;
    QVector<QvCell> m_cells; // filled once; never resized, so cell pointers stay valid
};

// A draw bounded by n: the top of n * u over 2^32 for one 32-bit draw u,
// which is what QRandomGenerator::bounded(quint32) computes.
quint32 boundedDraw(QRandomGenerator *random, quint32 n);

#endif
