#ifndef RIVOLINE_QVMATERIAL_H
#define RIVOLINE_QVMATERIAL_H

// Sets the fixed-function front-face material from a table of 30 classic
// materials (brass, chrome, jade, plastics, rubbers ...). Any index outside
// 0..29 selects a translucent deep blue.
class QvMaterial
{
public:
    // The floor's polished silver.
    static constexpr int PolishedSilver = 10;

    struct Entry
    {
        float ambient[4];
        float diffuse[4];
        float specular[4];
        float shininess; // GL scale, 0..128
    };

    QvMaterial() = default;

    // Needs a current GL context; touches only the GL_FRONT material.
    void apply(int index) const;

    static const Entry &entry(int index);
};

#endif
