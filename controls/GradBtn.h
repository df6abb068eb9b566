#pragma once

#include "controls/ColorRef.h"

#include <QAbstractButton>
#include <QColor>

// A push button with a gradient face, a three-dimensional frame and a
// caption drawn raised or inset. While it is held down, the frame turns over
// and (with SwapColors) the two gradient colours change places. Enter clicks
// it as space does.
class TGradBtn : public QAbstractButton {
    Q_OBJECT

public:
    enum TGradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
    Q_ENUM(TGradientStyle)
    enum TTextStyle { tsNormal, tsRaised, tsInset };
    Q_ENUM(TTextStyle)
    enum TTextShadeType { stLight, stHeavy };
    Q_ENUM(TTextShadeType)
    enum class TPresets { None, GoldCoast, LimeBox, Aluminum, SunRise };
    Q_ENUM(TPresets)

    explicit TGradBtn(QWidget *parent = nullptr);
    TGradBtn(const QString &caption, QWidget *parent = nullptr);

    QColor BeginColor() const { return beginColor_; }
    void setBeginColor(const QColor &color);
    QColor EndColor() const { return endColor_; }
    void setEndColor(const QColor &color);
    TGradientStyle GradientStyle() const { return gradientStyle_; }
    void setGradientStyle(TGradientStyle style);
    bool SwapColors() const { return swapColors_; }
    void setSwapColors(bool on);
    bool ShowFocus() const { return showFocus_; }
    void setShowFocus(bool on);
    QColor BtnHiliteClr() const { return btnHiliteClr_; }
    void setBtnHiliteClr(const QColor &color);
    QColor BtnShadowClr() const { return btnShadowClr_; }
    void setBtnShadowClr(const QColor &color);
    int BtnFrameSize() const { return btnFrameSize_; }
    void setBtnFrameSize(int pixels);
    TTextStyle TextStyle() const { return textStyle_; }
    void setTextStyle(TTextStyle style);
    TTextShadeType TextShadeType() const { return textShadeType_; }
    void setTextShadeType(TTextShadeType type);
    QColor TxtHiliteClr() const { return txtHiliteClr_; }
    void setTxtHiliteClr(const QColor &color);
    QColor TxtShadowClr() const { return txtShadowClr_; }
    void setTxtShadowClr(const QColor &color);
    // Fills colours and styles in a form designer only; setting it while the
    // program runs changes nothing but the value.
    TPresets Presets() const { return presets_; }
    void setPresets(TPresets preset) { presets_ = preset; }
    QColor FontColor() const { return palette().color(QPalette::ButtonText); }
    void setFontColor(const QColor &color);

    // The gradient colours as they are painted now: swapped while the button
    // is held down and SwapColors is on.
    QColor paintedBeginColor() const;
    QColor paintedEndColor() const;

    // The caption as drawn: a single "&" is dropped and "&&" shows as one "&".
    static QString displayText(const QString &caption);

    QSize sizeHint() const override { return {75, 25}; }

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintFace(QPainter &painter, const QRect &area) const;

    QColor beginColor_ = kolvat::colorFromColorRef(8388608);
    QColor endColor_ = kolvat::colorFromColorRef(16776960);
    TGradientStyle gradientStyle_ = gsVertCenter;
    bool swapColors_ = true;
    bool showFocus_ = true;
    QColor btnHiliteClr_;
    QColor btnShadowClr_;
    int btnFrameSize_ = 1;
    TTextStyle textStyle_ = tsRaised;
    TTextShadeType textShadeType_ = stLight;
    QColor txtHiliteClr_;
    QColor txtShadowClr_;
    TPresets presets_ = TPresets::None;
};
