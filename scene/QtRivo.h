#ifndef RIVOLINE_QTRIVO_H
#define RIVOLINE_QTRIVO_H

#include "model/QvPath.h"

#include <QColor>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScopedPointer>
#include <QSize>
#include <QString>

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
// Every instance owns its whole scene and its own copy of the settings, which
// it reads from Rivoline.ini beside the executable when constructed.
class QtRivo : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    static constexpr int TickMs = 25;       // animation timer interval
    static constexpr double StepMs = 50.0;  // walkers advance when more time has passed
    static constexpr double TiltDegrees = 25.0;
    static constexpr double TurnDegreesPerMs = 0.005; // with Rotate: one turn in 72 s

    explicit QtRivo(QWidget *parent = nullptr);
    ~QtRivo() override;

    // Setters only store; the next tick shows the change. setCount also
    // rebuilds the walkers at once.
    void setColor(const QColor &color);
    void setCount(int count);
    void setPlasma(bool plasma);
    void setRotate(bool rotate);

    QColor color() const { return m_color; }
    int count() const { return m_count; }
    bool plasma() const { return m_plasma; }
    bool rotate() const { return m_rotate; }

    void loadSettings();
    void saveSettings();
    // Discards every walker, frees the lattice and creates count() new ones,
    // as many as the lattice has free cells for.
    void buildPaths();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The scene drawn in a GL window of its own instead of in this widget,
    // which is then never shown: the saver's full-screen windows (QtMain)
    // draw straight into their multisampled window surface, without the
    // widget's framebuffer, its resolve and the toolkit's composition. The
    // window's context must be current for each call, also when the scene is
    // destroyed; the window drives the frames (no timer is started).
    void initializeScene();
    void resizeScene(int w, int h); // device pixels
    void paintScene() { paintGL(); }

    // Both files live beside the executable; tests point them elsewhere.
    // When the settings cannot be written there (a folder the user may not
    // write to), they go to a copy in the user's configuration folder,
    // which then wins when loading. An empty user path means no copy.
    QString settingsPath() const { return m_iniPath; }
    QString userSettingsPath() const { return m_userIniPath; }
    QString logPath() const { return m_logPath; }
    void setFilePaths(const QString &settingsPath, const QString &logPath,
                      const QString &userSettingsPath = QString());
    const QvPathList &paths() const { return m_paths; }
    const QvLattice &lattice() const { return *m_lattice; }
    QOpenGLShaderProgram *program() const { return m_program.data(); }
    QtFloor *floor() const { return m_floor.data(); }
    double time() const { return m_time; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;
#ifdef RIVOLINE_FRAME_PASSES
    void paintEvent(QPaintEvent *event) override;
#endif

    void setupProjection();
    void setupProjection(int w, int h);
    void createProgram();

    // Milliseconds since GL initialisation started the clock, less the
    // pauses of a stopped process (QvSceneClock). Tests replace it to drive
    // the animation without waiting.
    virtual double clockTime() const;
    // Where the floor's shader sources come from: the embedded resources.
    virtual QString shaderPath(bool fragment) const;
    // The scene's own random source; tests reseed it to replay walks.
    QRandomGenerator *randomGenerator() const { return m_random.data(); }

private:
    void writeLog(const QString &text);

    QString m_iniPath;
    QString m_userIniPath;
    QString m_logPath;
    bool m_plasma = true;
    bool m_rotate = false;
    bool m_unseenFrame = false; // set while a frame would never be displayed
    double m_time = 0;     // ms, read from the clock at the start of each frame
    double m_lastStep = 0; // m_time of the last advance
    int m_count = 5;
    QColor m_color = QColor(0, 255, 0, 50);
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
    QScopedPointer<QtFloor> m_floor;
};

#endif
