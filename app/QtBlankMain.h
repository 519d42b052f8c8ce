#ifndef RIVOLINE_QTBLANKMAIN_H
#define RIVOLINE_QTBLANKMAIN_H

#include <QWidget>

class SaverInput;

// The saver's full-screen window on a machine that cannot draw the scene:
// one per screen, painted black, so that the screen is still blanked. Input
// ends the program as it ends QtMain.
class QtBlankMain : public QWidget
{
    Q_OBJECT

public:
    explicit QtBlankMain(QWidget *parent = nullptr);
    ~QtBlankMain() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SaverInput *m_input = nullptr; // a child object
};

#endif
