#ifndef RIVOLINE_QTFLOOR_H
#define RIVOLINE_QTFLOOR_H

#include "scene/QvFloorSchedule.h"

#include <QOpenGLExtraFunctions>
#include <QScopedPointer>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QOpenGLShaderProgram;
class QtOpenGLCubeMap;
class QvGeometrySquare;
class QvMaterial;

// Draws the scene's floor: the square lit per fragment by the floor's shader
// program, reflecting the cube map, with the plasma when it is on.
//
// Every input of the floor's shading is fixed per screen pixel, also while
// the scene turns: the floor's picture changes only with the animation time,
// and slowly. So the finished shading is kept in three screen-sized caches:
// each frame draws the (turned) square from a blend of two of them, pictures
// of the floor at two times, while the third is shaded for a later time in
// bands, a band a frame (QvFloorSchedule). The caches are shaded with the
// floor's own program, or, where a check at start-up finds it gives the same
// pixels, with a copy of it that reads the plasma's hashed noise lattice from
// a texture filled once instead of computing it. Where framebuffer objects
// are missing the floor is drawn with its program every frame, and without a
// program in the fixed-function way.
class QtFloor : protected QOpenGLExtraFunctions
{
public:
    static constexpr double Side = 10.0; // world units; the floor spans +-Side/2

    enum class Path {
        Direct,       // the floor's program (or fixed function) every frame
        Cached,       // caches shaded by the floor's program
        CachedLattice // caches shaded by the program that reads the lattice
    };

    QtFloor(QvGeometrySquare *square, QtOpenGLCubeMap *cubeMap, const QvMaterial *material);
    ~QtFloor(); // the context that initialize() ran in must be current

    // Needs the context current; after the square and the cube map are
    // ready. The program is the floor's, built or not (it may be null).
    void initialize(QOpenGLShaderProgram *program);

    // Draws the floor for the frame whose clock reads timeMs. The model-view
    // matrix holds the view with the tilt; the floor is turned about its
    // vertical axis by turnDegreesPerMs times timeMs (0: not turning), so
    // that the caches can cover every pixel it reaches while they are shown.
    void draw(double timeMs, bool plasma, double turnDegreesPerMs);
    // Optional, before the frame's clear, with the same arguments and matrix
    // as the draw() that follows: shades this frame's share of the next
    // picture ahead of it. The frame's clear then comes right before its own
    // drawing, and a renderer that bins a frame by tiles, as a software one
    // does, clears each tile as it draws it instead of in a pass of its own
    // over the whole framebuffer.
    void shadeAhead(double timeMs, bool plasma, double turnDegreesPerMs);

    // Off: the floor's program every frame, as a reference. On by default.
    void setCaching(bool on);
    Path path() const;
    // The animation time of the floor picture drawn by the last draw().
    double shownTime() const { return m_shownTime; }
    // Set once the caches have been prepared: whether the lattice program
    // was found to give the same pixels as the floor's program here.
    bool latticeVerified() const { return m_latticeVerified; }
    const QvFloorSchedule &schedule() const { return m_schedule; }

    // The floor's fragment source with its noise read from the lattice, or
    // an empty string when the source has no noise function to replace.
    static QString latticeSource(const QString &fragmentSource);

private:
    bool prepare();
    bool prepareLattice();
    bool latticeMatches(const QSize &patch);
    void allocateCaches(const QSize &size);
    enum class Fill { Square, Disc };
    void measure(Fill fill);
    int bandRow(int band, int bands) const;
    bool shadeBand(double timeMs, bool plasma, double turnDegreesPerMs);
    void setLitState();
    void drawDirect(double timeMs, bool plasma, double turnDegrees);
    void shade(int target, int firstBand, int endBand, int bands, double timeMs, bool plasma,
               QOpenGLShaderProgram *program);
    void drawFromCache(double turnDegrees);
    void drawFillPolygon();

    QvGeometrySquare *m_square;
    QtOpenGLCubeMap *m_cubeMap;
    const QvMaterial *m_material;
    QOpenGLShaderProgram *m_program = nullptr; // the floor's own, not owned

    bool m_caching = true;
    bool m_canCache = false;   // framebuffer objects and a built program
    bool m_canLattice = false; // and float textures that can be drawn into
    bool m_prepared = false;
    bool m_prepareFailed = false;
    bool m_latticeVerified = false;

    static constexpr int Caches = QvFloorSchedule::Caches;
    QScopedPointer<QOpenGLShaderProgram> m_copyProgram;
    QScopedPointer<QOpenGLShaderProgram> m_blendProgram;
    QScopedPointer<QOpenGLShaderProgram> m_latticeProgram;
    QScopedPointer<QOpenGLShaderProgram> m_latticeFillProgram;
    GLuint m_cacheTexture[Caches] = {};
    GLuint m_cacheFramebuffer[Caches] = {};
    GLuint m_latticeTexture = 0;
    // What a frame draws: the caches' mix by the weight of the second.
    struct Shown
    {
        int from = 0;
        int to = 0;
        double weight = 1;
    };
    Shown m_shown;

    // What the caches hold; a change of any of these starts them over.
    QSize m_size;
    QSize m_allocated; // the caches' storage
    bool m_plasma = false;
    bool m_rotate = false;
    bool m_fresh = false;      // the caches match the size and settings
    bool m_stillValid = false; // without the plasma: the front is final
    QvFloorSchedule m_schedule;
    double m_shownTime = 0;
    // Set by shadeAhead() for the draw() that follows it: whether the band
    // is shaded and the floor comes from the front cache.
    std::optional<bool> m_cachedAhead;

    // The polygon the caches are shaded over (the square, or with Rotate the
    // disc it sweeps, grown by a few pixels), in world units, and the
    // running total of its covered pixels per window row, for bands of
    // equal cost.
    bool m_fillSquare = false; // the square itself, then the ring in m_fillVertices
    std::vector<GLdouble> m_fillVertices; // triangles
    std::vector<GLdouble> m_fillNormals;
    std::vector<double> m_rowArea;
};

#endif
