#pragma once

#include "controls/ColorRef.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A panel with a gradient, flat or picture background and a caption drawn
// with a text effect (shadow, raised, lowered or embossed), optionally turned
// on its side. A moveable panel can be dragged by its face and resized by its
// edges and corners, like a small window.
class TGradPan : public QWidget {
    Q_OBJECT

public:
    enum BackGroundEffect {
        bdFlat, bdStretchImage, bdTileImage, bdUp, bdDown, bdLeft, bdRight,
        bdHorzIn, bdHorzOut, bdVertIn, bdVertOut
    };
    Q_ENUM(BackGroundEffect)
    enum TextEffect { tenone, teShadow, teRaised, teLowered, teEmbossed };
    Q_ENUM(TextEffect)
    enum TextRotation { trNone, TrUp, TrDown };
    Q_ENUM(TextRotation)
    enum VertAlign { vlTop, vlCenter, VlBottom };
    Q_ENUM(VertAlign)
    // The answer of the hit test: which part of the panel is under a point.
    enum HitArea {
        htClient, htCaption, htLeft, htRight, htTop, htBottom,
        htTopLeft, htTopRight, htBottomLeft, htBottomRight
    };
    Q_ENUM(HitArea)

    explicit TGradPan(QWidget* parent = nullptr);

    QPixmap bitmap() const { return bitmap_; }
    void setBitmap(const QPixmap& picture);
    BackGroundEffect backGroundEffect() const { return backGroundEffect_; }
    void setBackGroundEffect(BackGroundEffect effect);
    QColor colorStart() const { return colorStart_; }
    void setColorStart(const QColor& color);
    QColor colorEnd() const { return colorEnd_; }
    void setColorEnd(const QColor& color);
    QColor colorShadow() const { return colorShadow_; }
    void setColorShadow(const QColor& color);
    TextEffect textEffect() const { return textEffect_; }
    void setTextEffect(TextEffect effect);
    TextRotation textRotation() const { return textRotation_; }
    void setTextRotation(TextRotation rotation);
    VertAlign vertAlign() const { return vertAlign_; }
    void setVertAlign(VertAlign align);
    int marge() const { return marge_; }
    void setMarge(int pixels);
    bool moveable() const { return moveable_; }
    void setMoveable(bool on);

    // The panel's own colour (the flat background) and caption.
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color);

    // What a point of the panel (panel coordinates) is for: the face of a
    // panel that is not moveable is plain client area; a moveable one has
    // resize borders and corners Marge pixels deep and is dragged elsewhere.
    HitArea hitTest(const QPoint& pos) const;

signals:
    void panelMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintBackground(QPainter& painter);
    void paintCaption(QPainter& painter);
    void updateCursor(HitArea area);

    QPixmap bitmap_;
    BackGroundEffect backGroundEffect_ = bdVertIn;
    QColor colorStart_ = kolvat::colorFromColorRef(8421376);
    QColor colorEnd_ = kolvat::colorFromColorRef(16777215);
    QColor colorShadow_ = kolvat::colorFromColorRef(8421504);
    TextEffect textEffect_ = teShadow;
    TextRotation textRotation_ = trNone;
    VertAlign vertAlign_ = vlCenter;
    int marge_ = 6;
    bool moveable_ = false;
    QColor color_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;

    HitArea dragArea_ = htClient;
    QPoint dragStartGlobal_;
    QRect dragStartGeometry_;
};
