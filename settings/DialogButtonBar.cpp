/*
 * Builds the settings dialogs' bottom bar as a flat gradient panel and makes the icon buttons on
 * it, each a child of the bar. addDecoration builds its icon through addButton and then turns off
 * the colour change, the hand cursor and focus, so it looks like the other buttons but does not
 * react.
 */
#include "settings/DialogButtonBar.h"

#include "controls/ColorRef.h"
#include "controls/IconButton.h"

#include <QPalette>

namespace {

// One value serves as both the bar's fill and each button's out colour, so the two match.
constexpr quint32 BarColor = 7099731;

} // namespace

DialogButtonBar::DialogButtonBar(QWidget *parent, const QRect &geometry)
    : TGradPan(parent)
{
    setObjectName(QStringLiteral("GradPan1"));
    setGeometry(geometry);
    setBackGroundEffect(TGradPan::bdFlat);
    setColor(kolvat::colorFromColorRef(BarColor));
}

TIconButton *DialogButtonBar::addButton(const char *name, const QString &caption, QStyle::StandardPixmap icon,
                                        const QRect &r)
{
    auto *button = new TIconButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setCaption(caption);
    button->setIcon(style()->standardIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setOutColor(kolvat::colorFromColorRef(BarColor));
    button->setGeometry(r);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    // The caption takes its colour from the palette's WindowText, set to white here.
    QPalette p = button->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    button->setPalette(p);
    return button;
}

TIconButton *DialogButtonBar::addDecoration(const char *name, QStyle::StandardPixmap icon, const QRect &r)
{
    auto *decoration = addButton(name, QString(), icon, r);
    // With setColorChange(false) the decoration does not change colour under the mouse.
    decoration->setColorChange(false);
    decoration->setCursor(Qt::ArrowCursor);
    decoration->setFocusPolicy(Qt::NoFocus);
    return decoration;
}
