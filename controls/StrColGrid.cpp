/*
 * A spreadsheet-like string grid built on QAbstractScrollArea. Cell texts sit in one flat
 * row-by-row vector next to per-column widths and per-row heights, and leading fixed rows and
 * columns stay in place while the rest scrolls by whole cells. The scroll bar values are TopRow
 * and LeftCol. Every move of the current cell goes through moveCurrent, which asks OnSelectCell,
 * commits the in-place editor, moves the selection anchor and fires the exit, enter and changed
 * events. Painting merges the grid's defaults with any TSCGCellParam and named font for the cell.
 * After every callback a QPointer guard is checked, since a handler may delete the grid.
 */
#include "controls/StrColGrid.h"

#include "controls/ColorRef.h"
#include "controls/NValEditText.h"
#include "controls/StrColGridEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

using kolvat::CellAlignment;
using kolvat::CellLayout;
using kolvat::GridOptions;
using kolvat::GridRect;

namespace {

// Message that checkCellPosition stores in error_ when a style setter is given a position outside
// the grid.
const QString RangeErrorText = QStringLiteral("ｾﾙ位置がｸﾞﾘｯﾄﾞの範囲を超えました。");

// Grid lines between fixed cells are dark, between normal cells light, as
// on the classic grid; the fixed cells also get a raised edge.
const QColor FixedLineColor(0, 0, 0);
const QColor NormalLineColor(192, 192, 192);

// Pixels the sizing zone reaches either side of a grid line.
constexpr int SizingMargin = 3;
// Used only by mouse sizing: a drag never shrinks a column or row below one pixel, though
// setColWidths and setRowHeights themselves accept 0.
constexpr int MinimumSectionSize = 1;

// Disable and Close turn the input method off for the editor. Alpha, SAlpha and Close ask for
// Latin input, and every other mode clears the hints. For example, Close gives both "disabled" and
// ImhPreferLatin.
void applyInputMethodMode(QWidget *editor, kolvat::InputMethodMode mode)
{
    using M = kolvat::InputMethodMode;
    const bool enabled = mode != M::Disable && mode != M::Close;
    editor->setAttribute(Qt::WA_InputMethodEnabled, enabled);
    Qt::InputMethodHints hints = Qt::ImhNone;
    if (mode == M::Alpha || mode == M::SAlpha || mode == M::Close)
        hints = Qt::ImhPreferLatin;
    editor->setInputMethodHints(hints);
}

// Only Right and Center have their own flags; Left, and any value the switch does not name, fall
// through to AlignLeft.
Qt::Alignment horizontalFlag(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::Right: return Qt::AlignRight;
    case CellAlignment::Center: return Qt::AlignHCenter;
    case CellAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// What one cell shows, worked out from the grid, the cell's parameter and the
// text events before anything is painted.
struct TStrColGrid::CellLook {
    // Points into cellParams_ and is not owned here; it is null when the cell has no parameter,
    // and every field below then comes from the grid's defaults.
    TSCGCellParam *param = nullptr;
    // The parameter's options when it has OptionsEnabled, otherwise the grid's; drawCellText reads
    // goHorzLine from here to decide on band separators.
    GridOptions options;
    // Cell text after the caption has been combined in and OnOutCellText has run; it may hold CR
    // characters that divide it into bands.
    QString text;
    CellAlignment alignment = CellAlignment::Left;
    CellLayout layout = CellLayout::Top;
    QBrush background;
    QColor fontColor;
    QFont font;
    // Number of times the text is drawn, each stroke one pixel further right, to thicken it; 1
    // draws it once.
    int fontWidth = 1;
};

// The colours come from the current palette. The vectors must be sized before updateScrollBars
// runs, because it walks colWidths_ and rowHeights_.
TStrColGrid::TStrColGrid(QWidget *parent)
    : QAbstractScrollArea(parent),
      cellParams_(std::make_unique<TSCGCellParams>(this)),
      fonts_(std::make_unique<TSCGCellFonts>(this))
{
    const QPalette pal = palette();
    color_ = pal.color(QPalette::Base);
    fixedColor_ = pal.color(QPalette::Button);
    fontColor_ = pal.color(QPalette::Text);
    focusCellColor_ = pal.color(QPalette::Highlight);
    focusCellFontColor_ = pal.color(QPalette::HighlightedText);

    // cells_ holds colCount_ × rowCount_ strings in row order; setColCount relies on this when it
    // copies cell (c, r) to index r * colCount + c.
    colWidths_.fill(defaultColWidth_, colCount_);
    rowHeights_.fill(defaultRowHeight_, rowCount_);
    cells_.resize(colCount_ * rowCount_);

    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouseMoveEvent see moves with no button held, which it needs to switch to the
    // sizing cursor over a header line.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport with color_ itself, so Qt's own background fill would
    // only be drawn over.
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateScrollBars();
}

TStrColGrid::~TStrColGrid() = default;

// ---------------------------------------------------------------------------
// Size

void TStrColGrid::setColCount(int value)
{
    // A grid always keeps at least one column; an unchanged count returns before any repaint.
    value = std::max(1, value);
    if (value == colCount_)
        return;
    // The editor is committed while its column still exists, so the text lands in the cell before
    // that column is dropped.
    if (editorOpen_ && editCol_ >= value)
        hideEditor(true);
    // Because storage is row by row, a change in column count shifts every row, so the vector is
    // rebuilt. For example, going from 3 columns to 2, cell (1,1) moves from index 4 to index 3,
    // and column 2 of every row is dropped.
    QVector<QString> cells(value * rowCount_);
    const int keep = std::min(value, colCount_);
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < keep; ++c)
            cells[r * value + c] = cells_[cellIndex(c, r)];
    cells_ = std::move(cells);
    // Existing columns keep their widths; only the added columns take defaultColWidth_.
    colWidths_.resize(value);
    for (int c = colCount_; c < value; ++c)
        colWidths_[c] = defaultColWidth_;
    colCount_ = value;
    // At least one column must stay scrollable: with one column left, fixedCols_ drops to 0.
    if (fixedCols_ >= colCount_)
        fixedCols_ = colCount_ - 1;
    // The current cell, the anchor and the left column are pulled back into the scrollable range
    // of the new size.
    col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
    anchorCol_ = std::clamp(anchorCol_, fixedCols_, colCount_ - 1);
    leftCol_ = std::clamp(leftCol_, fixedCols_, colCount_ - 1);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setRowCount(int value)
{
    value = std::max(1, value);
    if (value == rowCount_)
        return;
    if (editorOpen_ && editRow_ >= value)
        hideEditor(true);
    // With row-by-row storage, adding or dropping rows only changes the tail of the vector, so a
    // plain resize keeps every remaining cell in place.
    cells_.resize(colCount_ * value);
    rowHeights_.resize(value);
    for (int r = rowCount_; r < value; ++r)
        rowHeights_[r] = defaultRowHeight_;
    rowCount_ = value;
    if (fixedRows_ >= rowCount_)
        fixedRows_ = rowCount_ - 1;
    row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
    anchorRow_ = std::clamp(anchorRow_, fixedRows_, rowCount_ - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, rowCount_ - 1);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setFixedCols(int value)
{
    // The clamp leaves at least one row or column scrollable. The editor is closed because its
    // cell may now be fixed.
    value = std::clamp(value, 0, colCount_ - 1);
    if (value == fixedCols_)
        return;
    if (editorOpen_)
        hideEditor(true);
    fixedCols_ = value;
    // Only the lower bound can move here, so max is enough to keep the current cell, anchor and
    // left column out of the fixed part.
    col_ = std::max(col_, fixedCols_);
    anchorCol_ = std::max(anchorCol_, fixedCols_);
    leftCol_ = std::max(leftCol_, fixedCols_);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setFixedRows(int value)
{
    value = std::clamp(value, 0, rowCount_ - 1);
    if (value == fixedRows_)
        return;
    if (editorOpen_)
        hideEditor(true);
    fixedRows_ = value;
    row_ = std::max(row_, fixedRows_);
    anchorRow_ = std::max(anchorRow_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setDefaultColWidth(int value)
{
    // Every column is reset to the new default, including columns given their own width through
    // setColWidths.
    defaultColWidth_ = std::max(0, value);
    colWidths_.fill(defaultColWidth_, colCount_);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setDefaultRowHeight(int value)
{
    defaultRowHeight_ = std::max(0, value);
    rowHeights_.fill(defaultRowHeight_, rowCount_);
    updateScrollBars();
    invalidateGrid();
}

int TStrColGrid::ColWidths(int col) const
{
    // Returns -1 for a column outside the grid, so callers can tell that apart from a zero width.
    return col >= 0 && col < colCount_ ? colWidths_[col] : -1;
}

void TStrColGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= colCount_)
        return;
    // Negative widths become 0. A zero-width column still takes one grid line in every position
    // sum.
    colWidths_[col] = std::max(0, width);
    updateScrollBars();
    invalidateGrid();
}

int TStrColGrid::RowHeights(int row) const
{
    return row >= 0 && row < rowCount_ ? rowHeights_[row] : -1;
}

void TStrColGrid::setRowHeights(int row, int height)
{
    if (row < 0 || row >= rowCount_)
        return;
    rowHeights_[row] = std::max(0, height);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setGridLineWidth(int value)
{
    // This width is added after every column and row in each geometry sum, and the lines are drawn
    // in that gap.
    gridLineWidth_ = std::max(0, value);
    updateScrollBars();
    invalidateGrid();
}

// ---------------------------------------------------------------------------
// Texts

QString TStrColGrid::Cells(int col, int row) const
{
    // Out-of-range positions read as an empty string rather than failing.
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_[cellIndex(col, row)];
}

void TStrColGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    QString &cell = cells_[cellIndex(col, row)];
    // Setting the same text again does nothing: no repaint and no change to the editor's caret.
    if (cell == text)
        return;
    cell = text;
    // The open editor on this cell is made to show the new text; it is rewritten only when it
    // differs, so its caret is not reset for nothing.
    if (editorOpen_ && editor_ && col == editCol_ && row == editRow_ && editor_->text() != text)
        editor_->setText(text);
    // Only the cell and its right and bottom grid lines are repainted. An empty rect means the
    // cell is scrolled out of view or off screen, and nothing is repainted.
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty())
        viewport()->update(rect.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

// ---------------------------------------------------------------------------
// Current cell and selection

void TStrColGrid::setCol(int col)
{
    // Asking for the current column again is a no-op: no move, no events and no OnClick.
    if (col != col_)
        FocusCell(col, row_);
}

void TStrColGrid::setRow(int row)
{
    if (row != row_)
        FocusCell(col_, row);
}

// Moves the anchor too, so any range selection collapses onto the new cell. OnClick fires even
// when OnSelectCell refuses the move.
void TStrColGrid::FocusCell(int col, int row)
{
    focusCellInternal(col, row, true);
}

GridRect TStrColGrid::Selection() const
{
    // The corners are sorted, so the anchor may be on either side. For example, col_ 2 with
    // anchorCol_ 5 gives left 2 and right 5.
    GridRect rect;
    rect.left = std::min(col_, anchorCol_);
    rect.right = std::max(col_, anchorCol_);
    rect.top = std::min(row_, anchorRow_);
    rect.bottom = std::max(row_, anchorRow_);
    // With goRowSelect the selection always spans every scrollable column, whatever the current
    // column.
    if (options_.testFlag(kolvat::goRowSelect)) {
        rect.left = fixedCols_;
        rect.right = colCount_ - 1;
    }
    return rect;
}

void TStrColGrid::setSelection(const GridRect &rect)
{
    // The anchor takes the left/top corner and the current cell the right/bottom one. Unlike
    // moveCurrent, this skips OnSelectCell and the enter, exit and changed events, and it does not
    // scroll.
    const auto clampCol = [this](int c) { return std::clamp(c, fixedCols_, colCount_ - 1); };
    const auto clampRow = [this](int r) { return std::clamp(r, fixedRows_, rowCount_ - 1); };
    if (editorOpen_)
        hideEditor(true);
    anchorCol_ = clampCol(rect.left);
    anchorRow_ = clampRow(rect.top);
    col_ = clampCol(rect.right);
    row_ = clampRow(rect.bottom);
    invalidateGrid();
}

void TStrColGrid::setTopRow(int row)
{
    // Only the scroll bar is set. QAbstractScrollArea then calls scrollContentsBy, which updates
    // topRow_. The upper bound is kept at least fixedRows_ so that std::clamp never gets a range
    // whose high end is below its low end.
    verticalScrollBar()->setValue(std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow())));
}

void TStrColGrid::setLeftCol(int col)
{
    horizontalScrollBar()->setValue(std::clamp(col, fixedCols_, std::max(fixedCols_, maxLeftCol())));
}

int TStrColGrid::VisibleRowCount() const
{
    int y = fixedHeight();
    const int height = viewport()->height();
    int count = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += rowHeights_[r] + gridLineWidth_;
        if (y > height + gridLineWidth_)
            break;
        ++count;
    }
    return count;
}

int TStrColGrid::VisibleColCount() const
{
    int x = fixedWidth();
    const int width = viewport()->width();
    int count = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += colWidths_[c] + gridLineWidth_;
        if (x > width + gridLineWidth_)
            break;
        ++count;
    }
    return count;
}

// Options of the current cell: a parameter with OptionsEnabled on that cell overrides the grid's
// options_. Most editing and key decisions read this rather than options_.
GridOptions TStrColGrid::OptionsInForce() const
{
    const TSCGCellParam *param = cellParams_->Find(col_, row_);
    return param && param->OptionsEnabled() ? param->Options() : options_;
}

bool TStrColGrid::moveCurrent(int col, int row, bool moveAnchor, bool show)
{
    // Fixed cells and positions outside the grid are never made current.
    if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
        return false;
    QPointer<TStrColGrid> guard(this);
    bool canSelect = true;
    // OnSelectCell may veto the move through canSelect, or destroy the grid; either way nothing
    // has changed yet.
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    if (!guard || !canSelect)
        return false;
    // The editor belongs to one cell: leaving it commits its text. With
    // goAlwaysShowEditor it opens again on the new cell afterwards.
    if (editorOpen_ && (col != editCol_ || row != editRow_))
        hideEditor(true);
    // The old position is kept for the exit events that applyCellSettings fires.
    const int oldCol = col_;
    const int oldRow = row_;
    col_ = col;
    row_ = row;
    // OptionsInForce is read after col_ and row_ change, so the new cell's options decide whether
    // the anchor stays put for a range.
    if (moveAnchor || !OptionsInForce().testFlag(kolvat::goRangeSelect)) {
        anchorCol_ = col_;
        anchorRow_ = row_;
    }
    if (show)
        clampInView(col_, row_);
    invalidateGrid();
    // The events run last, once position, anchor and scrolling are settled, so handlers see a
    // consistent grid.
    applyCellSettings(oldCol, oldRow);
    return true;
}

void TStrColGrid::focusCellInternal(int col, int row, bool moveAnchor)
{
    QPointer<TStrColGrid> guard(this);
    moveCurrent(col, row, moveAnchor, true);
    if (guard)
        showEditorIfAlwaysShown();
    // A move by mouse, key or code counts as a click, refused or not: the
    // windows keep their tables in step through this one event.
    if (guard && OnClick)
        OnClick();
}

void TStrColGrid::showEditorIfAlwaysShown()
{
    // The editor is only opened automatically while the grid has focus, so an unfocused grid does
    // not pull focus into its editor.
    if (!editorOpen_ && OptionsInForce().testFlag(kolvat::goAlwaysShowEditor) && hasFocus())
        showEditor();
}

// Events fire in a fixed order: the old cell's parameter exit events (cell, column, row), then the
// new cell's enter events, then the grid's OnCellChanged, OnColChanged and OnRowChanged. For
// example, moving from (2,3) to (2,4) fires exit cell, exit row, enter cell, enter row, cell
// changed and row changed. The column events are skipped.
void TStrColGrid::applyCellSettings(int oldCol, int oldRow)
{
    // The new position is captured once, so every event in this chain reports it even if a handler
    // moves the current cell.
    const int col = col_;
    const int row = row_;
    const bool colChanged = col != oldCol;
    const bool rowChanged = row != oldRow;
    // A move onto the same cell, such as a click on the current cell, fires none of these events.
    if (!colChanged && !rowChanged)
        return;
    QPointer<TStrColGrid> guard(this);
    if (TSCGCellParam *old = cellParams_->Find(oldCol, oldRow)) {
        if (old->OnExitCell)
            old->OnExitCell(*old, oldCol, oldRow);
        if (!guard)
            return;
        if (colChanged && old->OnExitCol)
            old->OnExitCol(*old, oldCol, oldRow);
        if (!guard)
            return;
        if (rowChanged && old->OnExitRow)
            old->OnExitRow(*old, oldCol, oldRow);
        if (!guard)
            return;
    }
    if (TSCGCellParam *now = cellParams_->Find(col, row)) {
        if (now->OnEnterCell)
            now->OnEnterCell(*now, col, row);
        if (!guard)
            return;
        if (colChanged && now->OnEnterCol)
            now->OnEnterCol(*now, col, row);
        if (!guard)
            return;
        if (rowChanged && now->OnEnterRow)
            now->OnEnterRow(*now, col, row);
        if (!guard)
            return;
    }
    if (OnCellChanged)
        OnCellChanged(col, row);
    if (!guard)
        return;
    if (colChanged && OnColChanged)
        OnColChanged(col, row);
    if (!guard)
        return;
    if (rowChanged && OnRowChanged)
        OnRowChanged(col, row);
}

// ---------------------------------------------------------------------------
// Appearance

void TStrColGrid::setColor(const QColor &value)
{
    // Each appearance setter only stores its value and repaints; it changes no cell parameter that
    // already has its own colour or alignment enabled.
    color_ = value;
    invalidateGrid();
}
void TStrColGrid::setFixedColor(const QColor &value)
{
    fixedColor_ = value;
    invalidateGrid();
}
void TStrColGrid::setFontColor(const QColor &value)
{
    fontColor_ = value;
    invalidateGrid();
}
void TStrColGrid::setAlignment(CellAlignment value)
{
    alignment_ = value;
    invalidateGrid();
}
void TStrColGrid::setFixedAlignment(CellAlignment value)
{
    fixedAlignment_ = value;
    invalidateGrid();
}
void TStrColGrid::setLayout(CellLayout value)
{
    layout_ = value;
    invalidateGrid();
}
void TStrColGrid::setFixedLayout(CellLayout value)
{
    fixedLayout_ = value;
    invalidateGrid();
}
void TStrColGrid::setFocusDraw(bool value)
{
    focusDraw_ = value;
    invalidateGrid();
}
void TStrColGrid::setFocusCellColor(const QColor &value)
{
    focusCellColor_ = value;
    invalidateGrid();
}
void TStrColGrid::setFocusCellFontColor(const QColor &value)
{
    focusCellFontColor_ = value;
    invalidateGrid();
}
void TStrColGrid::setFocusCellFontColorEnabled(bool value)
{
    focusCellFontColorEnabled_ = value;
    invalidateGrid();
}
void TStrColGrid::setImeMode(kolvat::InputMethodMode value)
{
    // No repaint is needed: the mode is applied to the editor the next time showEditor opens it.
    imeMode_ = value;
}
void TStrColGrid::setCellDivide(bool value)
{
    cellDivide_ = value;
    invalidateGrid();
}

void TStrColGrid::setOptions(GridOptions value)
{
    options_ = value;
    // An input method may start a cell's text on the grid itself.
    setAttribute(Qt::WA_InputMethodEnabled, options_.testFlag(kolvat::goEditing));
    // The editor closes, committing its text, only when the current cell's options in force no
    // longer include goEditing. A cell parameter with its own options can keep it open.
    if (editorOpen_ && !OptionsInForce().testFlag(kolvat::goEditing))
        hideEditor(true);
    invalidateGrid();
}

void TStrColGrid::invalidateGrid()
{
    // Every change repaints the whole viewport; only setCells limits the repaint to one cell.
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Cell parameters

TSCGCellParam *TStrColGrid::CellParam(int col, int row, bool create)
{
    if (TSCGCellParam *found = cellParams_->Find(col, row))
        return found;
    if (!create)
        return nullptr;
    // A new parameter copies the grid's current font colour and the fixed or normal cell colour,
    // with both enabled. Later changes to the grid colours therefore no longer reach this cell.
    TSCGCellParam *param = cellParams_->Add();
    param->setCaption(QString());
    param->setFontColor(fontColor_);
    param->setCellColorEnabled(true);
    param->setFontColorEnabled(true);
    // Negative positions are stored as 0. The Set* methods below check the position first, so only
    // direct callers of CellParam can pass one.
    param->setCol(std::max(0, col));
    param->setRow(std::max(0, row));
    param->setCellColor(isFixed(col, row) ? fixedColor_ : color_);
    return param;
}

bool TStrColGrid::checkCellPosition(int col, int row)
{
    // Valid cells are 0 .. ColCount - 1 and 0 .. RowCount - 1. A position one
    // past the end is refused too: a parameter there would never be drawn and
    // the caller would never learn that its style went nowhere.
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
        error_ = RangeErrorText;
        return false;
    }
    return true;
}

bool TStrColGrid::SetCellAlignment(int col, int row, CellAlignment value)
{
    // The error is cleared first, so error_ afterwards always describes this call. A refused
    // position returns false and creates no parameter.
    clearError();
    if (!checkCellPosition(col, row))
        return false;
    CellParam(col, row, true)->setAlignment(value);
    return true;
}

bool TStrColGrid::SetCellFontColor(int col, int row, const QColor &value)
{
    clearError();
    if (!checkCellPosition(col, row))
        return false;
    TSCGCellParam *param = CellParam(col, row, true);
    param->setFontColor(value);
    param->setFontColorEnabled(true);
    return true;
}

bool TStrColGrid::SetCellFontWidth(int col, int row, int value)
{
    clearError();
    if (!checkCellPosition(col, row))
        return false;
    TSCGCellParam *param = CellParam(col, row, true);
    // The value is checked by the parameter, and its error text is copied to error_. The parameter
    // has already been created or found at this point.
    if (!param->setFontWidth(value)) {
        error_ = param->errorString();
        return false;
    }
    return true;
}

bool TStrColGrid::SetCellColor(int col, int row, const QColor &value)
{
    clearError();
    if (!checkCellPosition(col, row))
        return false;
    TSCGCellParam *param = CellParam(col, row, true);
    param->setCellColor(value);
    param->setCellColorEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry and scrolling

int TStrColGrid::fixedWidth() const
{
    // Each fixed column counts its width plus one grid line, so the first scrollable column starts
    // right after the last fixed column's line.
    int width = 0;
    for (int c = 0; c < fixedCols_; ++c)
        width += colWidths_[c] + gridLineWidth_;
    return width;
}

int TStrColGrid::fixedHeight() const
{
    int height = 0;
    for (int r = 0; r < fixedRows_; ++r)
        height += rowHeights_[r] + gridLineWidth_;
    return height;
}

int TStrColGrid::maxTopRow() const
{
    // Uses the viewport's current height, which is smaller than maximumViewportSize while a
    // horizontal bar is shown.
    return maxTopRowFor(viewport()->height());
}

int TStrColGrid::maxLeftCol() const
{
    return maxLeftColFor(viewport()->width());
}

int TStrColGrid::maxTopRowFor(int viewHeight) const
{
    // The first row that lets the last row be seen whole.
    int room = viewHeight - fixedHeight();
    int top = rowCount_;
    while (top > fixedRows_ && room - (rowHeights_[top - 1] + gridLineWidth_) >= -gridLineWidth_) {
        room -= rowHeights_[top - 1] + gridLineWidth_;
        --top;
    }
    // When not even the last row fits, top stays at rowCount_, and the clamp turns it into the
    // last row.
    return std::clamp(top, fixedRows_, rowCount_ - 1);
}

int TStrColGrid::maxLeftColFor(int viewWidth) const
{
    // The same walk as maxTopRowFor, over column widths.
    int room = viewWidth - fixedWidth();
    int left = colCount_;
    while (left > fixedCols_ && room - (colWidths_[left - 1] + gridLineWidth_) >= -gridLineWidth_) {
        room -= colWidths_[left - 1] + gridLineWidth_;
        --left;
    }
    return std::clamp(left, fixedCols_, colCount_ - 1);
}

// Fixed columns are placed from x = 0. Scrollable columns left of leftCol_ are hidden and give -1.
// The rest follow fixedWidth. The result can lie beyond the viewport, and callers test for that.
int TStrColGrid::colX(int col) const
{
    if (col < 0 || col >= colCount_)
        return -1;
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c)
            x += colWidths_[c] + gridLineWidth_;
        return x;
    }
    if (col < leftCol_)
        return -1;
    x = fixedWidth();
    for (int c = leftCol_; c < col; ++c)
        x += colWidths_[c] + gridLineWidth_;
    return x;
}

int TStrColGrid::rowY(int row) const
{
    if (row < 0 || row >= rowCount_)
        return -1;
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += rowHeights_[r] + gridLineWidth_;
        return y;
    }
    if (row < topRow_)
        return -1;
    y = fixedHeight();
    for (int r = topRow_; r < row; ++r)
        y += rowHeights_[r] + gridLineWidth_;
    return y;
}

// A hidden cell, or one starting outside the viewport, gives an empty rect. A visible rect is not
// clipped, so it can reach past the right or bottom edge.
QRect TStrColGrid::CellRect(int col, int row) const
{
    const int x = colX(col);
    const int y = rowY(row);
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, colWidths_[col], rowHeights_[row]);
}

bool TStrColGrid::MouseToCell(const QPoint &pos, int &col, int &row) const
{
    col = row = -1;
    if (pos.x() < 0 || pos.y() < 0)
        return false;
    // The grid line after each cell counts as part of that cell. For example, with widths of 64
    // and a line of 1, x = 64 gives edge 65 and so column 0; a point past the last cell gives -1.
    const auto find = [](int p, int fixedCount, int first, int count, const QVector<int> &sizes, int line) {
        int edge = 0;
        for (int i = 0; i < fixedCount; ++i) {
            edge += sizes[i] + line;
            if (p < edge)
                return i;
        }
        for (int i = first; i < count; ++i) {
            edge += sizes[i] + line;
            if (p < edge)
                return i;
        }
        return -1;
    };
    col = find(pos.x(), fixedCols_, leftCol_, colCount_, colWidths_, gridLineWidth_);
    row = find(pos.y(), fixedRows_, topRow_, rowCount_, rowHeights_, gridLineWidth_);
    return col >= 0 && row >= 0;
}

void TStrColGrid::updateScrollBars()
{
    // Setting a range can show or hide a bar under ScrollBarAsNeeded, which resizes the viewport
    // and calls resizeEvent, and that calls this again. The flag cuts that loop short.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;
    // When everything fits in the viewport as it would be without scroll
    // bars, no scroll bar is needed; otherwise bars once shown would keep
    // themselves in place by taking the room the cells need.
    const QSize room = maximumViewportSize();
    const bool fitsWhole = maxTopRowFor(room.height()) == fixedRows_ && maxLeftColFor(room.width()) == fixedCols_;
    QScrollBar *v = verticalScrollBar();
    // The vertical bar's values are row numbers, from the first scrollable row to the top row that
    // still shows the last row whole.
    v->setRange(fixedRows_, fitsWhole ? fixedRows_ : std::max(fixedRows_, maxTopRow()));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(fixedCols_, fitsWhole ? fixedCols_ : std::max(fixedCols_, maxLeftCol()));
    // A page step of one screen of whole cells, never 0, matching PageUp and PageDown.
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    updatingScrollBars_ = false;
    // The ranges may have clamped the positions.
    topRow_ = v->value();
    leftCol_ = h->value();
    if (editorOpen_)
        placeEditor();
}

// The pixel deltas are ignored: the new TopRow and LeftCol are read straight from the bar values,
// and the whole grid is repainted.
void TStrColGrid::scrollContentsBy(int, int)
{
    // The grid scrolls by whole cells: the scroll bars hold TopRow and LeftCol.
    topRow_ = std::clamp(verticalScrollBar()->value(), fixedRows_, rowCount_ - 1);
    leftCol_ = std::clamp(horizontalScrollBar()->value(), fixedCols_, colCount_ - 1);
    if (editorOpen_)
        placeEditor();
    invalidateGrid();
}

void TStrColGrid::clampInView(int col, int row)
{
    // A row above the view becomes the top row. For a row below, the top row moves down one row at
    // a time until rows top..row fit the room, or top reaches the row itself.
    if (row >= fixedRows_) {
        if (row < topRow_) {
            setTopRow(row);
        } else {
            // Scroll down until the row is whole in view (or is the top row).
            int top = topRow_;
            const int room = viewport()->height() - fixedHeight();
            auto bottomOf = [&](int t) {
                int y = 0;
                for (int r = t; r <= row; ++r)
                    y += rowHeights_[r] + gridLineWidth_;
                return y - gridLineWidth_;
            };
            while (top < row && bottomOf(top) > room)
                ++top;
            if (top != topRow_)
                setTopRow(top);
        }
    }
    // Fixed rows and columns are never scrolled to; they are always in view.
    if (col >= fixedCols_) {
        if (col < leftCol_) {
            setLeftCol(col);
        } else {
            int left = leftCol_;
            const int room = viewport()->width() - fixedWidth();
            auto rightOf = [&](int l) {
                int x = 0;
                for (int c = l; c <= col; ++c)
                    x += colWidths_[c] + gridLineWidth_;
                return x - gridLineWidth_;
            };
            while (left < col && rightOf(left) > room)
                ++left;
            if (left != leftCol_)
                setLeftCol(left);
        }
    }
}

QSize TStrColGrid::sizeHint() const
{
    // The natural size holds every cell plus the frame, but it is capped at 800 × 600 so a large
    // grid does not ask for a huge window.
    int width = 2 * frameWidth();
    for (int c = 0; c < colCount_; ++c)
        width += colWidths_[c] + gridLineWidth_;
    int height = 2 * frameWidth();
    for (int r = 0; r < rowCount_; ++r)
        height += rowHeights_[r] + gridLineWidth_;
    return QSize(std::min(width, 800), std::min(height, 600));
}

QSize TStrColGrid::minimumSizeHint() const
{
    return QSize(40, 30);
}

void TStrColGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many cells fit, and so the scroll ranges and the editor's place.
    updateScrollBars();
}

// ---------------------------------------------------------------------------
// Editor

bool TStrColGrid::EditorMode() const
{
    return editorOpen_;
}

void TStrColGrid::setEditorMode(bool value)
{
    if (value)
        showEditor();
    else
        hideEditor(true);
}

QLineEdit *TStrColGrid::InplaceEditor() const
{
    return editor_;
}

bool TStrColGrid::canEditCurrent() const
{
    // Fixed cells are never editable, even when goEditing is in force.
    return OptionsInForce().testFlag(kolvat::goEditing) && !isFixed(col_, row_) && col_ < colCount_ && row_ < rowCount_;
}

void TStrColGrid::showEditor(const QString *initialText)
{
    if (!canEditCurrent())
        return;
    if (!editor_) {
        // The editor is created on first use and then reused. textEdited fires only on user edits,
        // so the setText calls made here and in editorTextChanged do not re-enter
        // editorTextChanged.
        editor_ = new kolvat::StrColGridEditor(this);
        connect(editor_, &QLineEdit::textEdited, this, &TStrColGrid::editorTextChanged);
    }
    // An editor still open on another cell is committed there before it is moved.
    if (editorOpen_ && (editCol_ != col_ || editRow_ != row_))
        hideEditor(true);
    // Calling again on the same open cell keeps what has been typed and the original text.
    const bool wasOpen = editorOpen_;
    editCol_ = col_;
    editRow_ = row_;

    // The editor takes the font and input method mode of the cell.
    const TSCGCellParam *param = cellParams_->Find(col_, row_);
    QFont font = this->font();
    if (param && !param->FontName().isEmpty())
        if (const TSCGCellFont *named = fonts_->Find(param->FontName()))
            font = named->Font();
    editor_->setFont(font);
    // The cell parameter's own input method mode, when enabled, wins over the grid's imeMode_.
    applyInputMethodMode(editor_, param && param->ImeModeEnabled() ? param->ImeMode() : imeMode_);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, param && param->CellColorEnabled() ? param->CellColor() : color_);
    pal.setColor(QPalette::Text, param && param->FontColorEnabled() ? param->FontColor() : fontColor_);
    editor_->setPalette(pal);
    editor_->setAlignment(horizontalFlag(param ? param->Alignment() : alignment_) | Qt::AlignVCenter);

    // The text before editing is kept so that Escape, through hideEditor(false), can restore it.
    if (!wasOpen)
        editOriginal_ = Cells(col_, row_);
    editorOpen_ = true;
    // Typed start: the editor holds only the typed text, with the caret at its end and nothing
    // selected. Otherwise the cell text is shown fully selected, so the first key replaces it.
    if (initialText) {
        editor_->setText(*initialText);
        editor_->end(false);
    } else if (!wasOpen) {
        editor_->setText(Cells(col_, row_));
        editor_->selectAll();
    }
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // setText does not emit textEdited, so the starting text is passed on by hand. It is then
    // checked by OnCheckEditText and copied into the cell like any typed text.
    if (initialText)
        editorTextChanged(*initialText);
}

// Input method text. A grid whose owner watches its keys (OnKeyDown or
// OnKeyPress) gets what an input method commits as typed keys: each character
// goes through the same handlers as a keystroke, full-width forms as their
// half-width characters, so a numeric cell takes "１２３" from a Japanese input
// method's full-width mode as 123 and its owner refuses what it refuses from
// the keyboard. The cells of other grids take the committed text as it is.
// The pre-edit is shown in the cell editor and is no part of the cell text.
bool TStrColGrid::typesCommitAsKeys() const
{
    // True when either key handler is set; inputMethodEvent then turns pure commits into typed
    // keys.
    return bool(OnKeyDown) || bool(OnKeyPress);
}

void TStrColGrid::typeCommittedText(const QString &text)
{
    QPointer<TStrColGrid> guard(this);
    // A guard check before each character: a key handler may destroy the grid partway through the
    // string.
    for (const QChar c : kolvat::NValEditText::toHalfWidth(text)) {
        if (!guard)
            return;
        // Control characters in the commit are dropped rather than typed.
        if (c < QChar(u' '))
            continue;
        // The key code is the uppercase form, which matches Qt's letter key codes, while the event
        // text keeps the character as committed. Once the first printable character opens the
        // editor, later characters go to the editor.
        QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        if (editorOpen_ && editor_)
            QCoreApplication::sendEvent(editor_, &key);
        else
            handleKeyDown(&key, false);
    }
}

void TStrColGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Composition typed on the grid opens the editor on the current cell, as a
    // typed character does, and goes on there.
    if (editorOpen_ || !canEditCurrent() || (event->commitString().isEmpty() && event->preeditString().isEmpty())) {
        // The event is ignored, and not taken here, when the editor is already open, the cell
        // cannot be edited, or the event carries no text at all.
        event->ignore();
        return;
    }
    event->accept();
    // A commit with no pre-edit, on a grid whose owner watches keys, is typed key by key.
    // Composition opens an empty editor and hands the same event to it, so the pre-edit shows
    // there.
    if (typesCommitAsKeys() && event->preeditString().isEmpty()) {
        typeCommittedText(event->commitString());
        return;
    }
    const QString empty;
    showEditor(&empty);
    if (editorOpen_ && editor_)
        QCoreApplication::sendEvent(editor_, event);
}

QVariant TStrColGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method's candidate window opens at the current cell.
    if (query == Qt::ImCursorRectangle) {
        // The cell rect is in viewport coordinates; the query is answered for the grid widget, so
        // it is mapped into the grid's coordinates.
        const QRect cell = CellRect(col_, row_);
        if (!cell.isEmpty())
            return QRect(viewport()->mapTo(this, cell.topLeft()), cell.size());
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void TStrColGrid::hideEditor(bool commit)
{
    if (!editorOpen_ || !editor_)
        return;
    // The flag is cleared before anything else, so the focus change and setCells below see a
    // closed editor and do not re-enter.
    editorOpen_ = false;
    const int col = editCol_;
    const int row = editRow_;
    // Cancelling must restore editOriginal_ explicitly, because editorTextChanged already copied
    // every keystroke into the cell. For example, with "12" edited to "125", Escape finds "125" in
    // the cell and writes back "12".
    const QString text = commit ? editor_->text() : editOriginal_;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    // Focus goes back to the grid only if the editor had it, so closing the editor from code does
    // not take focus from another widget.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    // On commit the cell usually already matches the editor, since it followed the typing, so
    // OnSetEditText here mostly reports a cancel.
    if (Cells(col, row) != text) {
        setCells(col, row, text);
        if (OnSetEditText)
            OnSetEditText(col, row, text);
    }
    invalidateGrid();
}

void TStrColGrid::placeEditor()
{
    if (!editor_ || !editorOpen_)
        return;
    const QRect rect = CellRect(editCol_, editRow_);
    // The cell is out of view, so the editor is moved far off-screen rather than closed; it keeps
    // its text and focus until the cell returns.
    if (rect.isEmpty())
        editor_->setGeometry(-10000, -10000, 10, 10); // scrolled out of view; stays open
    else
        editor_->setGeometry(rect);
}

void TStrColGrid::editorTextChanged(const QString &text)
{
    if (!editorOpen_)
        return;
    // OnCheckEditText sees the whole new text and may refuse it; without a handler every edit is
    // taken.
    if (OnCheckEditText && !OnCheckEditText(editCol_, editRow_, text)) {
        // Refused: the editor goes back to the cell's text, the caret to
        // where it was before the refused input.
        const QString kept = cells_[cellIndex(editCol_, editRow_)];
        // The caret goes back by the number of characters the refused edit added, clamped to the
        // kept text. For example, with "12" kept, typing "a" after "1" gives "1a2" with the caret
        // at 2, and 2 - (3 - 2) puts it back at 1.
        const int caret =
            int(qBound<qsizetype>(0, editor_->cursorPosition() - (text.size() - kept.size()), kept.size()));
        editor_->setText(kept);
        editor_->setCursorPosition(caret);
        if (OnEditTextRefused)
            OnEditTextRefused(editCol_, editRow_, text);
        return;
    }
    // The cell follows the editor as it is typed in.
    cells_[cellIndex(editCol_, editRow_)] = text;
    if (OnSetEditText)
        OnSetEditText(editCol_, editRow_, text);
}

// ---------------------------------------------------------------------------
// Keys

void TStrColGrid::keyPressEvent(QKeyEvent *event)
{
    if (handleKeyDown(event, false))
        event->accept();
    else
        event->ignore();
}

bool TStrColGrid::handleKeyDown(QKeyEvent *event, bool)
{
    QPointer<TStrColGrid> guard(this);
    // OnKeyDown may replace the key, or set it to 0 to swallow the keystroke completely.
    const int originalKey = event->key();
    int key = originalKey;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (OnKeyDown) {
        OnKeyDown(key, mods);
        if (!guard)
            return true;
        if (key == 0)
            return true;
    }
    // The handler may have closed (or opened) the editor: the rest of the key
    // goes where it would go now.
    const bool editing = editorOpen_;
    if (handleNavigationKey(key, mods, editing))
        return true;
    if (!guard)
        return true;

    // A key the handler replaced has no text, so it can only navigate or toggle. Enter with no
    // text is given "\r" so handleKeyPress can act on it.
    QString text = key == originalKey ? event->text() : QString();
    if (text.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter))
        text = QStringLiteral("\r");
    // Ctrl and Alt combinations never type into a cell; returning false lets the key go elsewhere.
    if (text.isEmpty() || mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier))
        return false;
    return handleKeyPress(text.at(0), editing);
}

bool TStrColGrid::handleNavigationKey(int key, Qt::KeyboardModifiers mods, bool editing)
{
    const GridOptions options = OptionsInForce();
    // Shift extends the selection only where goRangeSelect is in force on the current cell.
    const bool extend = mods.testFlag(Qt::ShiftModifier) && options.testFlag(kolvat::goRangeSelect);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    int col = col_;
    int row = row_;
    const int firstCol = fixedCols_;
    const int firstRow = fixedRows_;
    const int lastCol = colCount_ - 1;
    const int lastRow = rowCount_ - 1;

    switch (key) {
    case Qt::Key_Escape:
        // Escape only cancels an open editor; otherwise it is passed on.
        if (!editing)
            return false;
        hideEditor(false);
        return true;
    case Qt::Key_F2:
        if (editing)
            return false;
        showEditor();
        // The result is whether an editor opened, so an F2 on a cell that cannot be edited is
        // passed on.
        return editorOpen_;
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(lastRow, row + 1); break;
    // Paging moves by one screen of whole rows, at least one row, and stops at the first or last
    // scrollable row.
    case Qt::Key_PageUp: row = std::max(firstRow, row - std::max(1, VisibleRowCount())); break;
    case Qt::Key_PageDown: row = std::min(lastRow, row + std::max(1, VisibleRowCount())); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With a selection in the editor, neither arrow counts as being at an end, so the editor
        // handles it.
        if (editing && editor_) {
            // Inside the text the arrows move the caret; at its ends they
            // leave the cell.
            const bool atStart = editor_->cursorPosition() == 0 && !editor_->hasSelectedText();
            const bool atEnd = editor_->cursorPosition() == editor_->text().size() && !editor_->hasSelectedText();
            if ((key == Qt::Key_Left && !atStart) || (key == Qt::Key_Right && !atEnd))
                return false;
        }
        col = key == Qt::Key_Left ? std::max(firstCol, col - 1) : std::min(lastCol, col + 1);
        break;
    case Qt::Key_Home:
        if (editing)
            return false;
        col = firstCol;
        if (ctrl)
            row = firstRow;
        break;
    case Qt::Key_End:
        if (editing)
            return false;
        col = lastCol;
        if (ctrl)
            row = lastRow;
        break;
    // Tab wraps across rows and always resets the anchor. For example, with 5 columns and 1 fixed,
    // Tab at (4,2) goes to (1,3), and Tab at the last cell goes back to (1, first row). Without
    // goTabs the key is passed on.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!options.testFlag(kolvat::goTabs))
            return false;
        if (key == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier)) {
            if (col > firstCol) {
                --col;
            } else {
                col = lastCol;
                row = row > firstRow ? row - 1 : lastRow;
            }
        } else if (col < lastCol) {
            ++col;
        } else {
            col = firstCol;
            row = row < lastRow ? row + 1 : firstRow;
        }
        focusCellInternal(col, row, true);
        return true;
    default: return false;
    }
    // The editor is committed before the move; moveCurrent would do it too, but only when the cell
    // actually changes.
    if (editing)
        hideEditor(true);
    focusCellInternal(col, row, !extend);
    return true;
}

bool TStrColGrid::handleKeyPress(QChar ch, bool editing)
{
    QPointer<TStrColGrid> guard(this);
    QChar key = ch;
    if (OnKeyPress) {
        // OnKeyPress may replace the character, or set it to null to swallow it.
        OnKeyPress(key);
        if (!guard)
            return true;
        if (key.isNull())
            return true;
    }
    const bool alwaysShow = OptionsInForce().testFlag(kolvat::goAlwaysShowEditor);
    if (key == QLatin1Char('\r')) {
        // With goAlwaysShowEditor, Enter is swallowed and neither opens nor closes the editor.
        if (alwaysShow)
            return true;
        if (editorOpen_)
            hideEditor(true);
        else
            showEditor();
        return true;
    }
    if (editing && editorOpen_) {
        // Returning false lets the editor type the character itself. A replaced character is
        // inserted by hand, and the new text is then checked and copied into the cell through
        // editorTextChanged.
        if (key != ch && editor_) {
            // The handler replaced the character: type the replacement.
            editor_->insert(QString(key));
            editorTextChanged(editor_->text());
            return true;
        }
        return false; // the editor types it
    }
    if (!editorOpen_ && canEditCurrent()) {
        // With the editor closed, Backspace opens it empty and a printable character opens it with
        // that character as its text.
        if (key == QLatin1Char('\b')) {
            const QString empty;
            showEditor(&empty);
            return true;
        }
        if (key.isPrint()) {
            const QString first(key);
            showEditor(&first);
            return true;
        }
    }
    return false;
}

bool TStrColGrid::focusNextPrevChild(bool next)
{
    // With goTabs in force, Tab is not used to move focus, so it reaches keyPressEvent and moves
    // between cells.
    if (OptionsInForce().testFlag(kolvat::goTabs))
        return false; // Tab moves between cells (keyPressEvent)
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TStrColGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus cell is only highlighted while the grid has focus, so gaining or losing focus must
    // repaint.
    invalidateGrid();
}

void TStrColGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    invalidateGrid();
}

void TStrColGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Cells without a named font use the widget font, so a font change repaints them.
    if (event->type() == QEvent::FontChange)
        invalidateGrid();
}

// ---------------------------------------------------------------------------
// Mouse

int TStrColGrid::sizingColAt(const QPoint &pos) const
{
    // Column sizing only works inside the band of fixed rows, and only within SizingMargin pixels
    // of a column's right edge. For example, an edge at x = 64 is hit from 61 to 67.
    if (!options_.testFlag(kolvat::goColSizing) || pos.y() >= fixedHeight())
        return -1;
    for (int c = 0; c < colCount_; ++c) {
        const int x = colX(c);
        if (x < 0)
            continue;
        const int line = x + colWidths_[c];
        if (std::abs(pos.x() - line) <= SizingMargin)
            return c;
        if (x > viewport()->width())
            break;
    }
    return -1;
}

int TStrColGrid::sizingRowAt(const QPoint &pos) const
{
    // The same search for row edges, inside the band of fixed columns.
    if (!options_.testFlag(kolvat::goRowSizing) || pos.x() >= fixedWidth())
        return -1;
    for (int r = 0; r < rowCount_; ++r) {
        const int y = rowY(r);
        if (y < 0)
            continue;
        const int line = y + rowHeights_[r];
        if (std::abs(pos.y() - line) <= SizingMargin)
            return r;
        if (y > viewport()->height())
            break;
    }
    return -1;
}

void TStrColGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Clicking into the grid takes focus unless the editor already holds it.
    if (!hasFocus() && !(editor_ && editor_->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    // A grip on a header line wins over selecting a cell; the drag then sizes from the width and
    // position at this press.
    if (const int c = sizingColAt(pos); c >= 0) {
        mouseState_ = MouseState::SizingCol;
        sizingIndex_ = c;
        sizingOrigin_ = pos.x();
        sizingStartSize_ = colWidths_[c];
        return;
    }
    if (const int r = sizingRowAt(pos); r >= 0) {
        mouseState_ = MouseState::SizingRow;
        sizingIndex_ = r;
        sizingOrigin_ = pos.y();
        sizingStartSize_ = rowHeights_[r];
        return;
    }
    int col, row;
    // A click on a fixed cell, or outside every cell, moves nothing.
    if (!MouseToCell(pos, col, row) || isFixed(col, row))
        return;
    // Focus comes back from the editor before the move, so the editor's focus-out is handled
    // before moveCurrent commits it.
    if (editorOpen_ && editor_ && editor_->hasFocus())
        setFocus(Qt::MouseFocusReason);
    const bool extend =
        event->modifiers().testFlag(Qt::ShiftModifier) && OptionsInForce().testFlag(kolvat::goRangeSelect);
    QPointer<TStrColGrid> guard(this);
    // moveCurrent rather than focusCellInternal: for a mouse move, OnClick fires on release
    // instead.
    moveCurrent(col, row, !extend, true);
    if (!guard)
        return;
    // Set even when OnSelectCell refused the move, so the release still fires OnClick.
    mouseState_ = MouseState::Selecting;
    showEditorIfAlwaysShown();
}

void TStrColGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    switch (mouseState_) {
    case MouseState::SizingCol:
        // The new size is the size at the press plus the distance dragged; setColWidths repaints
        // on each move.
        setColWidths(sizingIndex_, std::max(MinimumSectionSize, sizingStartSize_ + pos.x() - sizingOrigin_));
        return;
    case MouseState::SizingRow:
        setRowHeights(sizingIndex_, std::max(MinimumSectionSize, sizingStartSize_ + pos.y() - sizingOrigin_));
        return;
    case MouseState::Selecting:
        // Dragging only extends the selection, with the anchor left in place, where goRangeSelect
        // is in force.
        if (OptionsInForce().testFlag(kolvat::goRangeSelect)) {
            int col, row;
            if (MouseToCell(pos, col, row) && !isFixed(col, row) && (col != col_ || row != row_))
                moveCurrent(col, row, false, true);
        }
        return;
    case MouseState::None: break;
    }
    // With no button held, the cursor shows whether a press here would start sizing.
    if (sizingColAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (sizingRowAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}

void TStrColGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const MouseState state = mouseState_;
    mouseState_ = MouseState::None;
    // OnClick fires only after a press that began a selection, not after a sizing drag.
    if (state == MouseState::Selecting && OnClick)
        OnClick();
}

void TStrColGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QPointer<TStrColGrid> guard(this);
    int col, row;
    const QPoint pos = event->position().toPoint();
    // Sizing grips are not cells, so a double-click on a header line neither selects nor edits.
    const bool onCell = sizingColAt(pos) < 0 && sizingRowAt(pos) < 0 && MouseToCell(pos, col, row);
    if (onCell && (col != col_ || row != row_)) {
        // The press of the double-click did not select this cell (it landed
        // elsewhere first, or came alone): select it now.
        mousePressEvent(event);
    }
    // The editor opens only if the cell really became current; OnSelectCell may have refused it.
    if (guard && onCell && col == col_ && row == row_ && !editorOpen_)
        showEditor();
    if (guard && OnDblClick)
        OnDblClick();
}

bool TStrColGrid::viewportEvent(QEvent *event)
{
    // The cursor is kept while a drag is in progress, even when the mouse leaves the viewport.
    if (event->type() == QEvent::Leave && mouseState_ == MouseState::None)
        viewport()->unsetCursor();
    if (event->type() == QEvent::ToolTip) {
        // A cell whose text does not fit shows the whole text as its tip.
        const auto *help = static_cast<QHelpEvent *>(event);
        int col = -1, row = -1;
        if (MouseToCell(help->pos(), col, row)) {
            // Empty when the whole text is shown, so only a cell whose text is cut gets the text
            // as its tip.
            const QString whole = cutCellText(col, row);
            if (!whole.isEmpty()) {
                QToolTip::showText(help->globalPos(), whole, viewport(), CellRect(col, row));
                return true;
            }
        }
        // Without a tooltip of the grid's own, any shown tip is hidden and the event is consumed
        // here.
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool TStrColGrid::wrappedTextFits(const QFontMetrics &fm, const QRect &inner, int flags, const QString &text)
{
    // The bounding box is measured with near-unlimited height, so it gives the height the wrapped
    // text needs, not a clipped one.
    const QRect needed = fm.boundingRect(QRect(inner.topLeft(), QSize(inner.width(), 1 << 20)), flags, text);
    // One line always counts as shown, even where the row is a little
    // lower than the font; a second line that has no room does not.
    return needed.width() <= inner.width()
        && (needed.height() <= inner.height() || needed.height() < 2 * fm.lineSpacing());
}

// Uses the same tests as drawCellText, so it returns the text exactly when a cell is drawn cut,
// and an empty string otherwise.
QString TStrColGrid::cutCellText(int col, int row)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    const QRect rect = CellRect(col, row);
    if (rect.isEmpty())
        return {};
    const CellLook look = cellLook(col, row);
    const QFontMetrics fm(look.font);
    QString text = look.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool cut = false;
    if (!cellDivide_) {
        const int flags = int(horizontalFlag(look.alignment)) | Qt::AlignTop | Qt::TextWordWrap;
        // The rect is inset by 2 pixels on each side, the same inset drawCellText uses.
        cut = !wrappedTextFits(fm, rect.adjusted(2, 2, -2, -2), flags, text);
    } else {
        for (const QString &line : text.split(QLatin1Char('\n')))
            cut = cut || fm.horizontalAdvance(line) > rect.width() - 4;
    }
    return cut ? text : QString();
}

// ---------------------------------------------------------------------------
// Drawing

void TStrColGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // Filling with color_ first also colours the area below and to the right of the last cell.
    painter.fillRect(area, color_);

    const bool focused = hasFocus() && focusDraw_;
    const GridRect selection = Selection();
    // A single-cell selection gets no tint; the focus colour alone marks the current cell.
    const bool multiSelection = selection.left != selection.right || selection.top != selection.bottom;

    auto paintRow = [&](int row) {
        const int y = rowY(row);
        if (y < 0 || y >= area.height())
            return false;
        auto paintCol = [&](int col) {
            const int x = colX(col);
            if (x < 0 || x >= area.width())
                return false;
            const QRect rect(x, y, colWidths_[col], rowHeights_[row]);
            const bool fixed = isFixed(col, row);
            const bool focusCell = focused && !fixed && col == col_ && row == row_;
            // The focus cell is left out of the tint because it is painted with its own colour
            // later.
            const bool selected = multiSelection && !fixed && selection.contains(col, row) && !focusCell;
            if (BeforeDraw)
                BeforeDraw(painter, col, row, rect);
            drawCell(painter, col, row, rect, focusCell, selected);
            drawGridLines(painter, col, row, rect);
            return true;
        };
        // Fixed columns are painted in every row. Scrollable ones are painted from leftCol_ until
        // one starts past the right edge.
        for (int c = 0; c < fixedCols_; ++c)
            paintCol(c);
        for (int c = leftCol_; c < colCount_; ++c)
            if (!paintCol(c))
                break;
        return true;
    };
    // Fixed rows first, then rows from topRow_ until one starts below the viewport.
    for (int r = 0; r < fixedRows_; ++r)
        paintRow(r);
    for (int r = topRow_; r < rowCount_; ++r)
        if (!paintRow(r))
            break;
}

void TStrColGrid::drawGridLines(QPainter &painter, int col, int row, const QRect &rect)
{
    if (gridLineWidth_ <= 0)
        return;
    const bool fixed = isFixed(col, row);
    // Fixed cells follow goFixedVertLine and goFixedHorzLine, the others goVertLine and
    // goHorzLine.
    const bool vert = options_.testFlag(fixed ? kolvat::goFixedVertLine : kolvat::goVertLine);
    const bool horz = options_.testFlag(fixed ? kolvat::goFixedHorzLine : kolvat::goHorzLine);
    const QColor lineColor = fixed ? FixedLineColor : NormalLineColor;
    // Lines are drawn in the gap right of and below the cell. The vertical line is one line width
    // longer so the crossing with the next horizontal line is filled.
    if (vert)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), gridLineWidth_, rect.height() + gridLineWidth_),
                         lineColor);
    if (horz)
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + gridLineWidth_, gridLineWidth_),
                         lineColor);
    if (fixed && (vert || horz) && rect.width() > 2 && rect.height() > 2) {
        // Raised edge of the fixed cells.
        const TSCGCellParam *param = cellParams_->Find(col, row);
        const QColor face = param && param->CellColorEnabled() ? param->CellColor() : fixedColor_;
        // The raised edge lies inside the cell, light on the top and left, dark on the bottom and
        // right, and is shaded from the cell's own face colour.
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), face.lighter(140));
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), face.lighter(140));
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), face.darker(130));
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), face.darker(130));
    }
}

TStrColGrid::CellLook TStrColGrid::cellLook(int col, int row)
{
    const bool fixed = isFixed(col, row);
    CellLook look;
    look.param = cellParams_->Find(col, row);
    TSCGCellParam *param = look.param;
    look.options = param && param->OptionsEnabled() ? param->Options() : options_;

    // The text: the cell text combined with the parameter's caption.
    const QString cellText = cells_[cellIndex(col, row)];
    if (param) {
        const QString caption = param->Caption();
        // The caption and the cell text are combined by CaptionType. For example, with caption
        // "Qty" and text "5", ctTop gives "Qty\r5", which cell division shows as two bands.
        // ctCaption and ctCellText fall back to the other when theirs is empty.
        switch (param->CaptionType()) {
        case ctCaption: look.text = caption.isEmpty() ? cellText : caption; break;
        case ctCellText: look.text = cellText.isEmpty() ? caption : cellText; break;
        case ctHeader: look.text = caption + cellText; break;
        case ctFooter: look.text = cellText + caption; break;
        case ctTop: look.text = caption + QLatin1Char('\r') + cellText; break;
        case ctBottom: look.text = cellText + QLatin1Char('\r') + caption; break;
        }
        look.alignment = param->Alignment();
        look.layout = param->Layout();
    } else {
        look.text = cellText;
        look.alignment = fixed ? fixedAlignment_ : alignment_;
        look.layout = fixed ? fixedLayout_ : layout_;
    }
    // The parameter's OnOutCellText wins; when it is set, the grid's handler is not called for
    // this cell.
    if (param && param->OnOutCellText)
        param->OnOutCellText(*param, col, row, look.text);
    else if (OnOutCellText)
        OnOutCellText(col, row, look.text);

    // A brush wins over a cell colour, and either wins over the grid's fixed or normal colour.
    if (param && param->BrushEnabled())
        look.background = param->Brush();
    else if (param && param->CellColorEnabled())
        look.background = QBrush(param->CellColor());
    else
        look.background = QBrush(fixed ? fixedColor_ : color_);
    look.fontColor = param && param->FontColorEnabled() ? param->FontColor() : fontColor_;
    look.font = font();
    if (param && !param->FontName().isEmpty())
        if (const TSCGCellFont *named = fonts_->Find(param->FontName()))
            look.font = named->Font();
    look.fontWidth = param ? param->FontWidth() : 1;
    return look;
}

void TStrColGrid::drawCell(QPainter &painter, int col, int row, const QRect &rect, bool focusCell, bool selected)
{
    // The look is worked out again for every cell on every paint, so the OnOutCellText handlers
    // run each time a cell is drawn.
    const CellLook look = cellLook(col, row);
    TSCGCellParam *param = look.param;
    painter.save();
    // Clipping keeps text and custom drawing inside the cell, off the grid lines and its
    // neighbours.
    painter.setClipRect(rect);
    painter.fillRect(rect, look.background);
    QColor textColor = look.fontColor;
    if (selected) {
        // A block of cells is shown by tinting it, so the cell colours stay
        // readable underneath.
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlpha(110);
        painter.fillRect(rect, tint);
    }
    drawCellText(painter, col, row, rect, look, textColor);
    // The grid's OnDrawCell runs first, then the parameter's, both after the text and before the
    // focus fill.
    if (OnDrawCell)
        OnDrawCell(painter, col, row, rect);
    if (param && param->OnDrawCell)
        param->OnDrawCell(*param, painter, col, row, rect);
    if (focusCell) {
        // The focus fill covers everything drawn so far, custom drawing included, and the text is
        // drawn again on top in the focus font colour.
        painter.fillRect(rect, focusCellColor_);
        drawCellText(painter, col, row, rect, look, focusCellFontColorEnabled_ ? focusCellFontColor_ : look.fontColor);
    }
    painter.restore();
}

void TStrColGrid::drawCellText(QPainter &painter, int col, int row, const QRect &rect, const CellLook &look,
                               const QColor &textColor)
{
    painter.setFont(look.font);
    painter.setPen(textColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics fm(look.font);

    if (!cellDivide_) {
        // Whole text word-wrapped inside the cell, inset by 2 pixels.
        QString text = look.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QRect inner = rect.adjusted(2, 2, -2, -2);
        const int flags = int(horizontalFlag(look.alignment)) | Qt::AlignTop | Qt::TextWordWrap;
        // The ellipsis goes at the lower right, and the text area is narrowed by its width before
        // the text is drawn.
        if (!wrappedTextFits(fm, inner, flags, text)) {
            // Cut: an ellipsis in the lower right corner says so; the
            // tooltip shows the whole text.
            const QString mark = QString(QChar(0x2026));
            const int markWidth = fm.horizontalAdvance(mark);
            painter.drawText(QPoint(inner.right() - markWidth + 1, inner.bottom() - fm.descent()), mark);
            inner.setRight(inner.right() - markWidth);
        }
        // Each extra stroke draws the same text one pixel further right, which thickens the
        // letters.
        for (int stroke = 0; stroke < look.fontWidth; ++stroke)
            painter.drawText(inner.translated(stroke, 0), flags, text);
        return;
    }

    // One band per CR-separated line; the last band takes the remainder.
    QStringList lines = look.text.split(QLatin1Char('\r'));
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('\n')))
            lines[i].remove(0, 1);
    const int count = int(lines.size());
    // Bands share the height by integer division, and the last band takes the rest. For example,
    // 40 pixels over 3 lines gives 13, 13 and 14.
    const int band = rect.height() / count;
    const GridOptions options = look.options;
    for (int i = 0; i < count; ++i) {
        const int top = rect.top() + i * band;
        const int height = i == count - 1 ? rect.height() - i * band : band;
        const int bottom = top + height; // exclusive
        CellAlignment alignment = look.alignment;
        CellLayout layout = look.layout;
        // The separator follows goHorzLine in the options in force. A per-line hook may change it,
        // along with the line's alignment and layout; the parameter's hook wins over the grid's.
        bool separator = options.testFlag(kolvat::goHorzLine);
        if (look.param && look.param->OnDrawTextOneLine)
            look.param->OnDrawTextOneLine(*look.param, col, row, i, lines[i], alignment, layout, separator);
        else if (OnDrawTextOneLine)
            OnDrawTextOneLine(col, row, i, lines[i], alignment, layout, separator);

        // A line wider than the cell is shortened with an ellipsis on the
        // side it would be cut on (the left of a right-aligned number), so a
        // cut value never passes for a whole one.
        QString line = lines[i];
        const int room = rect.width() - 4;
        if (fm.horizontalAdvance(line) > room)
            line = fm.elidedText(line, alignment == CellAlignment::Right ? Qt::ElideLeft : Qt::ElideRight, room);
        const int textWidth = fm.horizontalAdvance(line);
        const int textHeight = fm.height();
        int x = rect.left() + 2;
        if (alignment == CellAlignment::Right)
            x = rect.left() + rect.width() - textWidth - 2;
        else if (alignment == CellAlignment::Center)
            x = rect.left() + (rect.width() - textWidth) / 2;
        int y = top + 2;
        // Top layout starts 2 pixels into the band, Center centres the font height (one pixel
        // lower), and Bottom ends 1 pixel above the band's end.
        if (layout == CellLayout::Center)
            y = top + (height - textHeight) / 2 + 1;
        else if (layout == CellLayout::Bottom)
            y = bottom - textHeight - 1;
        for (int stroke = 0; stroke < look.fontWidth; ++stroke)
            painter.drawText(QPoint(x + stroke, y + fm.ascent()), line);
        // The separator is drawn on the band's last pixel row and only between bands, never below
        // the last; it uses the same colour as the cell's grid lines.
        if (separator && i < count - 1) {
            const QColor lineColor = isFixed(col, row) ? FixedLineColor : NormalLineColor;
            painter.fillRect(QRect(rect.left(), bottom - 1, rect.width(), 1), lineColor);
        }
    }
}
