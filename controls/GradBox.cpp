/*
 * Fills the box with flat bands computed by the static bands(); paintEvent lays them out along the
 * height or the width, depending on Direction. Each setter returns early when the value is
 * unchanged, so OnChange fires only on a real change, after a repaint has been scheduled.
 */
#include "controls/GradBox.h"

#include "controls/DecorPaint.h"

#include <QPainter>
#include <cmath>

TGradBox::TGradBox(QWidget *parent)
    : QWidget(parent)
{
    // The bands cover the whole widget on every paint, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(128, 128);
}

void TGradBox::setStartColor(const QColor &color)
{
    if (startColor_ == color)
        return;
    startColor_ = color;
    update();
    emit OnChange();
}

void TGradBox::setEndColor(const QColor &color)
{
    if (endColor_ == color)
        return;
    endColor_ = color;
    update();
    emit OnChange();
}

void TGradBox::setGradStep(quint8 steps)
{
    if (gradStep_ == steps)
        return;
    gradStep_ = steps;
    update();
    emit OnChange();
}

void TGradBox::setDirection(TDirection direction)
{
    if (direction_ == direction)
        return;
    direction_ = direction;
    update();
    emit OnChange();
}

QList<TGradBox::Band> TGradBox::bands(int length, quint8 gradStep, const QColor &start, const QColor &end)
{
    QList<Band> result;
    if (length <= 0)
        return result;
    const int steps = int(gradStep) + 1;
    // For example, length 24 and gradStep 9: steps 10, bandLength round(2.4) = 2, and the eleven
    // bands cover 22 pixels; the extra band below fills 22..24 in the end colour.
    const int bandLength = std::max(1, int(std::lround(double(length) / steps)));
    QColor last = start;
    for (int i = 0; i <= steps; ++i) {
        const int offset = i * bandLength;
        if (offset >= length)
            break;
        last = kolvat::blendStep(start, end, i, steps);
        result.append({offset, std::min(bandLength, length - offset), last});
    }
    // result cannot be empty here: when length > 0, band 0 starts at offset 0.
    const int covered = result.last().offset + result.last().length;
    if (covered < length)
        result.append({covered, length - covered, last});
    return result;
}

void TGradBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool vertical = direction_ == gdVertical;
    const int length = vertical ? height() : width();
    for (const Band &band : bands(length, gradStep_, startColor_, endColor_)) {
        const QRect r =
            vertical ? QRect(0, band.offset, width(), band.length) : QRect(band.offset, 0, band.length, height());
        painter.fillRect(r, band.color);
    }
}
