#ifndef RIVOLINE_QTFLOORLATTICE_H
#define RIVOLINE_QTFLOORLATTICE_H

#include <QOpenGLExtraFunctions>
#include <QScopedPointer>
#include <QString>

class QOpenGLShaderProgram;

// The plasma's noise lattice, hashed once: a flat float texture that holds,
// for every lattice point the plasma's march can reach, the hashes of four
// corners (72 x 17 texels a slice, the slices side by side), filled by a
// pass that runs the floor's own hash; and a copy of the floor's program
// whose noise reads the corners from it instead of hashing them. Whether
// that copy gives the same pixels is for its user to check.
class QtFloorLattice : protected QOpenGLExtraFunctions
{
public:
    QtFloorLattice();
    ~QtFloorLattice(); // the context that create() ran in must be current
    QtFloorLattice(const QtFloorLattice &) = delete;
    QtFloorLattice &operator=(const QtFloorLattice &) = delete;

    // Needs a current context of GL 3.0 or later. Builds both programs from
    // the floor's sources and fills the texture; false where the source has
    // not the expected form, a program does not build or the texture would
    // be wider than this GL allows.
    bool create(const QString &vertexSource, const QString &fragmentSource);
    // Built: the floor's program with the lattice's noise, its uniforms set
    // but for the floor's own.
    QOpenGLShaderProgram *program() const { return m_program.data(); }
    // The texture on texture unit 1, where the program reads it, and back.
    void bind();
    void release();

    // The floor's fragment source with its noise read from the lattice, or
    // an empty string when the source has no noise function to replace.
    static QString latticeSource(const QString &fragmentSource);

private:
    QScopedPointer<QOpenGLShaderProgram> m_program;
    GLuint m_texture = 0;
    GLint m_boundBefore = 0; // unit 1's texture, given back by release()
};

#endif
