#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include "scene/QtRivo.h"

class SaverInput;

// The saver's full-screen window, one per screen; it ends the program on
// input, as SaverInput tells.
class QtMain : public QtRivo
{
    Q_OBJECT

public:
    explicit QtMain(QWidget *parent = nullptr);
    ~QtMain() override;

private:
    SaverInput *m_input = nullptr; // a child object
};

#endif
