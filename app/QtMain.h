#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include <QScopedPointer>
#include <QSize>
#include <QWindow>

class QOpenGLContext;
class QtScene;
class SaverInput;

// The saver's full-screen window, one per screen; it ends the program on
// input, as SaverInput tells.
//
// It is a GL window, not a widget: the scene is drawn straight into the
// window's own multisampled buffers. A widget draws into a framebuffer of its
// own that the toolkit then resolves and composes into the window every
// frame, which at full-HD size costs llvmpipe about as much as the scene.
// The window owns its scene (QtScene) and keeps its own context (rather than
// being a QOpenGLWindow, whose destruction makes its context current on a
// window already gone, which crashes Mesa's software driver on a second X
// screen).
class QtMain : public QWindow
{
    Q_OBJECT

public:
    QtMain();
    ~QtMain() override;

    // The scene and its settings (read from Rivoline.ini on construction).
    QtScene *scene() const { return m_scene.data(); }
    int moves() const;

signals:
    void frameSwapped();

protected:
    bool event(QEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void render();

    // The scene goes before the context it draws with (see the destructor).
    QScopedPointer<QOpenGLContext> m_context;
    QScopedPointer<QtScene> m_scene;
    QSize m_sceneSize; // device pixels the scene was last sized to
    SaverInput *m_input;
};

#endif
