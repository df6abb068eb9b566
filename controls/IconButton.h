#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

// A panel that shows an icon (and an optional caption) and acts as a button.
// Its look is made of an outer and an inner bevel that change with the mouse
// and the keys according to ButtonStyle; while the mouse is over it, it can
// take a different background colour.
class TIconButton : public QWidget {
    Q_OBJECT

public:
    enum TButtonStyle { bsNone, bsLowered, bsRaised, bsFrame, bsGroove, bsIELike };
    Q_ENUM(TButtonStyle)
    enum Bevel { bvNone, bvLowered, bvRaised };
    Q_ENUM(Bevel)

    explicit TIconButton(QWidget *parent = nullptr);

    TButtonStyle ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(TButtonStyle style);
    bool ColorChange() const { return colorChange_; }
    void setColorChange(bool on);
    QIcon Icon() const { return icon_; }
    void setIcon(const QIcon &icon);
    // Size the icon is drawn at when Stretch is off.
    QSize iconSize() const { return iconSize_; }
    void setIconSize(const QSize &size);
    QColor InColor() const { return inColor_; }
    void setInColor(const QColor &color);
    QColor OutColor() const { return outColor_; }
    void setOutColor(const QColor &color);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // The look the button shows now.
    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }
    QColor backgroundColor() const { return mouseOver_ && colorChange_ ? inColor_ : outColor_; }
    bool isMouseOver() const { return mouseOver_; }
    bool isShowingPressed() const { return showingPressed_; }

    QSize sizeHint() const override { return {36, 36}; }

signals:
    void clicked();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showPressedLook();
    void showReleasedLook();
    void setBevels(Bevel outer, Bevel inner);

    TButtonStyle buttonStyle_ = bsFrame;
    bool colorChange_ = true;
    QIcon icon_;
    QSize iconSize_{32, 32};
    QColor inColor_;
    QColor outColor_;
    bool stretch_ = false;
    QString caption_;

    Bevel outer_ = bvNone;
    Bevel inner_ = bvNone;
    bool mouseOver_ = false;
    bool mousePressed_ = false;
    bool spacePressed_ = false;
    bool showingPressed_ = false;
};
