#ifndef RIVOLINE_QTSCENE_H
#define RIVOLINE_QTSCENE_H

#include "model/QvPath.h"
#include "scene/QvSceneView.h"
#include "settings/SceneSettings.h"

#include <QColor>
#include <QOpenGLFunctions>
#include <QPointF>
#include <QRect>
#include <QScopedPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QElapsedTimer;
class QOpenGLShaderProgram;
class QRandomGenerator;
class QtFloor;
class QtOpenGLCubeMap;
class QvGeometryGrid;
class QvGeometryRivo;
class QvGeometrySquare;
class QvLattice;
class QvMaterial;
class QvSceneClock;

// The scene: a tilted, lit, reflecting floor with a grid in the user's colour
// and walkers growing self-avoiding routes drawn as translucent ribbons.
// Every instance owns its whole scene and its own copy of the settings, given
// when it is made; it opens no settings file.
//
// It draws into whatever GL surface or framebuffer its owner has made
// current: the widget QtRivo, or a saver window (QtMain) that draws into a
// multisampled framebuffer of its own. The owner's context must be current for
// initialize(), resize() and paint(), and also when the scene is destroyed
// once initialised, since its GL objects belong to that context. The owner
// drives the frames.
class QtScene : protected QOpenGLFunctions
{
public:
    static constexpr int TickMs = 25;       // the owner's animation timer interval
    static constexpr double StepMs = 50.0;  // walkers advance when more time has passed
    static constexpr double TurnDegreesPerMs = 0.005; // with Rotate: one turn in 72 s

    explicit QtScene(const SceneSettings &settings = SceneSettings());
    ~QtScene();
    QtScene(const QtScene &) = delete;
    QtScene &operator=(const QtScene &) = delete;

    // Where the animation time and the floor's shader sources come from, for
    // owners (tests) that replace them; set before initialize(). Without
    // them the scene reads its own clock and the embedded shaders.
    void setClockSource(std::function<double()> clock) { m_clockSource = std::move(clock); }
    void setShaderSource(std::function<QString(bool fragment)> source)
    {
        m_shaderSource = std::move(source);
    }
    // Milliseconds since initialize() started the clock, less the pauses of
    // a stopped process (QvSceneClock), as of the start of the last frame.
    // Reading it changes nothing; each paint() advances it once.
    double sceneClockTime() const;
    static QString embeddedShaderPath(bool fragment);

    // The first projection is for width x height until resize() says more.
    void initialize(int width, int height);
    void resize(int width, int height); // the viewport's pixels
    // One frame, from its clear; the surface is left to the owner to show.
    void paint();
    // The clear alone, for a frame nobody will see.
    void clear();
    // Everything the last frame drew lies within drawnArea(): the floor,
    // its grid and the ribbons standing on it, grown by a few pixels for
    // smoothed edges; and everything any frame can draw with the present
    // size and settings (turning or not) within reachableArea(). In the
    // pixels of the size given to resize(), counted from the lower left as
    // GL does; the whole of it where the floor reaches behind the eye.
    QRect drawnArea() const;
    QRect reachableArea() const;

    // Setters only store; the next frame shows the change. setCount also
    // rebuilds the walkers at once.
    void setColor(const QColor &color) { m_settings.color = color; }
    void setCount(int count);
    void setPlasma(bool plasma) { m_settings.plasma = plasma; }
    void setRotate(bool rotate) { m_settings.rotate = rotate; }

    QColor color() const { return m_settings.color; }
    int count() const { return m_settings.count; }
    bool plasma() const { return m_settings.plasma; }
    bool rotate() const { return m_settings.rotate; }
    const SceneSettings &settings() const { return m_settings; }
    // Discards every walker, frees the lattice and creates count() new ones,
    // as many as the lattice has free cells for.
    void buildPaths();

    // Where the shader program's log goes when the program cannot be built
    // (main hands over Rivoline.log); without one, to the toolkit's warning
    // output. Set before initialize().
    using LogSink = std::function<void(const QString &text)>;
    void setLogSink(LogSink sink) { m_logSink = std::move(sink); }

    const QvPathList &paths() const { return m_paths; }
    const QvLattice &lattice() const { return *m_lattice; }
    QOpenGLShaderProgram *program() const { return m_program.data(); }
    QtFloor *floor() const { return m_floor.data(); }
    double time() const { return m_time; }
    // The scene's own random source; tests reseed it to replay walks.
    QRandomGenerator *randomGenerator() const { return m_random.data(); }

private:
    void setupProjection(int width, int height);
    QRect boxOnScreen(const std::vector<QPointF> &outline, double turnDegrees) const;
    void createProgram();
    double frameTime(); // advances the scene's clock
    QString shaderPath(bool fragment) const;
    void writeLog(const QString &text);
    void updateRibbons();

    std::function<double()> m_clockSource;
    std::function<QString(bool)> m_shaderSource;
    LogSink m_logSink;
    SceneSettings m_settings;
    double m_time = 0;     // ms, read from the clock at the start of each frame
    double m_lastStep = 0; // m_time of the last advance
    QvSceneView m_view; // the view of the size the projection is for
    QScopedPointer<QvLattice> m_lattice;
    QScopedPointer<QvMaterial> m_material;
    QScopedPointer<QtOpenGLCubeMap> m_cubeMap;
    QScopedPointer<QElapsedTimer> m_clock;
    QScopedPointer<QvSceneClock> m_sceneClock;
    QScopedPointer<QRandomGenerator> m_random;
    QScopedPointer<QOpenGLShaderProgram> m_program;
    QvPathList m_paths;
    QScopedPointer<QvGeometryGrid> m_grid;
    QScopedPointer<QvGeometrySquare> m_square;
    QScopedPointer<QvGeometryRivo> m_pathGeometry;
    bool m_ribbonsBuilt = false; // m_pathGeometry holds the walkers as of:
    quint64 m_ribbonChanges = 0; // the sum of their changes() then
    QScopedPointer<QtFloor> m_floor;
};

#endif
