#ifndef RIVOLINE_QTPUSHBUTTONCOLOR_H
#define RIVOLINE_QTPUSHBUTTONCOLOR_H

#include <QColor>
#include <QPushButton>
#include <QRectF>
#include <QScopedPointer>

class QColorDialog;

// A push button whose face shows a rounded swatch of a colour. A mouse press
// opens a colour dialog (alpha included), and so does activating the button
// otherwise: Space, Return or Enter while it has the focus, or the press
// action of assistive technology. Accepting the dialog announces the colour.
// The button's colour is the dialog's current colour; its accessible name
// says that colour in words, its description in numbers.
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

    // A colour as a screen reader should say it: the nearest of a few
    // common colour names, lighter or darker, and how opaque it is
    // ("green, 20% opaque").
    static QString colorInWords(const QColor &color);

signals:
    void colorChanged(QColor _cPushButton);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openDialog();
    void describeColor(const QColor &color);

    QScopedPointer<QColorDialog> m_dialog;
};

#endif
