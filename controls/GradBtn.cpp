/*
 * Paints and drives the gradient button. paintEvent draws in layers: paintFace fills the gradient,
 * drawFrame3D adds a frame whose light and dark sides swap while the button is down, then come the
 * shaded caption and the focus rectangle. Setters only store a value and repaint, and the font
 * colour is kept in the palette's ButtonText role. QAbstractButton's isDown() alone drives the
 * swapped colours, the turned frame and the one-pixel caption shift, so no press state is kept
 * here. Enter and Return are turned into click(), and the hover signals come from the enter and
 * leave events.
 */
#include "controls/GradBtn.h"

#include "controls/ColorRef.h"
#include "controls/DecorPaint.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

TGradBtn::TGradBtn(QWidget *parent)
    : TGradBtn(QString(), parent)
{ }

TGradBtn::TGradBtn(const QString &caption, QWidget *parent)
    : QAbstractButton(parent)
{
    btnHiliteClr_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnHighlight, palette());
    btnShadowClr_ = kolvat::colorFromColorRef(kolvat::sysColor::BtnShadow, palette());
    // The text shading colours start as copies of the frame colours; changing one later does not
    // change the other.
    txtHiliteClr_ = btnHiliteClr_;
    txtShadowClr_ = btnShadowClr_;
    setFontColor(Qt::black);
    // Strong focus lets both Tab and a click give focus, which the Enter handling and the focus
    // rectangle depend on.
    setFocusPolicy(Qt::StrongFocus);
    setText(caption);
    resize(75, 25);
}

void TGradBtn::setBeginColor(const QColor &color)
{
    beginColor_ = color;
    update();
}

void TGradBtn::setEndColor(const QColor &color)
{
    endColor_ = color;
    update();
}

void TGradBtn::setGradientStyle(TGradientStyle style)
{
    gradientStyle_ = style;
    update();
}

void TGradBtn::setSwapColors(bool on)
{
    swapColors_ = on;
    update();
}

void TGradBtn::setShowFocus(bool on)
{
    showFocus_ = on;
    update();
}

void TGradBtn::setBtnHiliteClr(const QColor &color)
{
    btnHiliteClr_ = color;
    update();
}

void TGradBtn::setBtnShadowClr(const QColor &color)
{
    btnShadowClr_ = color;
    update();
}

void TGradBtn::setBtnFrameSize(int pixels)
{
    // A negative size becomes 0, and drawFrame3D then draws no ring.
    btnFrameSize_ = std::max(0, pixels);
    update();
}

void TGradBtn::setTextStyle(TTextStyle style)
{
    textStyle_ = style;
    update();
}

void TGradBtn::setTextShadeType(TTextShadeType type)
{
    textShadeType_ = type;
    update();
}

void TGradBtn::setTxtHiliteClr(const QColor &color)
{
    txtHiliteClr_ = color;
    update();
}

void TGradBtn::setTxtShadowClr(const QColor &color)
{
    txtShadowClr_ = color;
    update();
}

void TGradBtn::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, color);
    setPalette(p);
}

// The swap follows the pressed state instead of exchanging the stored
// colours, so that no sequence of presses, double clicks or releases outside
// the button can leave them exchanged.
QColor TGradBtn::paintedBeginColor() const
{
    return swapColors_ && isDown() ? endColor_ : beginColor_;
}

QColor TGradBtn::paintedEndColor() const
{
    return swapColors_ && isDown() ? beginColor_ : endColor_;
}

QString TGradBtn::displayText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    // For example, "Save && E&xit" gives "Save & Exit"; a lone "&" at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

void TGradBtn::paintFace(QPainter &painter, const QRect &area) const
{
    QColor begin = paintedBeginColor();
    QColor end = paintedEndColor();
    // A disabled face moves each colour two thirds of the way towards the palette's Button colour;
    // a channel going from 0 to 255 becomes lround(170) = 170.
    if (!isEnabled()) {
        const QColor grey = palette().color(QPalette::Button);
        begin = kolvat::blendStep(begin, grey, 2, 3);
        end = kolvat::blendStep(end, grey, 2, 3);
    }
    const QRectF r = area;
    switch (gradientStyle_) {
    case gsHorizontal: {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, begin);
        g.setColorAt(1, end);
        painter.fillRect(area, g);
        return;
    }
    case gsVertical: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, begin);
        g.setColorAt(1, end);
        painter.fillRect(area, g);
        return;
    }
    case gsVertCenter:
    // The centre styles put begin at both edges and end at the middle.
    case gsHorizCenter: {
        QLinearGradient g = gradientStyle_ == gsVertCenter ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                                           : QLinearGradient(r.topLeft(), r.topRight());
        g.setColorAt(0, begin);
        g.setColorAt(0.5, end);
        g.setColorAt(1, begin);
        painter.fillRect(area, g);
        return;
    }
    case gsElliptic: {
        // Ellipses from the begin colour at the corners to the end colour in
        // the middle, stretched to the button's shape.
        QRadialGradient g(0.5, 0.5, 0.7072);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, end);
        g.setColorAt(1, begin);
        painter.fillRect(area, g);
        return;
    }
    case gsRectangle: {
        // Nested rectangles, one pixel apart, from the edge to the middle.
        const int rings = std::max(1, (std::min(area.width(), area.height()) + 1) / 2);
        const int last = std::max(1, rings - 1);
        for (int k = 0; k < rings; ++k)
            painter.fillRect(area.adjusted(k, k, -k, -k), kolvat::blendStep(begin, end, k, last));
        return;
    }
    }
}

void TGradBtn::paintEvent(QPaintEvent *)
{
    // The widget's backing store already gives the off-screen picture that
    // is copied to the screen in one go, so nothing flickers.
    QPainter painter(this);
    // The pressed state is read once, so the face, frame and caption all agree within one paint.
    const bool down = isDown();
    paintFace(painter, rect());

    const QColor light = down ? btnShadowClr_ : btnHiliteClr_;
    const QColor dark = down ? btnHiliteClr_ : btnShadowClr_;
    // The inner rect this returns is not used, so the caption is centred on the whole button,
    // frame included.
    kolvat::drawFrame3D(painter, rect(), light, dark, btnFrameSize_);

    const QString caption = displayText(text());
    if (!caption.isEmpty()) {
        // While pressed, the caption moves one pixel down and right, as though pushed in.
        const QRect area = rect().translated(down ? QPoint(1, 1) : QPoint());
        const QColor face = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        const int depth = textShadeType_ == stHeavy ? 2 : 1;
        QList<kolvat::TextLayer> layers;
        // A disabled button gets no shading layers, only the face layer in the Disabled colour.
        if (textStyle_ != tsNormal && isEnabled()) {
            const QColor upper = textStyle_ == tsRaised ? txtHiliteClr_ : txtShadowClr_;
            const QColor lower = textStyle_ == tsRaised ? txtShadowClr_ : txtHiliteClr_;
            // With heavy shading, d runs 2 then 1, so the outer copies are drawn first and the
            // nearer ones over them.
            for (int d = depth; d >= 1; --d)
                layers << kolvat::TextLayer{{-d, -d}, upper} << kolvat::TextLayer{{d, d}, lower};
        }
        layers << kolvat::TextLayer{{0, 0}, face};
        painter.setFont(font());
        kolvat::drawLayeredText(painter, area, Qt::AlignCenter | Qt::TextSingleLine, caption, layers);
    }

    if (hasFocus() && showFocus_) {
        QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The dotted rectangle is inset from the edges so it sits inside the default one-pixel
        // frame.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TGradBtn::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeats are ignored, so holding Enter clicks only once. The event is accepted so the
    // key is not passed on to the parent.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TGradBtn::enterEvent(QEnterEvent *event)
{
    // The hover signals fire only while the button is enabled; the base handler runs either way.
    if (isEnabled())
        emit OnMouseEnter();
    QAbstractButton::enterEvent(event);
}

void TGradBtn::leaveEvent(QEvent *event)
{
    if (isEnabled())
        emit OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}
