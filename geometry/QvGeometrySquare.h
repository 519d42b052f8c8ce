#ifndef RIVOLINE_QVGEOMETRYSQUARE_H
#define RIVOLINE_QVGEOMETRYSQUARE_H

#include "geometry/QvGeometry.h"

// The floor: the unit square in the plane y = 0 with upward normals, one
// triangle strip whose two triangles face up (counter-clockwise from +y).
class QvGeometrySquare : public QvGeometry
{
    Q_OBJECT

public:
    explicit QvGeometrySquare(QObject *parent = nullptr);

protected:
    void build() override;
};

#endif
