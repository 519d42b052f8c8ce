#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include "scene/QtRivo.h"

// The saver's full-screen window, one per screen. The pointer is hidden over
// it; a key press, a mouse-button press or the twelfth mouse move ends the
// program (small jitter of a resting mouse is tolerated that way).
class QtMain : public QtRivo
{
    Q_OBJECT

public:
    static constexpr int ToleratedMoves = 11;

    explicit QtMain(QWidget *parent = nullptr);
    ~QtMain() override;

    int moves() const { return m_moves; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_moves = 0; // mouse-move events received over the window's life
};

#endif
