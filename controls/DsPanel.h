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
    enum BorderLine { blNone, blRaised, blLowered };
    Q_ENUM(BorderLine)
    enum TextStyle { txNone, txLowered, txRaised };
    Q_ENUM(TextStyle)

    explicit TDsPanel(QWidget* parent = nullptr);
    TDsPanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    BorderLine borderLine() const { return borderLine_; }
    void setBorderLine(BorderLine line);
    QColor colorHigh() const { return colorHigh_; }
    void setColorHigh(const QColor& color);
    QColor colorLow() const { return colorLow_; }
    void setColorLow(const QColor& color);
    QColor faceColor() const { return faceColor_; }
    void setFaceColor(const QColor& color);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    int shadowWidth() const { return shadowWidth_; }
    void setShadowWidth(int pixels);
    TextStyle textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle style);
    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color);

    // The face of the panel: the whole panel less the shadow.
    QRect faceRect() const;

    QSize sizeHint() const override { return {185, 41}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    BorderLine borderLine_ = blRaised;
    QColor colorHigh_ = kolvat::colorFromColorRef(14739688);
    QColor colorLow_ = kolvat::colorFromColorRef(6852002);
    QColor faceColor_;
    QColor shadowColor_ = kolvat::colorFromColorRef(8421504);
    int shadowWidth_ = 2;
    TextStyle textStyle_ = txRaised;
};
