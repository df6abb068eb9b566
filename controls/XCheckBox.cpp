/*
 * Maps QCheckBox's three Qt check states onto TCheckBoxState in both directions and reports every
 * change through stateChange. It also replaces the click cycle, so that a click reaches grayed
 * only when AllowGrayed is on.
 */
#include "controls/XCheckBox.h"

TXCheckBox::TXCheckBox(QWidget *parent)
    : TXCheckBox(QString(), parent)
{ }

TXCheckBox::TXCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { emit stateChange(State()); });
}

TXCheckBox::TCheckBoxState TXCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    case Qt::Unchecked: break;
    }
    return cbUnchecked;
}

void TXCheckBox::setState(TCheckBoxState state)
{
    switch (state) {
    case cbUnchecked: setCheckState(Qt::Unchecked); break;
    case cbChecked: setCheckState(Qt::Checked); break;
    case cbGrayed: setCheckState(Qt::PartiallyChecked); break;
    }
}

void TXCheckBox::nextCheckState()
{
    switch (State()) {
    // From unchecked a click goes to grayed only with AllowGrayed, otherwise straight to checked,
    // so the full cycle is unchecked, grayed, checked, unchecked.
    case cbUnchecked: setState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbGrayed: setState(cbChecked); break;
    case cbChecked: setState(cbUnchecked); break;
    }
}
