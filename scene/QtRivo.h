#ifndef RIVOLINE_QTRIVO_H
#define RIVOLINE_QTRIVO_H

#include "scene/QtScene.h"

#include <QOpenGLWidget>
#include <QScopedPointer>
#include <QSize>

// The scene in a widget, for the preview and the settings dialog: it owns a
// QtScene, draws it with 4x multisampling and animates it with a timer of its
// own. The scene, with its settings, is made with the widget.
class QtRivo : public QOpenGLWidget
{
    Q_OBJECT

public:
    static constexpr int TickMs = QtScene::TickMs;
    static constexpr double StepMs = QtScene::StepMs;
    static constexpr double TiltDegrees = QtScene::TiltDegrees;
    static constexpr double TurnDegreesPerMs = QtScene::TurnDegreesPerMs;

    explicit QtRivo(QWidget *parent = nullptr) : QtRivo(SceneSettings(), parent) {}
    explicit QtRivo(const SceneSettings &settings, QWidget *parent = nullptr);
    ~QtRivo() override;

    // Setters only store; the next tick shows the change. setCount also
    // rebuilds the walkers at once.
    void setColor(const QColor &color) { m_scene->setColor(color); }
    void setCount(int count) { m_scene->setCount(count); }
    void setPlasma(bool plasma) { m_scene->setPlasma(plasma); }
    void setRotate(bool rotate) { m_scene->setRotate(rotate); }

    QColor color() const { return m_scene->color(); }
    int count() const { return m_scene->count(); }
    bool plasma() const { return m_scene->plasma(); }
    bool rotate() const { return m_scene->rotate(); }
    SceneSettings settings() const { return m_scene->settings(); }

    void buildPaths() { m_scene->buildPaths(); }

    // The scene the widget draws, with its settings.
    QtScene *scene() const { return m_scene.data(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the shader program's log goes (QtScene::setLogSink).
    void setLogSink(QtScene::LogSink sink) { m_scene->setLogSink(std::move(sink)); }
    const QvPathList &paths() const { return m_scene->paths(); }
    const QvLattice &lattice() const { return m_scene->lattice(); }
    QOpenGLShaderProgram *program() const { return m_scene->program(); }
    QtFloor *floor() const { return m_scene->floor(); }
    double time() const { return m_scene->time(); }

protected:
    void timerEvent(QTimerEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;
#ifdef RIVOLINE_FRAME_PASSES
    void paintEvent(QPaintEvent *event) override;
#endif

    // The scene's clock (QtScene::sceneClockTime). Tests replace it to drive
    // the animation without waiting.
    virtual double clockTime() const;
    // Where the floor's shader sources come from: the embedded resources.
    virtual QString shaderPath(bool fragment) const;
    // The scene's own random source; tests reseed it to replay walks.
    QRandomGenerator *randomGenerator() const { return m_scene->randomGenerator(); }

private:
    QScopedPointer<QtScene> m_scene;
    bool m_unseenFrame = false; // set while a frame would never be displayed
};

#endif
