#include "controls/StrColGridEditor.h"

#include "controls/StrColGrid.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

namespace kolvat {

StrColGridEditor::StrColGridEditor(TStrColGrid *grid)
    : QLineEdit(grid->viewport()),
      grid_(grid)
{
    setFrame(false);
    setAutoFillBackground(true);
    hide();
}

void StrColGridEditor::keyPressEvent(QKeyEvent *event)
{
    QPointer<StrColGridEditor> self(this);
    if (grid_->handleKeyDown(event, true)) {
        event->accept();
        return;
    }
    if (!self)
        return;
    // The grid's handler may have closed this editor; a key it left alone
    // then belongs to the grid, not to a hidden line edit.
    if (!grid_->EditorMode()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void StrColGridEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!grid_->typesCommitAsKeys() || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The pre-edit shown so far goes, the committed text is typed key by key
    // (see TStrColGrid::typeCommittedText), then a new pre-edit is shown.
    event->accept();
    const QString preedit = event->preeditString();
    const QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    QInputMethodEvent clear;
    QLineEdit::inputMethodEvent(&clear);
    QPointer<StrColGridEditor> self(this);
    grid_->typeCommittedText(event->commitString());
    if (!self || preedit.isEmpty() || !grid_->EditorMode())
        return;
    QInputMethodEvent next(preedit, attributes);
    QLineEdit::inputMethodEvent(&next);
}

} // namespace kolvat
