#include "ui/QtPushButtonColor.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Hue names by the upper end of their range, in degrees: the names people
// use for the six primaries and secondaries, and orange, which they name too.
struct HueName
{
    int below;
    const char *name;
};
const HueName HueNames[] = {
    { 15, QT_TRANSLATE_NOOP("QtPushButtonColor", "red") },
    { 45, QT_TRANSLATE_NOOP("QtPushButtonColor", "orange") },
    { 70, QT_TRANSLATE_NOOP("QtPushButtonColor", "yellow") },
    { 160, QT_TRANSLATE_NOOP("QtPushButtonColor", "green") },
    { 195, QT_TRANSLATE_NOOP("QtPushButtonColor", "cyan") },
    { 250, QT_TRANSLATE_NOOP("QtPushButtonColor", "blue") },
    { 285, QT_TRANSLATE_NOOP("QtPushButtonColor", "purple") },
    { 335, QT_TRANSLATE_NOOP("QtPushButtonColor", "magenta") },
    { 360, QT_TRANSLATE_NOOP("QtPushButtonColor", "red") },
};

// Lightness and saturation (HSL, 0 to 1) where the words change.
constexpr qreal GreyBelowSaturation = 0.15;
constexpr qreal GreyishBelowSaturation = 0.35;
constexpr qreal DarkBelow = 0.3;
constexpr qreal LightAbove = 0.7;

bool isActivationKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

QtPushButtonColor::QtPushButtonColor(const QColor &color, QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("QtPushButtonColor"));
    m_dialog.reset(new QColorDialog(this));
    m_dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_dialog->setCurrentColor(color);
    describeColor(color);
    // What the swatch shows, also a colour picked in a dialog then cancelled.
    connect(m_dialog.data(), &QColorDialog::currentColorChanged, this,
            &QtPushButtonColor::describeColor);
    // The keyboard and assistive technology activate the button; the mouse
    // opens the dialog on its press, and its release then clicks nothing.
    connect(this, &QAbstractButton::clicked, this, &QtPushButtonColor::openDialog);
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

QString QtPushButtonColor::colorInWords(const QColor &color)
{
    const QColor hsl = color.toHsl();
    const qreal lightness = hsl.lightnessF();
    const qreal saturation = hsl.hslSaturationF();
    QString name;
    if (hsl.hslHue() < 0 || saturation < GreyBelowSaturation) {
        if (lightness < 0.15)
            name = tr("black");
        else if (lightness > 0.85)
            name = tr("white");
        else if (lightness < 0.4)
            name = tr("dark grey");
        else if (lightness > 0.65)
            name = tr("light grey");
        else
            name = tr("grey");
    } else {
        const int hue = hsl.hslHue();
        for (const HueName &entry : HueNames) {
            if (hue < entry.below) {
                name = tr(entry.name);
                break;
            }
        }
        //: A colour of little saturation: %1 is a colour's name ("greyish blue").
        if (saturation < GreyishBelowSaturation)
            name = tr("greyish %1").arg(name);
        //: %1 is a colour's name ("dark blue").
        if (lightness < DarkBelow)
            name = tr("dark %1").arg(name);
        //: %1 is a colour's name ("light blue").
        else if (lightness > LightAbove)
            name = tr("light %1").arg(name);
    }

    const int alpha = color.alpha();
    QString opacity;
    if (alpha == 255) {
        opacity = tr("opaque");
    } else if (alpha == 0) {
        opacity = tr("transparent");
    } else {
        // Never "0%" or "100%" for what is neither.
        const int percent = qBound(1, qRound(alpha * 100 / 255.0), 99);
        //: How opaque a colour is; %1 is a number from 1 to 99.
        opacity = tr("%1% opaque").arg(percent);
    }
    //: A colour's name, then how opaque it is ("green, 20% opaque").
    return tr("%1, %2").arg(name, opacity);
}

void QtPushButtonColor::describeColor(const QColor &color)
{
    //: The colour button's name for screen readers; %1 is the colour in words.
    setAccessibleName(tr("Color: %1").arg(colorInWords(color)));
    //: The colour button's description for screen readers: the exact colour.
    setAccessibleDescription(tr("Red %1, green %2, blue %3, alpha %4, of 255")
                                     .arg(color.red())
                                     .arg(color.green())
                                     .arg(color.blue())
                                     .arg(color.alpha()));
}

void QtPushButtonColor::openDialog()
{
    // Once at a time: the press action of assistive technology still
    // reaches a button behind its own modal dialog.
    if (m_dialog->isVisible())
        return;
    if (m_dialog->exec() != 0)
        emit colorChanged(m_dialog->currentColor());
}

void QtPushButtonColor::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    // Any mouse button opens the dialog.
    openDialog();
    // The release that ends this press, if it comes back here, is no click.
    setDown(false);
}

// Return and Enter work as Space does: down on the press, activated on the
// release. A key held down then neither opens the dialog again nor reaches
// it as its own Return, and the release of a Return that closed the dialog
// finds the button up.
void QtPushButtonColor::keyPressEvent(QKeyEvent *event)
{
    if (isActivationKey(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            setDown(true);
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void QtPushButtonColor::keyReleaseEvent(QKeyEvent *event)
{
    if (isActivationKey(event)) {
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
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
