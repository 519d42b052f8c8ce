#ifndef RIVOLINE_QTPUSHBUTTONCOLOR_H
#define RIVOLINE_QTPUSHBUTTONCOLOR_H

#include <QColor>
#include <QPushButton>
#include <QRectF>
#include <QScopedPointer>

class QColorDialog;

// A push button whose face shows a rounded swatch of a colour. A mouse press
// opens a colour dialog (alpha included); accepting it announces the colour.
// The button's colour is the dialog's current colour.
class QtPushButtonColor : public QPushButton
{
    Q_OBJECT

public:
    QtPushButtonColor(const QColor &color, QWidget *parent = nullptr);
    ~QtPushButtonColor() override;

    QColor color() const;
    QColorDialog *dialog() const { return m_dialog.data(); }

    // The swatch inside a button of the given size: inset by min(w, h) / 5 + 1.
    static QRectF swatchRect(const QSize &size);
    static qreal swatchRadius(const QSize &size);

signals:
    void colorChanged(QColor _cPushButton);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QScopedPointer<QColorDialog> m_dialog;
};

#endif
