/*
 * Declares the panel that paintEvent draws. Every property has a getter and a setter that
 * repaints, and the defaults given here are what a new panel shows: a raised frame, raised text, a
 * two-pixel shadow and a centred caption. FaceColor has no default here; the constructor takes it
 * from the palette.
 */
#pragma once

#include "controls/ColorRef.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A panel with a two-colour frame, a drop shadow along its right and bottom
// edges and a caption drawn raised, lowered or plain.
class TDsPanel : public QWidget {
    Q_OBJECT

public:
    // With blNone no frame is drawn, and the caption area is the whole face.
    enum TBorderLine { blNone, blRaised, blLowered };
    Q_ENUM(TBorderLine)
    enum TTextStyle { txNone, txLowered, txRaised };
    Q_ENUM(TTextStyle)

    explicit TDsPanel(QWidget *parent = nullptr);
    TDsPanel(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    TBorderLine BorderLine() const { return borderLine_; }
    void setBorderLine(TBorderLine line);
    QColor Color_High() const { return colorHigh_; }
    void setColor_High(const QColor &color);
    QColor Color_Low() const { return colorLow_; }
    void setColor_Low(const QColor &color);
    QColor FaceColor() const { return faceColor_; }
    void setFaceColor(const QColor &color);
    QColor ShadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor &color);
    int ShadowWidth() const { return shadowWidth_; }
    void setShadowWidth(int pixels);
    TTextStyle TextStyle() const { return textStyle_; }
    void setTextStyle(TTextStyle style);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor &color);

    // The face of the panel: the whole panel less the shadow.
    QRect faceRect() const;

    // This is the same size the constructor resizes a new panel to.
    QSize sizeHint() const override { return {185, 41}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    TBorderLine borderLine_ = blRaised;
    // These colour numbers use the ColorRef form, red in the lowest byte. Their top byte is not
    // 0xFF, so they are fixed colours and do not follow the palette.
    QColor colorHigh_ = kolvat::colorFromColorRef(14739688);
    QColor colorLow_ = kolvat::colorFromColorRef(6852002);
    QColor faceColor_;
    QColor shadowColor_ = kolvat::colorFromColorRef(8421504);
    // setShadowWidth keeps this at zero or above, so faceRect never grows past the widget.
    int shadowWidth_ = 2;
    TTextStyle textStyle_ = txRaised;
};
