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
    enum TBackGroundEffect {
        bdFlat,
        bdStretchImage,
        bdTileImage,
        bdUp,
        bdDown,
        bdLeft,
        bdRight,
        bdHorzIn,
        bdHorzOut,
        bdVertIn,
        bdVertOut
    };
    Q_ENUM(TBackGroundEffect)
    enum TTextEffect { tenone, teShadow, teRaised, teLowered, teEmbossed };
    Q_ENUM(TTextEffect)
    enum TTextRotation { trNone, TrUp, TrDown };
    Q_ENUM(TTextRotation)
    enum TVertAlign { vlTop, vlCenter, VlBottom };
    Q_ENUM(TVertAlign)
    // The answer of the hit test: which part of the panel is under a point.
    enum HitArea {
        htClient,
        htCaption,
        htLeft,
        htRight,
        htTop,
        htBottom,
        htTopLeft,
        htTopRight,
        htBottomLeft,
        htBottomRight
    };
    Q_ENUM(HitArea)

    explicit TGradPan(QWidget *parent = nullptr);

    QPixmap Bitmap() const { return bitmap_; }
    void setBitmap(const QPixmap &picture);
    TBackGroundEffect BackGroundEffect() const { return backGroundEffect_; }
    void setBackGroundEffect(TBackGroundEffect effect);
    QColor ColorStart() const { return colorStart_; }
    void setColorStart(const QColor &color);
    QColor ColorEnd() const { return colorEnd_; }
    void setColorEnd(const QColor &color);
    QColor ColorShadow() const { return colorShadow_; }
    void setColorShadow(const QColor &color);
    TTextEffect TextEffect() const { return textEffect_; }
    void setTextEffect(TTextEffect effect);
    TTextRotation TextRotation() const { return textRotation_; }
    void setTextRotation(TTextRotation rotation);
    TVertAlign VertAlign() const { return vertAlign_; }
    void setVertAlign(TVertAlign align);
    int Marge() const { return marge_; }
    void setMarge(int pixels);
    bool Moveable() const { return moveable_; }
    void setMoveable(bool on);

    // The panel's own colour (the flat background) and caption.
    QColor Color() const { return color_; }
    void setColor(const QColor &color);
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor &color);

    // What a point of the panel (panel coordinates) is for: the face of a
    // panel that is not moveable is plain client area; a moveable one has
    // resize borders and corners Marge pixels deep and is dragged elsewhere.
    HitArea hitTest(const QPoint &pos) const;

signals:
    void OnPanelMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintBackground(QPainter &painter);
    void paintCaption(QPainter &painter);
    void updateCursor(HitArea area);

    QPixmap bitmap_;
    TBackGroundEffect backGroundEffect_ = bdVertIn;
    QColor colorStart_ = kolvat::colorFromColorRef(8421376);
    QColor colorEnd_ = kolvat::colorFromColorRef(16777215);
    QColor colorShadow_ = kolvat::colorFromColorRef(8421504);
    TTextEffect textEffect_ = teShadow;
    TTextRotation textRotation_ = trNone;
    TVertAlign vertAlign_ = vlCenter;
    int marge_ = 6;
    bool moveable_ = false;
    QColor color_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;

    HitArea dragArea_ = htClient;
    QPoint dragStartGlobal_;
    QRect dragStartGeometry_;
};
