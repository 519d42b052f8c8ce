#include "app/QtBlankMain.h"

#include "app/QtMain.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>

QtBlankMain::QtBlankMain(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(QCursor(Qt::BlankCursor));
    setAttribute(Qt::WA_MouseTracking);
}

QtBlankMain::~QtBlankMain() = default;

void QtBlankMain::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void QtBlankMain::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    QCoreApplication::quit();
}

void QtBlankMain::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_moves++ >= QtMain::ToleratedMoves)
        QCoreApplication::quit();
}

void QtBlankMain::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    QCoreApplication::quit();
}
