#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include <QOpenGLWindow>
#include <QScopedPointer>

class QtRivo;

// The saver's full-screen window, one per screen. The pointer is hidden over
// it; a key press, a mouse-button press or the twelfth mouse move ends the
// program (small jitter of a resting mouse is tolerated that way).
//
// It is a GL window, not a widget: the scene is drawn straight into the
// window's own multisampled buffers. A widget would draw into a framebuffer
// of its own that the toolkit then resolves and composes into the window
// every frame, which at full-HD size costs llvmpipe more than the scene.
class QtMain : public QOpenGLWindow
{
    Q_OBJECT

public:
    static constexpr int ToleratedMoves = 11;

    QtMain();
    ~QtMain() override;

    // The scene and its settings (read from Rivoline.ini on construction).
    QtRivo *scene() const { return m_scene.data(); }
    int moves() const { return m_moves; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QScopedPointer<QtRivo> m_scene; // never shown itself
    int m_moves = 0; // mouse-move events received over the window's life
};

#endif
