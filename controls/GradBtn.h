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
    enum GradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
    Q_ENUM(GradientStyle)
    enum TextStyle { tsNormal, tsRaised, tsInset };
    Q_ENUM(TextStyle)
    enum TextShadeType { stLight, stHeavy };
    Q_ENUM(TextShadeType)
    enum class Presets { None, GoldCoast, LimeBox, Aluminum, SunRise };
    Q_ENUM(Presets)

    explicit TGradBtn(QWidget* parent = nullptr);
    TGradBtn(const QString& caption, QWidget* parent = nullptr);

    QColor beginColor() const { return beginColor_; }
    void setBeginColor(const QColor& color);
    QColor endColor() const { return endColor_; }
    void setEndColor(const QColor& color);
    GradientStyle gradientStyle() const { return gradientStyle_; }
    void setGradientStyle(GradientStyle style);
    bool swapColors() const { return swapColors_; }
    void setSwapColors(bool on);
    bool showFocus() const { return showFocus_; }
    void setShowFocus(bool on);
    QColor btnHiliteClr() const { return btnHiliteClr_; }
    void setBtnHiliteClr(const QColor& color);
    QColor btnShadowClr() const { return btnShadowClr_; }
    void setBtnShadowClr(const QColor& color);
    int btnFrameSize() const { return btnFrameSize_; }
    void setBtnFrameSize(int pixels);
    TextStyle textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle style);
    TextShadeType textShadeType() const { return textShadeType_; }
    void setTextShadeType(TextShadeType type);
    QColor txtHiliteClr() const { return txtHiliteClr_; }
    void setTxtHiliteClr(const QColor& color);
    QColor txtShadowClr() const { return txtShadowClr_; }
    void setTxtShadowClr(const QColor& color);
    // Fills colours and styles in a form designer only; setting it while the
    // program runs changes nothing but the value.
    Presets presets() const { return presets_; }
    void setPresets(Presets preset) { presets_ = preset; }
    QColor fontColor() const { return palette().color(QPalette::ButtonText); }
    void setFontColor(const QColor& color);

    // The gradient colours as they are painted now: swapped while the button
    // is held down and SwapColors is on.
    QColor paintedBeginColor() const;
    QColor paintedEndColor() const;

    // The caption as drawn: a single "&" is dropped and "&&" shows as one "&".
    static QString displayText(const QString& caption);

    QSize sizeHint() const override { return {75, 25}; }

signals:
    void mouseEnter();
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintFace(QPainter& painter, const QRect& area) const;

    QColor beginColor_ = kolvat::colorFromColorRef(8388608);
    QColor endColor_ = kolvat::colorFromColorRef(16776960);
    GradientStyle gradientStyle_ = gsVertCenter;
    bool swapColors_ = true;
    bool showFocus_ = true;
    QColor btnHiliteClr_;
    QColor btnShadowClr_;
    int btnFrameSize_ = 1;
    TextStyle textStyle_ = tsRaised;
    TextShadeType textShadeType_ = stLight;
    QColor txtHiliteClr_;
    QColor txtShadowClr_;
    Presets presets_ = Presets::None;
};
