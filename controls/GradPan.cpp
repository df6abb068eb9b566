/*
 * Paints a panel's background (a flat colour, a stretched or tiled picture, or a linear gradient
 * between ColorStart and ColorEnd), then its caption through kolvat::drawLayeredText with one of
 * the text effects, optionally turned a quarter turn. Most setters store their value and call
 * update(), and paintEvent always draws the background before the caption. When Moveable is on,
 * hitTest splits the panel into Marge-deep border and corner strips and a draggable face. A left
 * press records the area hit, the global mouse position and the geometry; each mouse move rebuilds
 * the geometry from those three, and the release ends the drag.
 */
#include "controls/GradPan.h"

#include "controls/ColorRef.h"
#include "controls/DecorPaint.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Default picture for the image backgrounds: a 50 by 50 white square with a one-pixel black
// border, since drawRect(0, 0, 49, 49) with a one-pixel pen covers the outermost row and column on
// each side.
QPixmap framedWhitePicture()
{
    QPixmap picture(50, 50);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 49, 49);
    return picture;
}

} // namespace

TGradPan::TGradPan(QWidget *parent)
    : QWidget(parent),
      bitmap_(framedWhitePicture())
{
    // The flat colour starts as the system button-face colour, resolved against this widget's own
    // palette.
    color_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnFace, palette());
    // Every case of paintBackground fills the whole rect before drawing anything else, so Qt need
    // not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradPan::setBitmap(const QPixmap &picture)
{
    bitmap_ = picture;
    update();
}

void TGradPan::setBackGroundEffect(TBackGroundEffect effect)
{
    backGroundEffect_ = effect;
    update();
}

void TGradPan::setColorStart(const QColor &color)
{
    colorStart_ = color;
    update();
}

void TGradPan::setColorEnd(const QColor &color)
{
    colorEnd_ = color;
    update();
}

void TGradPan::setColorShadow(const QColor &color)
{
    colorShadow_ = color;
    update();
}

void TGradPan::setTextEffect(TTextEffect effect)
{
    textEffect_ = effect;
    update();
}

void TGradPan::setTextRotation(TTextRotation rotation)
{
    textRotation_ = rotation;
    update();
}

void TGradPan::setVertAlign(TVertAlign align)
{
    vertAlign_ = align;
    update();
}

void TGradPan::setMarge(int pixels)
{
    // A negative margin is taken as 0. With 0, hitTest finds no border strips, so a moveable panel
    // can then only be dragged, not resized.
    marge_ = std::max(0, pixels);
    update();
}

void TGradPan::setMoveable(bool on)
{
    moveable_ = on;
    // Mouse tracking lets mouseMoveEvent update the resize cursor while no button is held. Turning
    // moveable off drops any drag in progress and goes back to the inherited cursor.
    setMouseTracking(on);
    if (!on) {
        dragArea_ = htClient;
        unsetCursor();
    }
}

void TGradPan::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void TGradPan::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TGradPan::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, because paintCaption adds the vertical flag from
    // VertAlign.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TGradPan::setFontColor(const QColor &color)
{
    // The caption colour lives in the palette's WindowText role, which paintCaption reads for the
    // face layer and FontColor reads back.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

// Corners are tested before edges, and the left and right strips before the top and bottom ones,
// so a point lying in two strips counts as the corner. Example with Marge 6 on a 100x40 panel: (3,
// 3) is htTopLeft and (3, 20) is htLeft. (97, 37) is htBottomRight because 100-97=3 and 40-37=3
// are both below 6. (50, 20) is htCaption.
TGradPan::HitArea TGradPan::hitTest(const QPoint &pos) const
{
    if (!moveable_)
        return htClient;
    const int x = pos.x();
    const int y = pos.y();
    const int m = marge_;
    const int w = width();
    const int h = height();
    if (x < m && y < m)
        return htTopLeft;
    if (x < m && h - y < m)
        return htBottomLeft;
    if (x < m)
        return htLeft;
    if (w - x < m && y < m)
        return htTopRight;
    if (w - x < m && h - y < m)
        return htBottomRight;
    if (w - x < m)
        return htRight;
    if (y < m)
        return htTop;
    if (h - y < m)
        return htBottom;
    return htCaption;
}

// The flat and picture modes return as soon as they have drawn. The gradient modes only pick an
// axis in the first switch and their colour stops in the second. Up and Left run from the bottom
// or right edge, so ColorStart sits at that edge.
void TGradPan::paintBackground(QPainter &painter)
{
    const QRectF r = rect();
    QLinearGradient gradient;
    switch (backGroundEffect_) {
    case bdFlat: painter.fillRect(rect(), color_); return;
    case bdStretchImage:
        // The colour fill shows wherever the picture is transparent, and everywhere when the
        // picture is null.
        painter.fillRect(rect(), color_);
        if (!bitmap_.isNull())
            painter.drawPixmap(rect(), bitmap_);
        return;
    case bdTileImage:
        painter.fillRect(rect(), color_);
        if (!bitmap_.isNull())
            painter.drawTiledPixmap(rect(), bitmap_);
        return;
    case bdUp: gradient = QLinearGradient(r.bottomLeft(), r.topLeft()); break;
    case bdDown: gradient = QLinearGradient(r.topLeft(), r.bottomLeft()); break;
    case bdLeft: gradient = QLinearGradient(r.topRight(), r.topLeft()); break;
    case bdRight: gradient = QLinearGradient(r.topLeft(), r.topRight()); break;
    case bdHorzIn:
    // In and Out modes span the whole width or height; the second switch adds a middle stop, so
    // the colours mirror about the centre.
    case bdHorzOut: gradient = QLinearGradient(r.topLeft(), r.topRight()); break;
    case bdVertIn:
    case bdVertOut: gradient = QLinearGradient(r.topLeft(), r.bottomLeft()); break;
    }
    switch (backGroundEffect_) {
    case bdHorzIn:
    case bdVertIn:
        // Start colour at both edges, end colour along the middle.
        gradient.setColorAt(0, colorStart_);
        gradient.setColorAt(0.5, colorEnd_);
        gradient.setColorAt(1, colorStart_);
        break;
    case bdHorzOut:
    case bdVertOut:
        // Out reverses In: ColorEnd at both edges and ColorStart along the middle.
        gradient.setColorAt(0, colorEnd_);
        gradient.setColorAt(0.5, colorStart_);
        gradient.setColorAt(1, colorEnd_);
        break;
    default:
        // Reached only by Up, Down, Left and Right: a plain two-stop ramp.
        gradient.setColorAt(0, colorStart_);
        gradient.setColorAt(1, colorEnd_);
        break;
    }
    painter.fillRect(rect(), gradient);
}

// Draws nothing for an empty caption. The painter is saved and restored around the rotation, so
// paintEvent gets it back unchanged.
void TGradPan::paintCaption(QPainter &painter)
{
    if (caption_.isEmpty())
        return;
    painter.save();
    QRect area = rect();
    if (textRotation_ == TrUp) {
        // Moves the origin to the bottom-left corner and turns the axes anticlockwise, so the text
        // reads bottom to top. The layout box swaps width and height: a 40x200 panel gives a
        // 200x40 box, with the text running along the 200-pixel side.
        painter.translate(0, height());
        painter.rotate(-90);
        area = QRect(0, 0, height(), width());
    } else if (textRotation_ == TrDown) {
        // Mirrors TrUp: the origin moves to the top-right corner and the axes turn clockwise, so
        // the text reads top to bottom.
        painter.translate(width(), 0);
        painter.rotate(90);
        area = QRect(0, 0, height(), width());
    }
    // Marge keeps the text off the edges; a band too low for both margins
    // and a line of text gives up the margins above and below, never the text.
    const int spare = (area.height() - painter.fontMetrics().height()) / 2;
    // Example with Marge 6 and a 16-pixel font line: a 40-pixel box gives spare 12, clamped to 6.
    // A 20-pixel box gives spare 2, so only 2 pixels come off the top and bottom. A box lower than
    // the text gives a negative spare, clamped to 0.
    const int vertical = std::clamp(spare, 0, marge_);
    area.adjust(marge_, vertical, -marge_, -vertical);
    // TextShowMnemonic hides a single & and underlines the letter after it, so a caption that must
    // show a literal & needs it doubled.
    int flags = int(alignment_) | Qt::TextSingleLine | Qt::TextShowMnemonic;
    switch (vertAlign_) {
    case vlTop: flags |= Qt::AlignTop; break;
    case vlCenter: flags |= Qt::AlignVCenter; break;
    case VlBottom: flags |= Qt::AlignBottom; break;
    }

    // A disabled panel draws its face in the palette's disabled WindowText colour. The light edge
    // of Raised, Lowered and Embossed comes from the palette's Light role.
    const QColor face = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    const QColor light = palette().color(QPalette::Light);
    QList<kolvat::TextLayer> layers;
    switch (textEffect_) {
    case tenone: break;
    // Shadow is one copy in ColorShadow, offset 2 pixels right and down. Raised puts light
    // above-left and shadow below-right, and Lowered swaps those two colours.
    case teShadow: layers << kolvat::TextLayer{{2, 2}, colorShadow_}; break;
    case teRaised: layers << kolvat::TextLayer{{-1, -1}, light} << kolvat::TextLayer{{1, 1}, colorShadow_}; break;
    case teLowered: layers << kolvat::TextLayer{{-1, -1}, colorShadow_} << kolvat::TextLayer{{1, 1}, light}; break;
    case teEmbossed:
        // The letters take the middle colour of the background and stand out
        // only by their light and dark edges.
        layers << kolvat::TextLayer{{-1, -1}, light} << kolvat::TextLayer{{1, 1}, colorShadow_};
        layers << kolvat::TextLayer{{0, 0}, kolvat::blendStep(colorStart_, colorEnd_, 1, 2)};
        break;
    }
    // Every effect except Embossed ends with the face layer in the palette text colour. Embossed
    // already ends with its own middle layer, so FontColor does not show there.
    if (textEffect_ != teEmbossed)
        layers << kolvat::TextLayer{{0, 0}, face};
    kolvat::drawLayeredText(painter, area, flags, caption_, layers);
    painter.restore();
}

void TGradPan::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    paintCaption(painter);
}

void TGradPan::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // moveEvent arrives for any change of position, whether from a drag or from layout or code. A
    // resize by the right or bottom edge keeps the position and emits nothing.
    emit OnPanelMove();
}

void TGradPan::updateCursor(HitArea area)
{
    switch (area) {
    case htLeft:
    case htRight: setCursor(Qt::SizeHorCursor); break;
    case htTop:
    case htBottom: setCursor(Qt::SizeVerCursor); break;
    case htTopLeft:
    // Top-left and bottom-right share the falling-diagonal cursor, the other two corners the
    // rising one. htClient returns to the inherited cursor.
    case htBottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case htTopRight:
    case htBottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case htCaption: setCursor(Qt::SizeAllCursor); break;
    case htClient: unsetCursor(); break;
    }
}

void TGradPan::mousePressEvent(QMouseEvent *event)
{
    if (!moveable_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Each move rebuilds the geometry from these three values instead of adding small steps.
    // Global coordinates are kept because the panel moves under the pointer, which would shift its
    // local ones.
    dragArea_ = hitTest(event->position().toPoint());
    dragStartGlobal_ = event->globalPosition().toPoint();
    dragStartGeometry_ = geometry();
    event->accept();
}

void TGradPan::mouseMoveEvent(QMouseEvent *event)
{
    if (!moveable_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // With no drag running, or the left button no longer held, a move only updates the cursor;
    // dragArea_ stays as it is until a release arrives.
    if (dragArea_ == htClient || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(hitTest(event->position().toPoint()));
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - dragStartGlobal_;
    // Smallest size a resize may leave: both margins plus one pixel, 13 with Marge 6.
    const int minimum = 2 * marge_ + 1;
    QRect g = dragStartGeometry_;
    const bool left = dragArea_ == htLeft || dragArea_ == htTopLeft || dragArea_ == htBottomLeft;
    const bool right = dragArea_ == htRight || dragArea_ == htTopRight || dragArea_ == htBottomRight;
    const bool top = dragArea_ == htTop || dragArea_ == htTopLeft || dragArea_ == htTopRight;
    const bool bottom = dragArea_ == htBottom || dragArea_ == htBottomLeft || dragArea_ == htBottomRight;
    if (dragArea_ == htCaption) {
        // Dragging the face moves the whole start rect by the pointer's total travel since the
        // press, keeping its size.
        g.translate(delta);
    } else {
        if (left)
            g.setLeft(std::min(g.left() + delta.x(), g.right() + 1 - minimum));
        if (right)
            g.setRight(std::max(g.right() + delta.x(), g.left() + minimum - 1));
        if (top)
            g.setTop(std::min(g.top() + delta.y(), g.bottom() + 1 - minimum));
        if (bottom)
            g.setBottom(std::max(g.bottom() + delta.y(), g.top() + minimum - 1));
    }
    // A change of position here reaches moveEvent and so emits OnPanelMove.
    setGeometry(g);
    event->accept();
}

void TGradPan::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends a drag only if one is running, then sets the cursor for the spot where the button came
    // up.
    if (moveable_ && event->button() == Qt::LeftButton && dragArea_ != htClient) {
        dragArea_ = htClient;
        updateCursor(hitTest(event->position().toPoint()));
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
