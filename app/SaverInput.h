#ifndef RIVOLINE_SAVERINPUT_H
#define RIVOLINE_SAVERINPUT_H

#include <QObject>

class QWindow;

// The saver's rule for ending, shared by its scene window and the black one
// shown where the scene cannot be drawn: a key press, a mouse-button press
// or the twelfth mouse move over the window ends the program (so the small
// jitter of a resting mouse is tolerated). The pointer is hidden over it.
class SaverInput : public QObject
{
    Q_OBJECT

public:
    static constexpr int ToleratedMoves = 11;

    // Watches `window`, which becomes its parent (a window gets every mouse
    // move without asking).
    explicit SaverInput(QWindow *window);
    ~SaverInput() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_moves = 0; // mouse-move events received over the window's life
};

#endif
