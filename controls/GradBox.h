#pragma once

#include "controls/ColorRef.h"

#include <QColor>
#include <QList>
#include <QWidget>

// A plain area filled with a stepped colour gradient from StartColor (top or
// left) to EndColor, in GradStep + 1 bands.
class TGradBox : public QWidget {
    Q_OBJECT

public:
    enum TDirection { gdHorizontal, gdVertical };
    Q_ENUM(TDirection)

    // One band of the fill: `length` pixels from `offset` along the gradient
    // direction, across the whole other dimension.
    struct Band {
        int offset = 0;
        int length = 0;
        QColor color;
        friend bool operator==(const Band &, const Band &) = default;
    };

    explicit TGradBox(QWidget *parent = nullptr);

    QColor StartColor() const { return startColor_; }
    void setStartColor(const QColor &color);
    QColor EndColor() const { return endColor_; }
    void setEndColor(const QColor &color);
    int GradStep() const { return gradStep_; }
    void setGradStep(quint8 steps);
    TDirection Direction() const { return direction_; }
    void setDirection(TDirection direction);

    // The bands that fill `length` pixels: S = gradStep + 1, each band
    // round(length / S) pixels (at least 1), bands 0 ... S coloured
    // start + (end - start) / S * i, cut at the far edge; when they end short
    // of it, one more band of the last colour fills the rest.
    static QList<Band> bands(int length, quint8 gradStep, const QColor &start, const QColor &end);

    QSize sizeHint() const override { return {128, 128}; }

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor startColor_ = kolvat::colorFromColorRef(16777215);
    QColor endColor_ = kolvat::colorFromColorRef(0);
    quint8 gradStep_ = 128;
    TDirection direction_ = gdVertical;
};
