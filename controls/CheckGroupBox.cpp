/*
 * A group box whose title is a check box. Checking it enables the box's child widgets and
 * unchecking disables them. A child that is disabled on its own stays disabled when the box is
 * checked again. Children added later take the current state once they are polished. The check box
 * is placed over the top edge, and the frame line runs through its middle.
 */
#include "controls/CheckGroupBox.h"

#include <QChildEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {
constexpr int SideIndent = 8;
}

TCheckGroupBox::TCheckGroupBox(QWidget *parent)
    : TCheckGroupBox(QString(), parent)
{ }

TCheckGroupBox::TCheckGroupBox(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    checkBox_ = new TXCheckBox(caption, this);
    // The check box covers the frame line behind its caption.
    checkBox_->setAutoFillBackground(true);
    checkBox_->setBackgroundRole(QPalette::Window);
    // Contents are enabled or disabled before OnCheckBoxClick is emitted, so its slots already see
    // the new state.
    connect(checkBox_, &TXCheckBox::stateChange, this, [this] {
        enableContents(Checked());
        emit OnCheckBoxClick();
    });
    placeCheckBox();
    enableContents(Checked());
}

void TCheckGroupBox::setBoxAlignment(Qt::Alignment alignment)
{
    boxAlignment_ = alignment & Qt::AlignHorizontal_Mask;
    placeCheckBox();
}

QString TCheckGroupBox::Caption() const
{
    return checkBox_->text();
}

void TCheckGroupBox::setCaption(const QString &caption)
{
    checkBox_->setText(caption);
    placeCheckBox();
}

bool TCheckGroupBox::Checked() const
{
    return checkBox_->State() == TXCheckBox::cbChecked;
}

void TCheckGroupBox::setChecked(bool on)
{
    checkBox_->setState(on ? TXCheckBox::cbChecked : TXCheckBox::cbUnchecked);
}

void TCheckGroupBox::placeCheckBox()
{
    const QSize size = checkBox_->sizeHint();
    // The hinted width plus 2, capped at the room between the side indents and never below 0. For
    // a box 100 wide with a hint of 120, that is min(122, 84) = 84.
    const int w = std::min(size.width() + 2, std::max(0, width() - 2 * SideIndent));
    int x = SideIndent;
    if (boxAlignment_ & Qt::AlignRight)
        x = width() - SideIndent - w;
    else if (boxAlignment_ & Qt::AlignHCenter)
        x = (width() - w) / 2;
    checkBox_->setGeometry(x, 0, w, size.height());
    // The top margin keeps laid-out children below the check box.
    setContentsMargins(6, size.height() + 2, 6, 6);
    update();
}

// Disabling a control here leaves it free of an explicit disable of its own,
// so that checking the box again knows which controls to give back.
void TCheckGroupBox::enableContent(QWidget *child, bool on)
{
    if (child == checkBox_ || child->isWindow())
        return;
    if (on) {
        // A child that carries its own explicit disable stays disabled when the box is checked.
        if (!child->testAttribute(Qt::WA_ForceDisabled))
            child->setEnabled(true);
    } else if (child->isEnabled()) {
        child->setEnabled(false);
        child->setAttribute(Qt::WA_ForceDisabled, false);
    }
}

void TCheckGroupBox::enableContents(bool on)
{
    for (QObject *object : children()) {
        if (auto *child = qobject_cast<QWidget *>(object))
            enableContent(child, on);
    }
}

void TCheckGroupBox::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A control joins the box's rule once it is polished, that is fully
    // built: disabling it earlier would be undone by its own construction.
    if (event->type() != QEvent::ChildPolished || !checkBox_ || !event->child()->isWidgetType())
        return;
    enableContent(static_cast<QWidget *>(event->child()), Checked());
}

void TCheckGroupBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeCheckBox();
    QWidget::changeEvent(event);
}

void TCheckGroupBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCheckBox();
}

void TCheckGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // Starting the frame at half the check box's height runs its top line through the caption's
    // middle. The auto-filled check box hides the part of the line behind it.
    const int top = checkBox_->height() / 2;
    frame.rect = rect().adjusted(0, top, 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}
