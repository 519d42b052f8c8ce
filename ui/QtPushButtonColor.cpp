/*
 * Shows and edits a colour whose only copy lives in a dialog created once with the button:
 * painting and color() read it there, and a mouse press runs the dialog.
 */
#include "ui/QtPushButtonColor.h"

#include <QColorDialog>
#include <QPainter>

QtPushButtonColor::QtPushButtonColor(const QColor &color, QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("QtPushButtonColor"));
    m_dialog.reset(new QColorDialog(this));
    m_dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_dialog->setCurrentColor(color);
}

QtPushButtonColor::~QtPushButtonColor()
{
    // Deleting the dialog takes it off the button's child list, so the base class does not delete
    // it again.
    m_dialog.reset();
}

QColor QtPushButtonColor::color() const
{
    return m_dialog->currentColor();
}

QRectF QtPushButtonColor::swatchRect(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    // Integer division: a 100 x 30 button gives d = 30 / 5 + 1 = 7, so an 86 x 16 swatch at (7, 7)
    // with radius 6.3.
    const int d = qMin(w, h) / 5 + 1;
    return QRectF(d, d, w - 2 * d, h - 2 * d);
}

qreal QtPushButtonColor::swatchRadius(const QSize &size)
{
    return 0.9 * (qMin(size.width(), size.height()) / 5 + 1);
}

void QtPushButtonColor::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    // Any mouse button opens the dialog; the keyboard does not.
    if (m_dialog->exec() != 0)
        emit colorChanged(m_dialog->currentColor());
}

void QtPushButtonColor::paintEvent(QPaintEvent *event)
{
    // The button face is drawn first, so a translucent colour lets it show through.
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(m_dialog->currentColor(), Qt::SolidPattern));
    const qreal radius = swatchRadius(size());
    painter.drawRoundedRect(swatchRect(size()), radius, radius, Qt::AbsoluteSize);
}
