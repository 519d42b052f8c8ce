#ifndef RIVOLINE_QVGEOMETRYGRID_H
#define RIVOLINE_QVGEOMETRYGRID_H

#include "geometry/QvGeometry.h"

// The floor grid: 40 lines in each direction across the unit square in the
// plane y = 0, through the centres of the lattice cells once scaled by 10.
// Drawn unlit in the current colour.
class QvGeometryGrid : public QvGeometry
{
    Q_OBJECT

public:
    explicit QvGeometryGrid(QObject *parent = nullptr);

protected:
    void build() override;

private:
    qint32 m_lines = 40;
};

#endif
