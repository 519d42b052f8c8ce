#ifndef RIVOLINE_QVCELL_H
#define RIVOLINE_QVCELL_H

#include <QtGlobal>

// One cell of the floor lattice. The walkers hold pointers to cells, so a
// cell never moves once the lattice is built.
class QvCell
{
public:
    // x and z: world position of the cell centre on the floor (y = 0).
    QvCell(double x, double z) : m_x(x), m_z(z) { }

    void setIndex(int column, int row)
    {
        m_column = column;
        m_row = row;
    }
    bool isUsed() const { return m_used; }
    void setUsed(bool used) { m_used = used; }
    int column() const { return m_column; }
    int row() const { return m_row; }
    double x() const { return m_x; }
    double z() const { return m_z; }

private:
    bool m_used = false; // held by some walker's route
    qint32 m_column = 0;
    qint32 m_row = 0;
    double m_x;
    double m_z;
};

#endif
