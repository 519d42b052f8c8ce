#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include <QOpenGLWindow>
#include <QScopedPointer>

class QtRivo;
class SaverInput;

// The saver's full-screen window, one per screen; it ends the program on
// input, as SaverInput tells.
//
// It is a GL window, not a widget: the scene is drawn straight into the
// window's own multisampled buffers. A widget draws into a framebuffer of its
// own that the toolkit then resolves and composes into the window every
// frame, which at full-HD size costs llvmpipe about as much as the scene.
class QtMain : public QOpenGLWindow
{
    Q_OBJECT

public:
    QtMain();
    ~QtMain() override;

    // The scene and its settings (read from Rivoline.ini on construction).
    QtRivo *scene() const { return m_scene.data(); }
    int moves() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void timerEvent(QTimerEvent *event) override;

private:
    QScopedPointer<QtRivo> m_scene; // never shown itself
    SaverInput *m_input;
};

#endif
