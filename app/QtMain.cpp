#include "app/QtMain.h"

#include "app/SaverInput.h"

QtMain::QtMain(QWidget *parent) : QtRivo(parent), m_input(new SaverInput(this)) { }

QtMain::~QtMain() = default;
