#pragma once

#include <QWidget>

class QLabel;
class TGradBox;
class TIconButton;

// The white caption band across the top of the price manager's windows: an
// optional icon, the window's title in bold, and a gradient from white into
// the band colour that fills the rest of the width.
class TCaptionBand : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 35;

    enum class Icon { None, Computer };

    TCaptionBand(const QString &title, Icon icon, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    TIconButton *iconButton() const { return icon_; }
    TGradBox *gradient() const { return gradient_; }

private:
    QLabel *title_ = nullptr;
    TIconButton *icon_ = nullptr;
    TGradBox *gradient_ = nullptr;
};
