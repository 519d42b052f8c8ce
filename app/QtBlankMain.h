#ifndef RIVOLINE_QTBLANKMAIN_H
#define RIVOLINE_QTBLANKMAIN_H

#include <QWidget>

// The saver's full-screen window on a machine that cannot draw the scene:
// one per screen, painted black, so that the screen is still blanked. The
// pointer is hidden over it, and input ends the program as it ends QtMain.
class QtBlankMain : public QWidget
{
    Q_OBJECT

public:
    explicit QtBlankMain(QWidget *parent = nullptr);
    ~QtBlankMain() override;

    int moves() const { return m_moves; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_moves = 0; // mouse-move events received over the window's life
};

#endif
