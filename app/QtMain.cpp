#include "app/QtMain.h"

#include <QCoreApplication>
#include <QCursor>

QtMain::QtMain(QWidget *parent) : QtRivo(parent)
{
    setCursor(QCursor(Qt::BlankCursor));
    setAttribute(Qt::WA_MouseTracking);
}

QtMain::~QtMain() = default;

void QtMain::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    QCoreApplication::quit();
}

void QtMain::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_moves++ >= ToleratedMoves)
        QCoreApplication::quit();
}

void QtMain::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    QCoreApplication::quit();
}
