#include "controls/StrColGridEditor.h"

#include "controls/StrColGrid.h"

#include <QKeyEvent>
#include <QPointer>

namespace kolvat {

StrColGridEditor::StrColGridEditor(TStrColGrid *grid)
    : QLineEdit(grid->viewport())
    , m_grid(grid)
{
    setFrame(false);
    setAutoFillBackground(true);
    hide();
}

void StrColGridEditor::keyPressEvent(QKeyEvent *event)
{
    QPointer<StrColGridEditor> self(this);
    if (m_grid->handleKeyDown(event, true)) {
        event->accept();
        return;
    }
    if (!self)
        return;
    // The grid's handler may have closed this editor; a key it left alone
    // then belongs to the grid, not to a hidden line edit.
    if (!m_grid->EditorMode()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kolvat
