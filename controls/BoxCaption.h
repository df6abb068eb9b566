#pragma once

#include "controls/BoxLabel.h"

#include <QPointer>

// A box label that sticks to another control (its hook): above, below, left
// or right of it, following it when it moves or changes size. Enabling or
// disabling the caption does the same to the hooked control.
class TBoxCaption : public TBoxLabel {
    Q_OBJECT

public:
    enum TAttachTo { alNone, alTop, alLeft, alRight, alBottom };
    Q_ENUM(TAttachTo)

    explicit TBoxCaption(QWidget *parent = nullptr);
    TBoxCaption(const QString &caption, QWidget *parent = nullptr);

    TAttachTo AttachTo() const { return attachTo_; }
    void setAttachTo(TAttachTo side);
    QWidget *Hook() const { return hook_; }
    void setHook(QWidget *control);

    // Moves the caption beside the hook: alTop puts its bottom edge on the
    // hook's top, alBottom its top edge on the hook's bottom, both starting
    // at the hook's left; alLeft and alRight put it against the hook's left
    // or right edge with the hook's top and height. alNone or no hook leaves
    // it where it is.
    void placeBesideHook();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TAttachTo attachTo_ = alNone;
    QPointer<QWidget> hook_;
    bool placing_ = false;
    bool explicitlyDisabled_ = false;
};
