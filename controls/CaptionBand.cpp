/*
 * Builds the fixed-height white band in a horizontal layout: an optional computer icon, the title
 * in bold 16-pixel type, and a gradient from white to the band colour. The gradient is given the
 * stretch, so it absorbs any change in width.
 */
#include "controls/CaptionBand.h"

#include "controls/ColorRef.h"
#include "controls/GradBox.h"
#include "controls/IconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

TCaptionBand::TCaptionBand(const QString &title, Icon icon, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(Height);
    // Auto-fill with a white Window colour paints the whole band white, including the margins
    // around the layout.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *row = new QHBoxLayout(this);
    // The left margin is 10 without an icon and 2 with one, so an icon sits close to the edge.
    row->setContentsMargins(icon == Icon::None ? 10 : 2, 2, 0, 2);
    row->setSpacing(6);
    if (icon == Icon::Computer) {
        icon_ = new TIconButton(this);
        icon_->setFixedSize(31, 31);
        icon_->setOutColor(Qt::white);
        icon_->setInColor(Qt::white);
        icon_->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
        row->addWidget(icon_);
    }
    title_ = new QLabel(title, this);
    QFont titleFont(QStringLiteral("ＭＳ Ｐゴシック"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    row->addWidget(title_);

    gradient_ = new TGradBox(this);
    gradient_->setDirection(TGradBox::gdHorizontal);
    gradient_->setStartColor(Qt::white);
    gradient_->setEndColor(kolvat::colorFromColorRef(kolvat::BandColor));
    gradient_->setGradStep(128);
    gradient_->setMinimumWidth(40);
    // Stretch factor 1 hands all spare width to the gradient; its minimum of 40 keeps it visible
    // in narrow windows.
    row->addWidget(gradient_, 1);
}
