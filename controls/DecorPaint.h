#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace kolvat {

// Drawing steps shared by the decorative controls: three-dimensional frames,
// stepped colour blends and texts drawn with offset layers (shadows, raised
// and inset looks).

// Draws a frame `width` pixels wide along the inside of `rect`, `topLeft`
// along the top and left edges and `bottomRight` along the bottom and right
// edges, and returns the area left inside it.
QRect drawFrame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight, int width);

// Colour `i` of a blend from `from` to `to` in `steps` steps: each of red,
// green and blue is from + (to - from) / steps * i, rounded to the nearest
// integer (halves away from zero). Step 0 is `from`, step `steps` is `to`.
QColor blendStep(const QColor &from, const QColor &to, int i, int steps);

// One pass of a layered text: the text drawn shifted by `offset` in `color`.
struct TextLayer {
    QPoint offset;
    QColor color;
};

// Draws `text` into `rect` with the QPainter text `flags` once per layer, in
// order; the face of the text is usually the last layer, at offset (0, 0).
void drawLayeredText(QPainter &painter, const QRect &rect, int flags, const QString &text,
                     const QList<TextLayer> &layers);

} // namespace kolvat
