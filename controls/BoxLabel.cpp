/*
 * Draws a label as a background fill, an optional one-pixel border line, an outer bevel, an inner
 * bevel nested inside it, and then the caption. The caption is placed in textRect with the
 * horizontal alignment and the vertical placing chosen separately. A left press followed by a left
 * release inside the label emits clicked().
 */
#include "controls/BoxLabel.h"

#include "controls/ColorRef.h"
#include "controls/DecorPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Draws one bevel and returns the rectangle left inside it. bvSpace draws nothing but still
// reserves its width. Lowered and raised pass the same two colours in swapped order.
QRect drawCut(QPainter &painter, const QRect &rect, TBoxLabel::TBevelCut cut, int width, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    switch (cut) {
    case TBoxLabel::bvNone: return rect;
    case TBoxLabel::bvSpace: return rect.adjusted(width, width, -width, -width);
    case TBoxLabel::bvLowered: return kolvat::drawFrame3D(painter, rect, dark, light, width);
    case TBoxLabel::bvRaised: return kolvat::drawFrame3D(painter, rect, light, dark, width);
    }
    return rect;
}

} // namespace

TBoxLabel::TBoxLabel(QWidget *parent)
    : QWidget(parent)
{
    color_ = kolvat::colorFromColorRef(kolvat::sysColor::Window, palette());
    resize(70, 20);
}

TBoxLabel::TBoxLabel(const QString &caption, QWidget *parent)
    : TBoxLabel(parent)
{
    caption_ = caption;
}

void TBoxLabel::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TBoxLabel::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept. Vertical placing comes from horizontalAlign_ in
    // paintEvent instead.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TBoxLabel::setHorizontalAlign(THorizontalAlign align)
{
    horizontalAlign_ = align;
    update();
}

void TBoxLabel::setTextBorder(int pixels)
{
    // A negative text border becomes 0. The bevel width below is kept at 1 or more.
    textBorder_ = std::max(0, pixels);
    update();
}

void TBoxLabel::setBevelInner(TBevelCut cut)
{
    bevelInner_ = cut;
    update();
}

void TBoxLabel::setBevelOuter(TBevelCut cut)
{
    bevelOuter_ = cut;
    update();
}

void TBoxLabel::setBevelWidth(int pixels)
{
    bevelWidth_ = std::max(1, pixels);
    update();
}

void TBoxLabel::setBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    update();
}

void TBoxLabel::setWordWrap(bool on)
{
    wordWrap_ = on;
    update();
}

void TBoxLabel::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void TBoxLabel::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

// The sum of everything drawn at the edge. For example, bsSingle with both bevels of width 1 gives
// 3; with the default text border of 5, textRect is then inset 8 pixels at the sides and 4 above
// and below.
int TBoxLabel::frameWidth() const
{
    int width = borderStyle_ == bsSingle ? 1 : 0;
    if (bevelOuter_ != bvNone)
        width += bevelWidth_;
    if (bevelInner_ != bvNone)
        width += bevelWidth_;
    return width;
}

QRect TBoxLabel::textRect() const
{
    const int frame = frameWidth();
    // The text border keeps the text off the side bevels; above and below,
    // a label only 20 pixels high has no room for it, so the text keeps one
    // pixel off the frame there.
    return rect().adjusted(frame + textBorder_, frame + 1, -frame - textBorder_, -frame - 1);
}

void TBoxLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    QRect inside = rect();
    if (borderStyle_ == bsSingle) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
    }
    // Each cut starts from what the previous step left, so the inner bevel sits inside the outer
    // one, which sits inside the border line.
    inside = drawCut(painter, inside, bevelOuter_, bevelWidth_, palette());
    drawCut(painter, inside, bevelInner_, bevelWidth_, palette());

    int flags = int(alignment_) | Qt::TextShowMnemonic;
    switch (horizontalAlign_) {
    case haTop: flags |= Qt::AlignTop; break;
    case haCenter: flags |= Qt::AlignVCenter; break;
    case haBottom: flags |= Qt::AlignBottom; break;
    }
    flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
    // Clipping to the area inside the border and outer bevel keeps long or wrapped text from
    // painting over them.
    painter.setClipRect(inside);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect(), flags, caption_);
}

void TBoxLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // clicked() needs both the press and the release on this label. A release that follows a
        // press elsewhere is passed on.
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TBoxLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
