#include "app/QtBlankMain.h"

#include "app/SaverInput.h"

#include <QPainter>

QtBlankMain::QtBlankMain(QWidget *parent) : QWidget(parent), m_input(new SaverInput(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QtBlankMain::~QtBlankMain() = default;

void QtBlankMain::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
