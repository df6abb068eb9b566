#pragma once

#include "controls/GradPan.h"

#include <QStyle>

class QRect;
class QString;
class TIconButton;

// The dark bottom bar of the settings dialogs: a flat TGradPan holding a
// decorative icon at the left and the dialog's icon buttons at the right.
class DialogButtonBar : public TGradPan {
    Q_OBJECT

public:
    DialogButtonBar(QWidget *parent, const QRect &geometry);

    // An icon button with white caption text that lights up under the mouse.
    TIconButton *addButton(const char *name, const QString &caption, QStyle::StandardPixmap icon, const QRect &r);
    // The icon at the bar's left end: no caption, no highlight, no focus.
    TIconButton *addDecoration(const char *name, QStyle::StandardPixmap icon, const QRect &r);
};
