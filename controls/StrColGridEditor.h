#pragma once

#include <QLineEdit>

class TStrColGrid;

namespace kolvat {

// The in-place cell editor of a TStrColGrid. It lives on the grid's viewport
// over the cell being edited and hands every key to the grid first, so the
// grid's key events see the keys typed while editing.
class StrColGridEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit StrColGridEditor(TStrColGrid *grid);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    TStrColGrid *grid_;
};

} // namespace kolvat
