#include "controls/BoxCaption.h"

#include <QEvent>

TBoxCaption::TBoxCaption(QWidget *parent)
    : TBoxLabel(parent)
{ }

TBoxCaption::TBoxCaption(const QString &caption, QWidget *parent)
    : TBoxLabel(caption, parent)
{ }

void TBoxCaption::setAttachTo(TAttachTo side)
{
    attachTo_ = side;
    placeBesideHook();
}

void TBoxCaption::setHook(QWidget *control)
{
    if (control == this)
        return;
    if (hook_)
        hook_->removeEventFilter(this);
    hook_ = control;
    if (hook_)
        hook_->installEventFilter(this);
    placeBesideHook();
}

void TBoxCaption::placeBesideHook()
{
    if (!hook_ || attachTo_ == alNone || placing_)
        return;
    // The hook's frame in the caption's parent coordinates; the two normally
    // share a parent, but a hook inside a neighbouring panel works as well.
    QRect h = hook_->geometry();
    QWidget *hookParent = hook_->parentWidget();
    QWidget *ownParent = parentWidget();
    if (hookParent != ownParent && hookParent && ownParent)
        h.moveTopLeft(ownParent->mapFromGlobal(hookParent->mapToGlobal(h.topLeft())));

    QRect g = geometry();
    switch (attachTo_) {
    case alTop: g.moveTopLeft(QPoint(h.left(), h.top() - g.height())); break;
    case alBottom: g.moveTopLeft(QPoint(h.left(), h.top() + h.height())); break;
    case alLeft: g = QRect(h.left() - g.width(), h.top(), g.width(), h.height()); break;
    case alRight: g = QRect(h.left() + h.width(), h.top(), g.width(), h.height()); break;
    case alNone: return;
    }
    placing_ = true;
    setGeometry(g);
    placing_ = false;
}

bool TBoxCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == hook_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBesideHook();
    return TBoxLabel::eventFilter(watched, event);
}

void TBoxCaption::resizeEvent(QResizeEvent *event)
{
    TBoxLabel::resizeEvent(event);
    // A caption above or left of its hook has to move when it grows.
    if (attachTo_ == alTop || attachTo_ == alLeft)
        placeBesideHook();
}

void TBoxCaption::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Only the caption's own enabling is passed on; a caption that is
        // disabled because its whole panel is leaves the hook to the panel.
        const bool disabled = testAttribute(Qt::WA_ForceDisabled);
        if (disabled != explicitlyDisabled_) {
            explicitlyDisabled_ = disabled;
            if (hook_)
                hook_->setEnabled(!disabled);
        }
    }
    TBoxLabel::changeEvent(event);
}
