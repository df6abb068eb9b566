/*
 * Paints the drop-shadow panel. Each setter stores its value and schedules a repaint, and
 * paintEvent draws the whole picture again from the stored fields: shadow, face, frame, then
 * caption. The font colour is not a field; it lives in the widget palette's WindowText role, and
 * paintEvent reads it back from there together with the Light colour used for raised or lowered
 * text.
 */
#include "controls/DsPanel.h"

#include "controls/ColorRef.h"
#include "controls/DecorPaint.h"

#include <QPainter>
#include <algorithm>

TDsPanel::TDsPanel(QWidget *parent)
    : TDsPanel(QString(), parent)
{ }

TDsPanel::TDsPanel(const QString &caption, QWidget *parent)
    : QWidget(parent),
      caption_(caption)
{
    // The face colour is taken once, from the palette the widget has at construction; a later
    // palette change does not alter it.
    faceColor_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnFace, palette());
    resize(185, 41);
}

void TDsPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TDsPanel::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, because paintEvent always adds Qt::AlignVCenter itself.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TDsPanel::setBorderLine(TBorderLine line)
{
    borderLine_ = line;
    update();
}

void TDsPanel::setColor_High(const QColor &color)
{
    colorHigh_ = color;
    update();
}

void TDsPanel::setColor_Low(const QColor &color)
{
    colorLow_ = color;
    update();
}

void TDsPanel::setFaceColor(const QColor &color)
{
    faceColor_ = color;
    update();
}

void TDsPanel::setShadowColor(const QColor &color)
{
    shadowColor_ = color;
    update();
}

void TDsPanel::setShadowWidth(int pixels)
{
    // A negative width becomes 0, which turns the shadow off and gives faceRect the whole widget.
    shadowWidth_ = std::max(0, pixels);
    update();
}

void TDsPanel::setTextStyle(TTextStyle style)
{
    textStyle_ = style;
    update();
}

void TDsPanel::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QRect TDsPanel::faceRect() const
{
    // For the default 185x41 panel with a shadow of 2, the face is the 183x39 rect at (0, 0).
    return rect().adjusted(0, 0, -shadowWidth_, -shadowWidth_);
}

void TDsPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow is the face's outline moved down and right; the corners it
    // leaves free show the parent.
    const QRect face = faceRect();
    if (shadowWidth_ > 0)
        painter.fillRect(face.translated(shadowWidth_, shadowWidth_), shadowColor_);
    painter.fillRect(face, faceColor_);

    QRect inside = face;
    if (borderLine_ == blRaised)
        inside = kolvat::drawFrame3D(painter, face, colorHigh_, colorLow_, 1);
    else if (borderLine_ == blLowered)
        inside = kolvat::drawFrame3D(painter, face, colorLow_, colorHigh_, 1);

    // The caption keeps a 4-pixel margin from the left and right of the frame.
    const QRect textArea = inside.adjusted(4, 0, -4, 0);
    const int flags = int(alignment_) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QColor text = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    const QColor light = palette().color(QPalette::Light);
    QList<kolvat::TextLayer> layers;
    // Raised text has its light copy up-left and its shadow copy down-right; lowered text has them
    // the other way round. The face layer is added last, so it is drawn on top.
    if (textStyle_ == txRaised)
        layers << kolvat::TextLayer{{-1, -1}, light} << kolvat::TextLayer{{1, 1}, shadowColor_};
    else if (textStyle_ == txLowered)
        layers << kolvat::TextLayer{{-1, -1}, shadowColor_} << kolvat::TextLayer{{1, 1}, light};
    layers << kolvat::TextLayer{{0, 0}, text};
    // Clipping to the inside of the frame keeps the layers, which are shifted one pixel, from
    // drawing over the frame.
    painter.setClipRect(inside);
    kolvat::drawLayeredText(painter, textArea, flags, caption_, layers);
}
