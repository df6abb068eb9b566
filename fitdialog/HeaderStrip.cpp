/*
 * Builds the header strip from child widgets placed at absolute positions, computed once in the
 * constructor from the parent's width at that moment. addCaptionBar puts the dark bar directly
 * under a strip at the top of the same parent.
 */
#include "fitdialog/HeaderStrip.h"

#include "controls/GradBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace kolvat {

HeaderStrip::HeaderStrip(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderStrip"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // A parent narrower later does not move the children; without a parent the strip takes 400
    // pixels.
    const int width = parent ? parent->width() : 400;
    setGeometry(0, 0, width, Height);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(20, 20));
    icon->setGeometry(6, 5, 20, 20);

    auto *title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("HeaderCaption"));
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSize(11);
    title->setFont(titleFont);
    QPalette titlePal = title->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0, 0, 160));
    title->setPalette(titlePal);
    const int titleWidth = title->sizeHint().width();
    title->setGeometry(30, 0, titleWidth, Height);

    QFont productFont = font();
    productFont.setBold(true);
    productFont.setItalic(true);
    const QString productText = QString::fromLatin1(ProductCaption);
    // The right block is the product text's width plus 40, but never wider than what remains after
    // the title and 50 pixels: with width 600 and a title 150 wide, at most 400.
    const int blockWidth = qMin(QFontMetrics(productFont).horizontalAdvance(productText) + 40, width - titleWidth - 50);
    auto *gradient = new TGradBox(this);
    gradient->setDirection(TGradBox::gdHorizontal);
    gradient->setStartColor(Qt::white);
    gradient->setEndColor(QColor(80, 110, 170));
    gradient->setGradStep(64);
    const int gradientLeft = 36 + titleWidth;
    // The gradient fills the gap between the title, plus a margin, and the block. qMax keeps its
    // width at zero when those two already meet or overlap.
    gradient->setGeometry(gradientLeft, 0, qMax(0, width - blockWidth - gradientLeft), Height);

    auto *block = new QWidget(this);
    block->setAutoFillBackground(true);
    QPalette blockPal = block->palette();
    blockPal.setColor(QPalette::Window, QColor(80, 110, 170));
    blockPal.setColor(QPalette::WindowText, Qt::white);
    block->setPalette(blockPal);
    block->setGeometry(width - blockWidth, 0, blockWidth, Height);
    auto *blockIcon = new QLabel(block);
    blockIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(18, 18));
    blockIcon->setGeometry(6, 6, 18, 18);
    auto *product = new QLabel(productText, block);
    product->setFont(productFont);
    product->setGeometry(28, 0, blockWidth - 30, Height);
}

QLabel *HeaderStrip::addCaptionBar(const QString &text, int width, QWidget *parent)
{
    auto *bar = new QLabel(text, parent);
    bar->setObjectName(QStringLiteral("CaptionBar"));
    // Placed at y = Height so that it sits just under a strip at the top of the same parent; 22
    // pixels tall.
    bar->setGeometry(0, Height, width, 22);
    bar->setIndent(8);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(40, 44, 60));
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

} // namespace kolvat
