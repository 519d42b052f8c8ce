#ifndef RIVOLINE_QTRIVO_H
#define RIVOLINE_QTRIVO_H

#include "scene/QtScene.h"

#include <QOpenGLWidget>
#include <QPointer>
#include <QScopedPointer>
#include <QSize>

class QWindow;

// The scene in a widget, for the preview and the settings dialog: it owns a
// QtScene, draws it with 4x multisampling and animates it with a timer of its
// own. The scene, with its settings, is made with the widget. While its
// window is not exposed (minimised) the timer stops: nothing would be shown.
class QtRivo : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit QtRivo(QWidget *parent = nullptr) : QtRivo(SceneSettings(), parent) {}
    explicit QtRivo(const SceneSettings &settings, QWidget *parent = nullptr);
    ~QtRivo() override;

    // The scene the widget draws, with its settings. Replacements of its
    // clock or shader sources (QtScene) are set before the widget is shown.
    QtScene *scene() const { return m_scene.data(); }

    // What the settings dialog changes. Setters only store; the next tick
    // shows the change. setCount also rebuilds the walkers at once.
    void setColor(const QColor &color) { m_scene->setColor(color); }
    void setCount(int count) { m_scene->setCount(count); }
    void setPlasma(bool plasma) { m_scene->setPlasma(plasma); }
    void setRotate(bool rotate) { m_scene->setRotate(rotate); }

    QColor color() const { return m_scene->color(); }
    int count() const { return m_scene->count(); }
    bool plasma() const { return m_scene->plasma(); }
    bool rotate() const { return m_scene->rotate(); }
    SceneSettings settings() const { return m_scene->settings(); }

    // Where the shader program's log goes (QtScene::setLogSink).
    void setLogSink(QtScene::LogSink sink) { m_scene->setLogSink(std::move(sink)); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;
#ifdef RIVOLINE_FRAME_PASSES
    void paintEvent(QPaintEvent *event) override;
#endif

private:
    // The widget's framebuffer in device pixels, as the toolkit sets the
    // viewport for a paint.
    QSize deviceSize() const;

    QScopedPointer<QtScene> m_scene;
    QSize m_sceneSize;          // device pixels the scene was last sized to
    bool m_unseenFrame = false; // set while a frame would never be displayed
    int m_frameTimer = 0;       // 0 while the window is not exposed
    QPointer<QWindow> m_watched; // the window whose exposure restarts the timer
};

#endif
