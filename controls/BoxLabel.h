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
    enum HorizontalAlign { haTop, haCenter, haBottom };
    Q_ENUM(HorizontalAlign)
    enum BevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(BevelCut)
    enum BorderStyle { bsNone, bsSingle };
    Q_ENUM(BorderStyle)

    explicit TBoxLabel(QWidget* parent = nullptr);
    TBoxLabel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    int textBorder() const { return textBorder_; }
    void setTextBorder(int pixels);
    BevelCut bevelInner() const { return bevelInner_; }
    void setBevelInner(BevelCut cut);
    BevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(BevelCut cut);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Kept for the window descriptions that set them; the text shown is the
    // caption as it is.
    QString formatString() const { return formatString_; }
    void setFormatString(const QString& format) { formatString_ = format; }
    int decimals() const { return decimals_; }
    void setDecimals(quint8 decimals) { decimals_ = decimals; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor fontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor& color);

    // The area the text is laid out in: inside the frame and the text border.
    QRect textRect() const;

    QSize sizeHint() const override { return {70, 20}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int frameWidth() const;

    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    HorizontalAlign horizontalAlign_ = haCenter;
    int textBorder_ = 5;
    BevelCut bevelInner_ = bvLowered;
    BevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    BorderStyle borderStyle_ = bsNone;
    bool wordWrap_ = false;
    QString formatString_;
    int decimals_ = 0;
    QColor color_;
    bool pressed_ = false;
};
