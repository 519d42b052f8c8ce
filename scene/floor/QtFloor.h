#ifndef RIVOLINE_QTFLOOR_H
#define RIVOLINE_QTFLOOR_H

#include "scene/QvSceneView.h"
#include "scene/floor/QvFloorArea.h"
#include "scene/floor/QvFloorSchedule.h"

#include <QOpenGLExtraFunctions>
#include <QScopedPointer>
#include <QSize>
#include <QString>

#include <optional>

class QOpenGLShaderProgram;
class QtFloorLattice;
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

    // Draws the floor for the frame whose clock reads timeMs, seen through
    // the view whose projection GL holds, into a viewport of the view's
    // whole size (device pixels); the floor is turned about its
    // vertical axis by turnDegreesPerMs times timeMs (0: not turning). The
    // model-view matrix is left as it was.
    void draw(double timeMs, bool plasma, double turnDegreesPerMs, const QvSceneView &view);
    // Optional, before the frame's clear, with the same arguments as the
    // draw() that follows: shades this frame's share of the next picture
    // ahead of it. The frame's clear then comes right before its own
    // drawing, and a renderer that bins a frame by tiles, as a software one
    // does, clears each tile as it draws it instead of in a pass of its own
    // over the whole framebuffer.
    void shadeAhead(double timeMs, bool plasma, double turnDegreesPerMs, const QvSceneView &view);

    // Off: the floor's program every frame, as a reference. On by default.
    void setCaching(bool on);
    Path path() const;
    // The animation time of the floor picture drawn by the last draw(); for
    // a blend of two pictures, their times weighed as they are blended.
    double shownTime() const { return m_shownTime; }
    // Set once the caches have been prepared: whether the lattice program
    // was found to give the same pixels as the floor's program here.
    bool latticeVerified() const { return m_setup == Setup::CachedLattice; }
    const QvFloorSchedule &schedule() const { return m_schedule; }

private:
    static constexpr int Caches = QvFloorSchedule::Caches;

    // How this GL lets the floor be drawn, as far as is known yet.
    enum class Setup {
        Direct,        // no framebuffer objects or no built program
        Unprepared,    // the caches can be made; they are, when first needed
        Failed,        // making them failed: drawn directly
        Cached,        // made, shaded by the floor's program
        CachedLattice  // made, shaded by the program that reads the lattice
    };
    // What the caches are shaded for; any change starts them over.
    struct CacheKey
    {
        QSize size; // device pixels, the view's
        bool plasma = false;
        bool rotate = false;
        bool operator==(const CacheKey &other) const
        {
            return size == other.size && plasma == other.plasma && rotate == other.rotate;
        }
        bool operator!=(const CacheKey &other) const { return !(*this == other); }
    };

    bool prepare();
    bool latticeMatches(const QSize &patch);
    void allocateCaches(const QSize &size);
    bool shadeBand(double timeMs, bool plasma, double turnDegreesPerMs);
    void setLitState();
    void drawDirect(double timeMs, bool plasma, double turnDegrees);
    void shade(int target, int firstBand, int endBand, int bands, double timeMs, bool plasma,
               QOpenGLShaderProgram *program);
    void drawFromCache(double turnDegrees);
    void drawSquare(double turnDegrees);
    void drawFillPolygon();

    QvGeometrySquare *m_square;
    QtOpenGLCubeMap *m_cubeMap;
    const QvMaterial *m_material;
    QOpenGLShaderProgram *m_program = nullptr; // the floor's own, not owned

    bool m_caching = true; // the owner's choice (setCaching)
    Setup m_setup = Setup::Direct;

    QScopedPointer<QOpenGLShaderProgram> m_copyProgram;
    QScopedPointer<QOpenGLShaderProgram> m_blendProgram;
    QScopedPointer<QtFloorLattice> m_lattice;
    GLuint m_cacheTexture[Caches] = {};
    GLuint m_cacheFramebuffer[Caches] = {};
    // What a frame draws: the caches' mix by the weight of the second.
    struct Shown
    {
        int from = 0;
        int to = 0;
        double weight = 1;
    };
    Shown m_shown;

    // What the caches hold: nothing to go on until a frame has seen the
    // key, and then pictures for it.
    std::optional<CacheKey> m_key;
    QSize m_size;      // the caches' size as shaded: the key's, or the start-up check's
    QSize m_allocated; // the caches' storage
    bool m_stillShaded = false; // without the plasma: the one picture is final
    QvFloorSchedule m_schedule;
    double m_shownTime = 0;
    // The view of the frame under way.
    QvSceneView m_view;
    // Set by shadeAhead() for the draw() that follows it: whether the band
    // is shaded and the floor comes from the caches.
    std::optional<bool> m_cachedAhead;
    // Where the caches are shaded, for the size and view they were made
    // for; empty until measured.
    QvFloorArea m_area;
};

#endif
