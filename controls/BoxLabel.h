#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A label drawn inside a bevelled frame: the frame is an optional single
// border line, an outer and an inner bevel, and TextBorder pixels of space
// between the frame and the text.
class TBoxLabel : public QWidget {
    Q_OBJECT

public:
    // Vertical placing of the text, despite its name.
    enum THorizontalAlign { haTop, haCenter, haBottom };
    Q_ENUM(THorizontalAlign)
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    explicit TBoxLabel(QWidget *parent = nullptr);
    TBoxLabel(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    THorizontalAlign HorizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(THorizontalAlign align);
    int TextBorder() const { return textBorder_; }
    void setTextBorder(int pixels);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Kept for the window descriptions that set them; the text shown is the
    // caption as it is.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString &format) { formatString_ = format; }
    int Decimals() const { return decimals_; }
    void setDecimals(quint8 decimals) { decimals_ = decimals; }
    QColor Color() const { return color_; }
    void setColor(const QColor &color);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor &color);

    // The area the text is laid out in: inside the frame and the text border.
    QRect textRect() const;

    QSize sizeHint() const override { return {70, 20}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int frameWidth() const;

    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    THorizontalAlign horizontalAlign_ = haCenter;
    int textBorder_ = 5;
    TBevelCut bevelInner_ = bvLowered;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    bool wordWrap_ = false;
    QString formatString_;
    int decimals_ = 0;
    QColor color_;
    bool pressed_ = false;
};
