#ifndef RIVOLINE_QVFLOORSHADER_H
#define RIVOLINE_QVFLOORSHADER_H

#include <QString>

#include <optional>

// What the floor's caches need to know of the floor's fragment source, read
// from the source itself so that an edit to the shader cannot leave a copy
// behind: the functions to take or replace for the plasma's noise lattice,
// and how far the plasma's ray march reaches into that lattice. Plain text
// work, no GL.
class QvFloorShader
{
public:
    // How the plasma's march reaches into its noise lattice: a camera
    // cameraDistance units from the origin, at an elevation (radians)
    // between minElevation and maxElevation, samples within marchDepth
    // units of itself; the noise is read at noiseFrequency times the
    // position, and a second time offset by secondLayerOffset.
    struct Reach
    {
        double cameraDistance = 0;
        double minElevation = 0;
        double maxElevation = 0;
        double marchDepth = 0;
        double noiseFrequency = 0;
        double secondLayerOffset = 0;
    };

    explicit QvFloorShader(const QString &fragmentSource);

    // The source with its noise function replaced by `noise`; empty where
    // the source has no noise or no hash function of the expected form.
    QString withNoise(const QString &noise) const;
    // The whole definition of the hash of a lattice point; or empty.
    QString hashFunction() const;
    // Read from the plasma's code; nothing where any of it is not in the
    // expected form (the caches are then shaded by the floor's own program).
    std::optional<Reach> reach() const;

private:
    QString m_source;
};

#endif
