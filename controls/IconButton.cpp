/*
 * Draws a button as a filled background, an outer and an inner bevel, and a face holding the icon,
 * the caption or both. The pair of bevels is the button's visual state. showPressedLook and
 * showReleasedLook pick that pair from ButtonStyle; the mouse, key, focus and enable handlers
 * decide when each is called, and mousePressed_ and spacePressed_ remember which input began the
 * press. clicked is emitted on a left release inside the widget, on the release of a space press,
 * and at once on Return or Enter. mouseOver_ picks the background colour and icon mode and drives
 * the bsIELike bevel.
 */
#include "controls/IconButton.h"

#include "controls/ColorRef.h"
#include "controls/DecorPaint.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Draws one bevel and returns the rect inside it, so a second call nests the inner bevel inside
// the outer one. bvNone draws nothing and returns the rect unchanged. Raised passes light as the
// first colour and dark as the second; lowered passes them the other way round.
QRect drawBevel(QPainter &painter, const QRect &rect, TIconButton::Bevel bevel, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    switch (bevel) {
    case TIconButton::bvRaised: return kolvat::drawFrame3D(painter, rect, light, dark, 1);
    case TIconButton::bvLowered: return kolvat::drawFrame3D(painter, rect, dark, light, 1);
    case TIconButton::bvNone: break;
    }
    return rect;
}

} // namespace

TIconButton::TIconButton(QWidget *parent)
    : QWidget(parent)
{
    // InColor starts as the active caption colour and OutColor as the button-face colour, both
    // resolved against this widget's palette.
    inColor_ = kolvat::colorFromColorRef(kolvat::sysColor::ActiveCaption, palette());
    outColor_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnFace, palette());
    // Reachable with Tab like any button, but a click does not take the focus
    // away from the field the user is typing in.
    setFocusPolicy(Qt::TabFocus);
    // Same 36x36 as sizeHint. showReleasedLook then sets the bevels of the default style.
    resize(36, 36);
    showReleasedLook();
}

void TIconButton::setButtonStyle(TButtonStyle style)
{
    // Setting the same style changes nothing. A new style drops any press in progress, because the
    // pressed look came from the old style's table.
    if (buttonStyle_ == style)
        return;
    buttonStyle_ = style;
    mousePressed_ = spacePressed_ = false;
    showReleasedLook();
}

void TIconButton::setColorChange(bool on)
{
    colorChange_ = on;
    update();
}

void TIconButton::setIcon(const QIcon &icon)
{
    icon_ = icon;
    update();
}

void TIconButton::setIconSize(const QSize &size)
{
    iconSize_ = size;
    update();
}

void TIconButton::setInColor(const QColor &color)
{
    inColor_ = color;
    update();
}

void TIconButton::setOutColor(const QColor &color)
{
    outColor_ = color;
    update();
}

void TIconButton::setStretch(bool on)
{
    stretch_ = on;
    update();
}

void TIconButton::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TIconButton::setBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

// Each style has one bevel that follows the button state; the other one is
// fixed and gives the style its character (a groove is a lowered outer bevel
// around a raised inner one, a frame a raised ridge around a lowered face).
void TIconButton::showPressedLook()
{
    showingPressed_ = true;
    switch (buttonStyle_) {
    case bsNone: setBevels(bvLowered, bvNone); break;
    case bsLowered: setBevels(bvLowered, bvLowered); break;
    case bsRaised: setBevels(bvLowered, bvNone); break;
    case bsFrame: setBevels(bvNone, bvLowered); break;
    case bsGroove: setBevels(bvLowered, bvNone); break;
    case bsIELike: setBevels(bvLowered, bvNone); break;
    }
}

void TIconButton::showReleasedLook()
{
    showingPressed_ = false;
    switch (buttonStyle_) {
    case bsNone: setBevels(bvNone, bvNone); break;
    case bsLowered: setBevels(bvLowered, bvNone); break;
    case bsRaised: setBevels(bvRaised, bvNone); break;
    case bsFrame: setBevels(bvRaised, bvLowered); break;
    case bsGroove: setBevels(bvLowered, bvRaised); break;
    // The IE-like style is flat until the mouse is over it. enterEvent and leaveEvent change its
    // outer bevel while the mouse hovers.
    case bsIELike: setBevels(mouseOver_ ? bvRaised : bvNone, bvNone); break;
    }
}

void TIconButton::enterEvent(QEnterEvent *event)
{
    // mouseOver_ is tracked even while disabled, so the hover colour and icon mode are right once
    // the button is enabled again. The signals and bevel changes happen only when enabled.
    mouseOver_ = true;
    if (isEnabled()) {
        emit OnMouseEnter();
        // Entering with the left button already held shows the lowered look at once, otherwise the
        // raised one. The inner bevel is kept.
        if (buttonStyle_ == bsIELike)
            setBevels(QGuiApplication::mouseButtons() & Qt::LeftButton ? bvLowered : bvRaised, inner_);
    }
    update();
    QWidget::enterEvent(event);
}

void TIconButton::leaveEvent(QEvent *event)
{
    mouseOver_ = false;
    if (isEnabled()) {
        emit OnMouseLeave();
        // bsIELike goes flat on leave even during a press. mousePressed_ stays set, so a later
        // release still ends the press.
        if (buttonStyle_ == bsIELike)
            setBevels(bvNone, inner_);
    }
    update();
    QWidget::leaveEvent(event);
}

void TIconButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // mousePressed_ lets the release handler tell a press on this button from a release whose
    // press happened elsewhere.
    mousePressed_ = true;
    showPressedLook();
    event->accept();
}

void TIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mousePressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    mousePressed_ = false;
    showReleasedLook();
    event->accept();
    // Qt keeps sending mouse events to the widget that got the press, so the release can land
    // outside it. Only a release inside the rect counts as a click, so dragging off cancels.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void TIconButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (spacePressed_) {
        // Holding space: its repeats change nothing, any other key calls the
        // press off.
        if (key != Qt::Key_Space) {
            spacePressed_ = false;
            showReleasedLook();
        }
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Space:
        // An auto-repeated space that arrives after another key called the press off starts no new
        // press; only a fresh space press does.
        if (!event->isAutoRepeat()) {
            spacePressed_ = true;
            showPressedLook();
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // repaint() paints the pressed look now. A queued update() would run only after the
        // released look had been set again, and the press would never show.
        showPressedLook();
        repaint();
        // A slot connected to clicked may delete the button. The QPointer is then null, and the
        // released look is set only on a live object.
        QPointer<TIconButton> self(this);
        emit clicked();
        if (self)
            showReleasedLook();
        event->accept();
        return;
    }
    default: QWidget::keyPressEvent(event);
    }
}

void TIconButton::keyReleaseEvent(QKeyEvent *event)
{
    // Only the real release of a space that began a press here gives a click. Auto-repeat releases
    // are skipped by isAutoRepeat.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spacePressed_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    spacePressed_ = false;
    event->accept();
    QPointer<TIconButton> self(this);
    emit clicked();
    if (self)
        showReleasedLook();
}

void TIconButton::focusOutEvent(QFocusEvent *event)
{
    // Losing focus during a space press cancels it without a click, because the release would go
    // to another widget.
    if (spacePressed_) {
        spacePressed_ = false;
        showReleasedLook();
    }
    QWidget::focusOutEvent(event);
}

void TIconButton::changeEvent(QEvent *event)
{
    // Disabling cancels any press without a click. Every enable change repaints, because the
    // background, icon mode and text colour depend on isEnabled.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        mousePressed_ = spacePressed_ = false;
        showReleasedLook();
    }
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void TIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A disabled button always uses OutColor. An enabled one uses InColor only while hovered with
    // ColorChange on.
    const QColor background = isEnabled() ? backgroundColor() : outColor_;
    painter.fillRect(rect(), background);

    // After both calls, client is the area inside both bevels; the face and the focus frame are
    // drawn there.
    QRect client = drawBevel(painter, rect(), outer_, palette());
    client = drawBevel(painter, client, inner_, palette());

    // The face moves by a pixel while pressed, as a real button does.
    const QPoint shift = showingPressed_ ? QPoint(1, 1) : QPoint();

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (mouseOver_ ? QIcon::Active : QIcon::Normal);
    if (stretch_ && !icon_.isNull()) {
        // Stretch scales the icon to the whole client area at the screen's pixel ratio, and the
        // caption is not drawn in this mode.
        const QPixmap pixmap = icon_.pixmap(client.size(), devicePixelRatioF(), mode);
        painter.drawPixmap(client.translated(shift), pixmap);
    } else {
        const QFontMetrics fm(font());
        const bool hasIcon = !icon_.isNull();
        const bool hasText = !caption_.isEmpty();
        const int gap = hasIcon && hasText ? 4 : 0;
        const QSize iconSz = hasIcon ? iconSize_ : QSize(0, 0);
        const QSize textSz = hasText ? fm.size(Qt::TextShowMnemonic, caption_) : QSize(0, 0);
        // Icon above the caption when the button is tall enough for both,
        // else side by side (the low buttons of the bottom bars).
        const bool sideBySide = iconSz.height() + gap + textSz.height() > client.height() - 2;
        QRect iconRect, textRect;
        if (sideBySide) {
            const int total = iconSz.width() + gap + textSz.width();
            // Centres the run of icon, gap and text across the width. The text box takes the full
            // client height, so AlignCenter centres it vertically.
            const int x = client.left() + (client.width() - total) / 2;
            iconRect = QRect(QPoint(x, client.top() + (client.height() - iconSz.height()) / 2), iconSz);
            textRect = QRect(x + iconSz.width() + gap, client.top(), textSz.width(), client.height());
        } else {
            const int total = iconSz.height() + gap + textSz.height();
            // Centres the stack vertically. The text box spans the full client width.
            const int y = client.top() + (client.height() - total) / 2;
            iconRect = QRect(QPoint(client.left() + (client.width() - iconSz.width()) / 2, y), iconSz);
            textRect = QRect(client.left(), y + iconSz.height() + gap, client.width(), textSz.height());
        }
        if (hasIcon)
            icon_.paint(&painter, iconRect.translated(shift), Qt::AlignCenter, mode);
        if (hasText) {
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            painter.drawText(textRect.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
        }
    }

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Drawn one pixel inside the bevels by the current style, and not shifted with the pressed
        // face.
        option.rect = client.adjusted(1, 1, -1, -1);
        option.backgroundColor = background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
