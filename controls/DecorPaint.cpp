/*
 * Helpers that paint with a QPainter the caller passes in and keep no state of their own: a frame
 * drawn ring by ring, one colour of a linear blend, and a text drawn once per layer. Each reads
 * only its arguments, so a control can call them in any order from its paint event.
 */
#include "controls/DecorPaint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kolvat {

QRect drawFrame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight, int width)
{
    QRect r = rect;
    // The loop also stops once the rectangle left inside has no width or height; a 5x5 rect with
    // width 4 gets three rings, and the rect returned is empty.
    for (int n = 0; n < width && r.width() > 0 && r.height() > 0; ++n) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        // The bottom and right strokes come after the top and left ones, so the top-right and
        // bottom-left corner pixels take bottomRight.
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

QColor blendStep(const QColor &from, const QColor &to, int i, int steps)
{
    if (steps <= 0)
        return from;
    const auto channel = [i, steps](int a, int b) {
        const double value = a + double(b - a) * i / steps;
        // Since i is not checked against steps, the result is clamped to 0..255 so that an i
        // outside 0..steps still gives a valid channel.
        return std::clamp(int(std::lround(value)), 0, 255);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

void drawLayeredText(QPainter &painter, const QRect &rect, int flags, const QString &text,
                     const QList<TextLayer> &layers)
{
    for (const TextLayer &layer : layers) {
        painter.setPen(layer.color);
        painter.drawText(rect.translated(layer.offset), flags, text);
    }
}

} // namespace kolvat
