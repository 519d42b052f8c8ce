/*
 * Fills its window with black whenever it is painted.
 */
#include "app/QtBlankMain.h"

#include "app/SaverInput.h"

#include <QPainter>

QtBlankMain::QtBlankMain()
{
    new SaverInput(this);
}

// No SaverInput here: the preview's window installs no input handling.
QtBlankMain::QtBlankMain(const PreviewHost &) {}

QtBlankMain::~QtBlankMain() = default;

void QtBlankMain::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::black);
}
