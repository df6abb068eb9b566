/*
 * An owner-drawn radio button whose group is every sibling under the same parent with the same
 * group index. Checking one unchecks the rest, makes it the only StrongFocus member and emits
 * clicked(). A left press or Space marks the button pressed; the matching release checks it. The
 * arrow keys pass both focus and the check to the next or previous visible, enabled group member.
 * Painting draws a sunken ring, a dot when checked, the caption, and a focus frame around the
 * caption.
 */
#include "controls/BorRadio.h"

#include "controls/ColorRef.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {
// The ring's diameter and the gap before the caption, both in pixels. sizeHint and paintEvent use
// the same two values, so the hinted width fits what is drawn.
constexpr int Indicator = 13;
constexpr int Spacing = 5;
} // namespace

TBorRadio::TBorRadio(QWidget *parent)
    : TBorRadio(QString(), parent)
{ }

TBorRadio::TBorRadio(const QString &caption, QWidget *parent)
    : QWidget(parent),
      caption_(caption)
{
    color_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnFace, palette());
    // An unchecked button is no Tab stop. setChecked switches between ClickFocus and StrongFocus
    // as the check comes and goes.
    setFocusPolicy(Qt::ClickFocus);
    resize(98, 20);
}

void TBorRadio::setCaption(const QString &caption)
{
    caption_ = caption;
    updateGeometry();
    update();
}

void TBorRadio::setCheckColor(const QColor &color)
{
    checkColor_ = color;
    update();
}

// Includes this button itself, in the parent's child order, which is the order the arrow keys
// walk. A button without a parent has no group, so checking it unchecks nothing.
QList<TBorRadio *> TBorRadio::groupMembers() const
{
    QList<TBorRadio *> members;
    if (!parentWidget())
        return members;
    for (QObject *object : parentWidget()->children()) {
        auto *radio = qobject_cast<TBorRadio *>(object);
        if (radio && radio->groupIndex_ == groupIndex_)
            members << radio;
    }
    return members;
}

void TBorRadio::setChecked(bool on)
{
    // This early return also ends the recursion: unchecking the others calls setChecked(false),
    // which returns at once for members already unchecked.
    if (checked_ == on)
        return;
    checked_ = on;
    if (!on) {
        setFocusPolicy(Qt::ClickFocus);
        update();
        return;
    }
    setFocusPolicy(Qt::StrongFocus);
    for (TBorRadio *other : groupMembers()) {
        if (other != this)
            other->setChecked(false);
    }
    // A slot on clicked() may delete this button. The guard makes the repaint happen only if it
    // still exists.
    QPointer<TBorRadio> self(this);
    emit clicked();
    if (self)
        update();
}

void TBorRadio::setDown(bool on)
{
    down_ = on;
    update();
}

void TBorRadio::setGroupIndex(int index)
{
    groupIndex_ = index;
}

void TBorRadio::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void TBorRadio::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TBorRadio::setPressed(bool on)
{
    pressed_ = on;
    update();
}

QSize TBorRadio::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, caption_);
    return {Indicator + Spacing + text.width() + 4, std::max(20, text.height() + 4)};
}

void TBorRadio::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setPressed(true);
    event->accept();
}

void TBorRadio::mouseReleaseEvent(QMouseEvent *event)
{
    // A release checks the button only when the press began on it and the pointer is still inside.
    // Dragging off before releasing cancels.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    setPressed(false);
    event->accept();
    if (rect().contains(event->position().toPoint()))
        setChecked(true);
}

void TBorRadio::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeat is ignored so that holding Space keeps one press. keyReleaseEvent ignores
        // repeats the same way.
        if (!event->isAutoRepeat())
            setPressed(true);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        QList<TBorRadio *> members;
        for (TBorRadio *radio : groupMembers()) {
            // Hidden or disabled members are skipped, but this button is always kept, so its own
            // index is found.
            if (radio == this || (radio->isVisible() && radio->isEnabled()))
                members << radio;
        }
        const bool forward = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
        const qsizetype here = members.indexOf(this);
        if (members.size() > 1 && here >= 0) {
            // Adding size − 1 steps back with wraparound. With 3 members at index 0, Up picks (0 +
            // 2) % 3 = 2, the last one; Down from index 2 picks 0.
            TBorRadio *next = members[(here + (forward ? 1 : members.size() - 1)) % members.size()];
            next->setFocus(Qt::TabFocusReason);
            next->setChecked(true);
        }
        event->accept();
        return;
    }
    default:
        // Any other key cancels a pending Space press, so the later Space release checks nothing.
        if (pressed_)
            setPressed(false);
        QWidget::keyPressEvent(event);
    }
}

void TBorRadio::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && pressed_) {
        setPressed(false);
        event->accept();
        setChecked(true);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TBorRadio::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TBorRadio::focusOutEvent(QFocusEvent *event)
{
    // Clears the press because the matching release would go to another widget. Without this, the
    // sunken look would stay.
    pressed_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void TBorRadio::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setRenderHint(QPainter::Antialiasing);

    // The ring is centred vertically. With a height of 20, (20 − 13) / 2 = 3, so the ring's top
    // lands at 3.5. The half-pixel offsets put the 1-pixel strokes on pixel centres.
    const QRectF ring(0.5, (height() - Indicator) / 2 + 0.5, Indicator - 1, Indicator - 1);
    const QPalette &pal = palette();
    const bool sunk = down_ || pressed_;
    // A sunken ring: shadow on the upper left half, light on the lower right.
    painter.setPen(QPen(pal.color(QPalette::Dark), 1));
    // Qt angles are in sixteenths of a degree. A start of 45° with a 180° span covers the
    // upper-left half; the next arc, starting at 225°, covers the lower-right half.
    painter.drawArc(ring, 45 * 16, 180 * 16);
    painter.setPen(QPen(pal.color(QPalette::Light), 1));
    painter.drawArc(ring, 225 * 16, 180 * 16);
    const QRectF inner = ring.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(pal.color(QPalette::Shadow), 1));
    painter.drawArc(inner, 45 * 16, 180 * 16);
    painter.setPen(QPen(pal.color(QPalette::Midlight), 1));
    painter.drawArc(inner, 225 * 16, 180 * 16);
    painter.setPen(Qt::NoPen);
    // A pressed or disabled button is filled with the button colour; otherwise the active base
    // colour is used.
    painter.setBrush(sunk || !isEnabled() ? pal.color(QPalette::Button) : pal.color(QPalette::Active, QPalette::Base));
    painter.drawEllipse(inner.adjusted(0.5, 0.5, -0.5, -0.5));
    if (checked_) {
        painter.setBrush(isEnabled() ? checkColor_ : pal.color(QPalette::Disabled, QPalette::WindowText));
        const QPointF centre = ring.center();
        painter.drawEllipse(centre, 2.5, 2.5);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int textLeft = Indicator + Spacing;
    const QRect textArea(textLeft, 0, width() - textLeft, height());
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    painter.drawText(textArea, flags, caption_);

    // The focus frame hugs the caption's drawn bounds plus 2 pixels across and 1 pixel down, cut
    // to the widget's rectangle.
    if (hasFocus()) {
        QRect bounds = painter.boundingRect(textArea, flags, caption_);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = bounds.adjusted(-2, -1, 2, 1).intersected(rect());
        option.backgroundColor = color_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
