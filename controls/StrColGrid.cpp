#include "controls/StrColGrid.h"

#include "controls/ColorRef.h"
#include "controls/NValEditText.h"
#include "controls/StrColGridEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

using kolvat::CellAlignment;
using kolvat::CellLayout;
using kolvat::GridOptions;
using kolvat::GridRect;

namespace {

const QString RangeErrorText = QStringLiteral("ｾﾙ位置がｸﾞﾘｯﾄﾞの範囲を超えました。");

// Grid lines between fixed cells are dark, between normal cells light, as
// on the classic grid; the fixed cells also get a raised edge.
const QColor FixedLineColor(0, 0, 0);
const QColor NormalLineColor(192, 192, 192);

// Pixels the sizing zone reaches either side of a grid line.
constexpr int SizingMargin = 3;
constexpr int MinimumSectionSize = 1;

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
    TSCGCellParam *param = nullptr;
    GridOptions options;
    QString text;
    CellAlignment alignment = CellAlignment::Left;
    CellLayout layout = CellLayout::Top;
    QBrush background;
    QColor fontColor;
    QFont font;
    int fontWidth = 1;
};

TStrColGrid::TStrColGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_cellParams(std::make_unique<TSCGCellParams>(this))
    , m_fonts(std::make_unique<TSCGCellFonts>(this))
{
    const QPalette pal = palette();
    m_color = pal.color(QPalette::Base);
    m_fixedColor = pal.color(QPalette::Button);
    m_fontColor = pal.color(QPalette::Text);
    m_focusCellColor = pal.color(QPalette::Highlight);
    m_focusCellFontColor = pal.color(QPalette::HighlightedText);

    m_colWidths.fill(m_defaultColWidth, m_colCount);
    m_rowHeights.fill(m_defaultRowHeight, m_rowCount);
    m_cells.resize(m_colCount * m_rowCount);

    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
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
    value = std::max(1, value);
    if (value == m_colCount)
        return;
    if (m_editorOpen && m_editCol >= value)
        hideEditor(true);
    QVector<QString> cells(value * m_rowCount);
    const int keep = std::min(value, m_colCount);
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < keep; ++c)
            cells[r * value + c] = m_cells[cellIndex(c, r)];
    m_cells = std::move(cells);
    m_colWidths.resize(value);
    for (int c = m_colCount; c < value; ++c)
        m_colWidths[c] = m_defaultColWidth;
    m_colCount = value;
    if (m_fixedCols >= m_colCount)
        m_fixedCols = m_colCount - 1;
    m_col = std::clamp(m_col, m_fixedCols, m_colCount - 1);
    m_anchorCol = std::clamp(m_anchorCol, m_fixedCols, m_colCount - 1);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, m_colCount - 1);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setRowCount(int value)
{
    value = std::max(1, value);
    if (value == m_rowCount)
        return;
    if (m_editorOpen && m_editRow >= value)
        hideEditor(true);
    m_cells.resize(m_colCount * value);
    m_rowHeights.resize(value);
    for (int r = m_rowCount; r < value; ++r)
        m_rowHeights[r] = m_defaultRowHeight;
    m_rowCount = value;
    if (m_fixedRows >= m_rowCount)
        m_fixedRows = m_rowCount - 1;
    m_row = std::clamp(m_row, m_fixedRows, m_rowCount - 1);
    m_anchorRow = std::clamp(m_anchorRow, m_fixedRows, m_rowCount - 1);
    m_topRow = std::clamp(m_topRow, m_fixedRows, m_rowCount - 1);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setFixedCols(int value)
{
    value = std::clamp(value, 0, m_colCount - 1);
    if (value == m_fixedCols)
        return;
    if (m_editorOpen)
        hideEditor(true);
    m_fixedCols = value;
    m_col = std::max(m_col, m_fixedCols);
    m_anchorCol = std::max(m_anchorCol, m_fixedCols);
    m_leftCol = std::max(m_leftCol, m_fixedCols);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setFixedRows(int value)
{
    value = std::clamp(value, 0, m_rowCount - 1);
    if (value == m_fixedRows)
        return;
    if (m_editorOpen)
        hideEditor(true);
    m_fixedRows = value;
    m_row = std::max(m_row, m_fixedRows);
    m_anchorRow = std::max(m_anchorRow, m_fixedRows);
    m_topRow = std::max(m_topRow, m_fixedRows);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setDefaultColWidth(int value)
{
    m_defaultColWidth = std::max(0, value);
    m_colWidths.fill(m_defaultColWidth, m_colCount);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setDefaultRowHeight(int value)
{
    m_defaultRowHeight = std::max(0, value);
    m_rowHeights.fill(m_defaultRowHeight, m_rowCount);
    updateScrollBars();
    invalidateGrid();
}

int TStrColGrid::ColWidths(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[col] : -1;
}

void TStrColGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    m_colWidths[col] = std::max(0, width);
    updateScrollBars();
    invalidateGrid();
}

int TStrColGrid::RowHeights(int row) const
{
    return row >= 0 && row < m_rowCount ? m_rowHeights[row] : -1;
}

void TStrColGrid::setRowHeights(int row, int height)
{
    if (row < 0 || row >= m_rowCount)
        return;
    m_rowHeights[row] = std::max(0, height);
    updateScrollBars();
    invalidateGrid();
}

void TStrColGrid::setGridLineWidth(int value)
{
    m_gridLineWidth = std::max(0, value);
    updateScrollBars();
    invalidateGrid();
}

// ---------------------------------------------------------------------------
// Texts

QString TStrColGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount)
        return {};
    return m_cells[cellIndex(col, row)];
}

void TStrColGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount)
        return;
    QString &cell = m_cells[cellIndex(col, row)];
    if (cell == text)
        return;
    cell = text;
    if (m_editorOpen && m_editor && col == m_editCol && row == m_editRow && m_editor->text() != text)
        m_editor->setText(text);
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty())
        viewport()->update(rect.adjusted(0, 0, m_gridLineWidth, m_gridLineWidth));
}

// ---------------------------------------------------------------------------
// Current cell and selection

void TStrColGrid::setCol(int col)
{
    if (col != m_col)
        FocusCell(col, m_row);
}

void TStrColGrid::setRow(int row)
{
    if (row != m_row)
        FocusCell(m_col, row);
}

void TStrColGrid::FocusCell(int col, int row)
{
    focusCellInternal(col, row, true);
}

GridRect TStrColGrid::Selection() const
{
    GridRect rect;
    rect.left = std::min(m_col, m_anchorCol);
    rect.right = std::max(m_col, m_anchorCol);
    rect.top = std::min(m_row, m_anchorRow);
    rect.bottom = std::max(m_row, m_anchorRow);
    if (m_options.testFlag(kolvat::goRowSelect)) {
        rect.left = m_fixedCols;
        rect.right = m_colCount - 1;
    }
    return rect;
}

void TStrColGrid::setSelection(const GridRect &rect)
{
    const auto clampCol = [this](int c) { return std::clamp(c, m_fixedCols, m_colCount - 1); };
    const auto clampRow = [this](int r) { return std::clamp(r, m_fixedRows, m_rowCount - 1); };
    if (m_editorOpen)
        hideEditor(true);
    m_anchorCol = clampCol(rect.left);
    m_anchorRow = clampRow(rect.top);
    m_col = clampCol(rect.right);
    m_row = clampRow(rect.bottom);
    invalidateGrid();
}

void TStrColGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(std::clamp(row, m_fixedRows, std::max(m_fixedRows, maxTopRow())));
}

void TStrColGrid::setLeftCol(int col)
{
    horizontalScrollBar()->setValue(std::clamp(col, m_fixedCols, std::max(m_fixedCols, maxLeftCol())));
}

int TStrColGrid::VisibleRowCount() const
{
    int y = fixedHeight();
    const int height = viewport()->height();
    int count = 0;
    for (int r = m_topRow; r < m_rowCount; ++r) {
        y += m_rowHeights[r] + m_gridLineWidth;
        if (y > height + m_gridLineWidth)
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
    for (int c = m_leftCol; c < m_colCount; ++c) {
        x += m_colWidths[c] + m_gridLineWidth;
        if (x > width + m_gridLineWidth)
            break;
        ++count;
    }
    return count;
}

GridOptions TStrColGrid::OptionsInForce() const
{
    const TSCGCellParam *param = m_cellParams->Find(m_col, m_row);
    return param && param->OptionsEnabled() ? param->Options() : m_options;
}

bool TStrColGrid::moveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < m_fixedCols || col >= m_colCount || row < m_fixedRows || row >= m_rowCount)
        return false;
    QPointer<TStrColGrid> guard(this);
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    if (!guard || !canSelect)
        return false;
    // The editor belongs to one cell: leaving it commits its text. With
    // goAlwaysShowEditor it opens again on the new cell afterwards.
    if (m_editorOpen && (col != m_editCol || row != m_editRow))
        hideEditor(true);
    const int oldCol = m_col;
    const int oldRow = m_row;
    m_col = col;
    m_row = row;
    if (moveAnchor || !OptionsInForce().testFlag(kolvat::goRangeSelect)) {
        m_anchorCol = m_col;
        m_anchorRow = m_row;
    }
    if (show)
        clampInView(m_col, m_row);
    invalidateGrid();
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
    if (!m_editorOpen && OptionsInForce().testFlag(kolvat::goAlwaysShowEditor) && hasFocus())
        showEditor();
}

void TStrColGrid::applyCellSettings(int oldCol, int oldRow)
{
    const int col = m_col;
    const int row = m_row;
    const bool colChanged = col != oldCol;
    const bool rowChanged = row != oldRow;
    if (!colChanged && !rowChanged)
        return;
    QPointer<TStrColGrid> guard(this);
    if (TSCGCellParam *old = m_cellParams->Find(oldCol, oldRow)) {
        if (old->OnExitCell) old->OnExitCell(*old, oldCol, oldRow);
        if (!guard) return;
        if (colChanged && old->OnExitCol) old->OnExitCol(*old, oldCol, oldRow);
        if (!guard) return;
        if (rowChanged && old->OnExitRow) old->OnExitRow(*old, oldCol, oldRow);
        if (!guard) return;
    }
    if (TSCGCellParam *now = m_cellParams->Find(col, row)) {
        if (now->OnEnterCell) now->OnEnterCell(*now, col, row);
        if (!guard) return;
        if (colChanged && now->OnEnterCol) now->OnEnterCol(*now, col, row);
        if (!guard) return;
        if (rowChanged && now->OnEnterRow) now->OnEnterRow(*now, col, row);
        if (!guard) return;
    }
    if (OnCellChanged) OnCellChanged(col, row);
    if (!guard) return;
    if (colChanged && OnColChanged) OnColChanged(col, row);
    if (!guard) return;
    if (rowChanged && OnRowChanged) OnRowChanged(col, row);
}

// ---------------------------------------------------------------------------
// Appearance

void TStrColGrid::setColor(const QColor &value) { m_color = value; invalidateGrid(); }
void TStrColGrid::setFixedColor(const QColor &value) { m_fixedColor = value; invalidateGrid(); }
void TStrColGrid::setFontColor(const QColor &value) { m_fontColor = value; invalidateGrid(); }
void TStrColGrid::setAlignment(CellAlignment value) { m_alignment = value; invalidateGrid(); }
void TStrColGrid::setFixedAlignment(CellAlignment value) { m_fixedAlignment = value; invalidateGrid(); }
void TStrColGrid::setLayout(CellLayout value) { m_layout = value; invalidateGrid(); }
void TStrColGrid::setFixedLayout(CellLayout value) { m_fixedLayout = value; invalidateGrid(); }
void TStrColGrid::setFocusDraw(bool value) { m_focusDraw = value; invalidateGrid(); }
void TStrColGrid::setFocusCellColor(const QColor &value) { m_focusCellColor = value; invalidateGrid(); }
void TStrColGrid::setFocusCellFontColor(const QColor &value) { m_focusCellFontColor = value; invalidateGrid(); }
void TStrColGrid::setFocusCellFontColorEnabled(bool value) { m_focusCellFontColorEnabled = value; invalidateGrid(); }
void TStrColGrid::setImeMode(kolvat::InputMethodMode value) { m_imeMode = value; }
void TStrColGrid::setCellDivide(bool value) { m_cellDivide = value; invalidateGrid(); }

void TStrColGrid::setOptions(GridOptions value)
{
    m_options = value;
    // An input method may start a cell's text on the grid itself.
    setAttribute(Qt::WA_InputMethodEnabled, m_options.testFlag(kolvat::goEditing));
    if (m_editorOpen && !OptionsInForce().testFlag(kolvat::goEditing))
        hideEditor(true);
    invalidateGrid();
}

void TStrColGrid::invalidateGrid()
{
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Cell parameters

TSCGCellParam *TStrColGrid::CellParam(int col, int row, bool create)
{
    if (TSCGCellParam *found = m_cellParams->Find(col, row))
        return found;
    if (!create)
        return nullptr;
    TSCGCellParam *param = m_cellParams->Add();
    param->setCaption(QString());
    param->setFontColor(m_fontColor);
    param->setCellColorEnabled(true);
    param->setFontColorEnabled(true);
    param->setCol(std::max(0, col));
    param->setRow(std::max(0, row));
    param->setCellColor(isFixed(col, row) ? m_fixedColor : m_color);
    return param;
}

bool TStrColGrid::checkCellPosition(int col, int row)
{
    // Valid cells are 0 .. ColCount - 1 and 0 .. RowCount - 1. A position one
    // past the end is refused too: a parameter there would never be drawn and
    // the caller would never learn that its style went nowhere.
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) {
        m_error = RangeErrorText;
        return false;
    }
    return true;
}

bool TStrColGrid::SetCellAlignment(int col, int row, CellAlignment value)
{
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
    if (!param->setFontWidth(value)) {
        m_error = param->errorString();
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
    int width = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        width += m_colWidths[c] + m_gridLineWidth;
    return width;
}

int TStrColGrid::fixedHeight() const
{
    int height = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        height += m_rowHeights[r] + m_gridLineWidth;
    return height;
}

int TStrColGrid::maxTopRow() const
{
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
    int top = m_rowCount;
    while (top > m_fixedRows && room - (m_rowHeights[top - 1] + m_gridLineWidth) >= -m_gridLineWidth) {
        room -= m_rowHeights[top - 1] + m_gridLineWidth;
        --top;
    }
    return std::clamp(top, m_fixedRows, m_rowCount - 1);
}

int TStrColGrid::maxLeftColFor(int viewWidth) const
{
    int room = viewWidth - fixedWidth();
    int left = m_colCount;
    while (left > m_fixedCols && room - (m_colWidths[left - 1] + m_gridLineWidth) >= -m_gridLineWidth) {
        room -= m_colWidths[left - 1] + m_gridLineWidth;
        --left;
    }
    return std::clamp(left, m_fixedCols, m_colCount - 1);
}

int TStrColGrid::colX(int col) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    int x = 0;
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += m_colWidths[c] + m_gridLineWidth;
        return x;
    }
    if (col < m_leftCol)
        return -1;
    x = fixedWidth();
    for (int c = m_leftCol; c < col; ++c)
        x += m_colWidths[c] + m_gridLineWidth;
    return x;
}

int TStrColGrid::rowY(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return -1;
    int y = 0;
    if (row < m_fixedRows) {
        for (int r = 0; r < row; ++r)
            y += m_rowHeights[r] + m_gridLineWidth;
        return y;
    }
    if (row < m_topRow)
        return -1;
    y = fixedHeight();
    for (int r = m_topRow; r < row; ++r)
        y += m_rowHeights[r] + m_gridLineWidth;
    return y;
}

QRect TStrColGrid::CellRect(int col, int row) const
{
    const int x = colX(col);
    const int y = rowY(row);
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, m_colWidths[col], m_rowHeights[row]);
}

bool TStrColGrid::MouseToCell(const QPoint &pos, int &col, int &row) const
{
    col = row = -1;
    if (pos.x() < 0 || pos.y() < 0)
        return false;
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
    col = find(pos.x(), m_fixedCols, m_leftCol, m_colCount, m_colWidths, m_gridLineWidth);
    row = find(pos.y(), m_fixedRows, m_topRow, m_rowCount, m_rowHeights, m_gridLineWidth);
    return col >= 0 && row >= 0;
}

void TStrColGrid::updateScrollBars()
{
    if (m_updatingScrollBars)
        return;
    m_updatingScrollBars = true;
    // When everything fits in the viewport as it would be without scroll
    // bars, no scroll bar is needed; otherwise bars once shown would keep
    // themselves in place by taking the room the cells need.
    const QSize room = maximumViewportSize();
    const bool fitsWhole = maxTopRowFor(room.height()) == m_fixedRows
        && maxLeftColFor(room.width()) == m_fixedCols;
    QScrollBar *v = verticalScrollBar();
    v->setRange(m_fixedRows, fitsWhole ? m_fixedRows : std::max(m_fixedRows, maxTopRow()));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(m_fixedCols, fitsWhole ? m_fixedCols : std::max(m_fixedCols, maxLeftCol()));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    m_updatingScrollBars = false;
    // The ranges may have clamped the positions.
    m_topRow = v->value();
    m_leftCol = h->value();
    if (m_editorOpen)
        placeEditor();
}

void TStrColGrid::scrollContentsBy(int, int)
{
    // The grid scrolls by whole cells: the scroll bars hold TopRow and LeftCol.
    m_topRow = std::clamp(verticalScrollBar()->value(), m_fixedRows, m_rowCount - 1);
    m_leftCol = std::clamp(horizontalScrollBar()->value(), m_fixedCols, m_colCount - 1);
    if (m_editorOpen)
        placeEditor();
    invalidateGrid();
}

void TStrColGrid::clampInView(int col, int row)
{
    if (row >= m_fixedRows) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            // Scroll down until the row is whole in view (or is the top row).
            int top = m_topRow;
            const int room = viewport()->height() - fixedHeight();
            auto bottomOf = [&](int t) {
                int y = 0;
                for (int r = t; r <= row; ++r)
                    y += m_rowHeights[r] + m_gridLineWidth;
                return y - m_gridLineWidth;
            };
            while (top < row && bottomOf(top) > room)
                ++top;
            if (top != m_topRow)
                setTopRow(top);
        }
    }
    if (col >= m_fixedCols) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            int left = m_leftCol;
            const int room = viewport()->width() - fixedWidth();
            auto rightOf = [&](int l) {
                int x = 0;
                for (int c = l; c <= col; ++c)
                    x += m_colWidths[c] + m_gridLineWidth;
                return x - m_gridLineWidth;
            };
            while (left < col && rightOf(left) > room)
                ++left;
            if (left != m_leftCol)
                setLeftCol(left);
        }
    }
}

QSize TStrColGrid::sizeHint() const
{
    int width = 2 * frameWidth();
    for (int c = 0; c < m_colCount; ++c)
        width += m_colWidths[c] + m_gridLineWidth;
    int height = 2 * frameWidth();
    for (int r = 0; r < m_rowCount; ++r)
        height += m_rowHeights[r] + m_gridLineWidth;
    return QSize(std::min(width, 800), std::min(height, 600));
}

QSize TStrColGrid::minimumSizeHint() const
{
    return QSize(40, 30);
}

void TStrColGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// ---------------------------------------------------------------------------
// Editor

bool TStrColGrid::EditorMode() const
{
    return m_editorOpen;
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
    return m_editor;
}

bool TStrColGrid::canEditCurrent() const
{
    return OptionsInForce().testFlag(kolvat::goEditing) && !isFixed(m_col, m_row)
        && m_col < m_colCount && m_row < m_rowCount;
}

void TStrColGrid::showEditor(const QString *initialText)
{
    if (!canEditCurrent())
        return;
    if (!m_editor) {
        m_editor = new kolvat::StrColGridEditor(this);
        connect(m_editor, &QLineEdit::textEdited, this, &TStrColGrid::editorTextChanged);
    }
    if (m_editorOpen && (m_editCol != m_col || m_editRow != m_row))
        hideEditor(true);
    const bool wasOpen = m_editorOpen;
    m_editCol = m_col;
    m_editRow = m_row;

    // The editor takes the font and input method mode of the cell.
    const TSCGCellParam *param = m_cellParams->Find(m_col, m_row);
    QFont font = this->font();
    if (param && !param->FontName().isEmpty())
        if (const TSCGCellFont *named = m_fonts->Find(param->FontName()))
            font = named->Font();
    m_editor->setFont(font);
    applyInputMethodMode(m_editor, param && param->ImeModeEnabled() ? param->ImeMode() : m_imeMode);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, param && param->CellColorEnabled() ? param->CellColor() : m_color);
    pal.setColor(QPalette::Text, param && param->FontColorEnabled() ? param->FontColor() : m_fontColor);
    m_editor->setPalette(pal);
    m_editor->setAlignment(horizontalFlag(param ? param->Alignment() : m_alignment) | Qt::AlignVCenter);

    if (!wasOpen)
        m_editOriginal = Cells(m_col, m_row);
    m_editorOpen = true;
    if (initialText) {
        m_editor->setText(*initialText);
        m_editor->end(false);
    } else if (!wasOpen) {
        m_editor->setText(Cells(m_col, m_row));
        m_editor->selectAll();
    }
    placeEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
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
    return bool(OnKeyDown) || bool(OnKeyPress);
}

void TStrColGrid::typeCommittedText(const QString &text)
{
    QPointer<TStrColGrid> guard(this);
    for (const QChar c : kolvat::NValEditText::toHalfWidth(text)) {
        if (!guard)
            return;
        if (c < QChar(u' '))
            continue;
        QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        if (m_editorOpen && m_editor)
            QCoreApplication::sendEvent(m_editor, &key);
        else
            handleKeyDown(&key, false);
    }
}

void TStrColGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Composition typed on the grid opens the editor on the current cell, as a
    // typed character does, and goes on there.
    if (m_editorOpen || !canEditCurrent()
        || (event->commitString().isEmpty() && event->preeditString().isEmpty())) {
        event->ignore();
        return;
    }
    event->accept();
    if (typesCommitAsKeys() && event->preeditString().isEmpty()) {
        typeCommittedText(event->commitString());
        return;
    }
    const QString empty;
    showEditor(&empty);
    if (m_editorOpen && m_editor)
        QCoreApplication::sendEvent(m_editor, event);
}

QVariant TStrColGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method's candidate window opens at the current cell.
    if (query == Qt::ImCursorRectangle) {
        const QRect cell = CellRect(m_col, m_row);
        if (!cell.isEmpty())
            return QRect(viewport()->mapTo(this, cell.topLeft()), cell.size());
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void TStrColGrid::hideEditor(bool commit)
{
    if (!m_editorOpen || !m_editor)
        return;
    m_editorOpen = false;
    const int col = m_editCol;
    const int row = m_editRow;
    const QString text = commit ? m_editor->text() : m_editOriginal;
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (Cells(col, row) != text) {
        setCells(col, row, text);
        if (OnSetEditText)
            OnSetEditText(col, row, text);
    }
    invalidateGrid();
}

void TStrColGrid::placeEditor()
{
    if (!m_editor || !m_editorOpen)
        return;
    const QRect rect = CellRect(m_editCol, m_editRow);
    if (rect.isEmpty())
        m_editor->setGeometry(-10000, -10000, 10, 10); // scrolled out of view; stays open
    else
        m_editor->setGeometry(rect);
}

void TStrColGrid::editorTextChanged(const QString &text)
{
    if (!m_editorOpen)
        return;
    if (OnCheckEditText && !OnCheckEditText(m_editCol, m_editRow, text)) {
        // Refused: the editor goes back to the cell's text, the caret to
        // where it was before the refused input.
        const QString kept = m_cells[cellIndex(m_editCol, m_editRow)];
        const int caret = int(qBound<qsizetype>(0, m_editor->cursorPosition() - (text.size() - kept.size()), kept.size()));
        m_editor->setText(kept);
        m_editor->setCursorPosition(caret);
        if (OnEditTextRefused)
            OnEditTextRefused(m_editCol, m_editRow, text);
        return;
    }
    // The cell follows the editor as it is typed in.
    m_cells[cellIndex(m_editCol, m_editRow)] = text;
    if (OnSetEditText)
        OnSetEditText(m_editCol, m_editRow, text);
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
    const bool editing = m_editorOpen;
    if (handleNavigationKey(key, mods, editing))
        return true;
    if (!guard)
        return true;

    QString text = key == originalKey ? event->text() : QString();
    if (text.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter))
        text = QStringLiteral("\r");
    if (text.isEmpty() || mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier))
        return false;
    return handleKeyPress(text.at(0), editing);
}

bool TStrColGrid::handleNavigationKey(int key, Qt::KeyboardModifiers mods, bool editing)
{
    const GridOptions options = OptionsInForce();
    const bool extend = mods.testFlag(Qt::ShiftModifier) && options.testFlag(kolvat::goRangeSelect);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    int col = m_col;
    int row = m_row;
    const int firstCol = m_fixedCols;
    const int firstRow = m_fixedRows;
    const int lastCol = m_colCount - 1;
    const int lastRow = m_rowCount - 1;

    switch (key) {
    case Qt::Key_Escape:
        if (!editing)
            return false;
        hideEditor(false);
        return true;
    case Qt::Key_F2:
        if (editing)
            return false;
        showEditor();
        return m_editorOpen;
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(lastRow, row + 1); break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - std::max(1, VisibleRowCount())); break;
    case Qt::Key_PageDown: row = std::min(lastRow, row + std::max(1, VisibleRowCount())); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (editing && m_editor) {
            // Inside the text the arrows move the caret; at its ends they
            // leave the cell.
            const bool atStart = m_editor->cursorPosition() == 0 && !m_editor->hasSelectedText();
            const bool atEnd = m_editor->cursorPosition() == m_editor->text().size()
                && !m_editor->hasSelectedText();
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
    default:
        return false;
    }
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
        OnKeyPress(key);
        if (!guard)
            return true;
        if (key.isNull())
            return true;
    }
    const bool alwaysShow = OptionsInForce().testFlag(kolvat::goAlwaysShowEditor);
    if (key == QLatin1Char('\r')) {
        if (alwaysShow)
            return true;
        if (m_editorOpen)
            hideEditor(true);
        else
            showEditor();
        return true;
    }
    if (editing && m_editorOpen) {
        if (key != ch && m_editor) {
            // The handler replaced the character: type the replacement.
            m_editor->insert(QString(key));
            editorTextChanged(m_editor->text());
            return true;
        }
        return false; // the editor types it
    }
    if (!m_editorOpen && canEditCurrent()) {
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
    if (OptionsInForce().testFlag(kolvat::goTabs))
        return false; // Tab moves between cells (keyPressEvent)
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TStrColGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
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
    if (event->type() == QEvent::FontChange)
        invalidateGrid();
}

// ---------------------------------------------------------------------------
// Mouse

int TStrColGrid::sizingColAt(const QPoint &pos) const
{
    if (!m_options.testFlag(kolvat::goColSizing) || pos.y() >= fixedHeight())
        return -1;
    for (int c = 0; c < m_colCount; ++c) {
        const int x = colX(c);
        if (x < 0)
            continue;
        const int line = x + m_colWidths[c];
        if (std::abs(pos.x() - line) <= SizingMargin)
            return c;
        if (x > viewport()->width())
            break;
    }
    return -1;
}

int TStrColGrid::sizingRowAt(const QPoint &pos) const
{
    if (!m_options.testFlag(kolvat::goRowSizing) || pos.x() >= fixedWidth())
        return -1;
    for (int r = 0; r < m_rowCount; ++r) {
        const int y = rowY(r);
        if (y < 0)
            continue;
        const int line = y + m_rowHeights[r];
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
    if (!hasFocus() && !(m_editor && m_editor->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    if (const int c = sizingColAt(pos); c >= 0) {
        m_mouseState = MouseState::SizingCol;
        m_sizingIndex = c;
        m_sizingOrigin = pos.x();
        m_sizingStartSize = m_colWidths[c];
        return;
    }
    if (const int r = sizingRowAt(pos); r >= 0) {
        m_mouseState = MouseState::SizingRow;
        m_sizingIndex = r;
        m_sizingOrigin = pos.y();
        m_sizingStartSize = m_rowHeights[r];
        return;
    }
    int col, row;
    if (!MouseToCell(pos, col, row) || isFixed(col, row))
        return;
    if (m_editorOpen && m_editor && m_editor->hasFocus())
        setFocus(Qt::MouseFocusReason);
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier)
        && OptionsInForce().testFlag(kolvat::goRangeSelect);
    QPointer<TStrColGrid> guard(this);
    moveCurrent(col, row, !extend, true);
    if (!guard)
        return;
    m_mouseState = MouseState::Selecting;
    showEditorIfAlwaysShown();
}

void TStrColGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    switch (m_mouseState) {
    case MouseState::SizingCol:
        setColWidths(m_sizingIndex, std::max(MinimumSectionSize, m_sizingStartSize + pos.x() - m_sizingOrigin));
        return;
    case MouseState::SizingRow:
        setRowHeights(m_sizingIndex, std::max(MinimumSectionSize, m_sizingStartSize + pos.y() - m_sizingOrigin));
        return;
    case MouseState::Selecting:
        if (OptionsInForce().testFlag(kolvat::goRangeSelect)) {
            int col, row;
            if (MouseToCell(pos, col, row) && !isFixed(col, row) && (col != m_col || row != m_row))
                moveCurrent(col, row, false, true);
        }
        return;
    case MouseState::None:
        break;
    }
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
    const MouseState state = m_mouseState;
    m_mouseState = MouseState::None;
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
    const bool onCell = sizingColAt(pos) < 0 && sizingRowAt(pos) < 0 && MouseToCell(pos, col, row);
    if (onCell && (col != m_col || row != m_row)) {
        // The press of the double-click did not select this cell (it landed
        // elsewhere first, or came alone): select it now.
        mousePressEvent(event);
    }
    if (guard && onCell && col == m_col && row == m_row && !m_editorOpen)
        showEditor();
    if (guard && OnDblClick)
        OnDblClick();
}

bool TStrColGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave && m_mouseState == MouseState::None)
        viewport()->unsetCursor();
    if (event->type() == QEvent::ToolTip) {
        // A cell whose text does not fit shows the whole text as its tip.
        const auto *help = static_cast<QHelpEvent *>(event);
        int col = -1, row = -1;
        if (MouseToCell(help->pos(), col, row)) {
            const QString whole = cutCellText(col, row);
            if (!whole.isEmpty()) {
                QToolTip::showText(help->globalPos(), whole, viewport(), CellRect(col, row));
                return true;
            }
        }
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
    const QRect needed = fm.boundingRect(QRect(inner.topLeft(), QSize(inner.width(), 1 << 20)), flags, text);
    // One line always counts as shown, even where the row is a little
    // lower than the font; a second line that has no room does not.
    return needed.width() <= inner.width()
        && (needed.height() <= inner.height() || needed.height() < 2 * fm.lineSpacing());
}

QString TStrColGrid::cutCellText(int col, int row)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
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
    if (!m_cellDivide) {
        const int flags = int(horizontalFlag(look.alignment)) | Qt::AlignTop | Qt::TextWordWrap;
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
    painter.fillRect(area, m_color);

    const bool focused = hasFocus() && m_focusDraw;
    const GridRect selection = Selection();
    const bool multiSelection = selection.left != selection.right || selection.top != selection.bottom;

    auto paintRow = [&](int row) {
        const int y = rowY(row);
        if (y < 0 || y >= area.height())
            return false;
        auto paintCol = [&](int col) {
            const int x = colX(col);
            if (x < 0 || x >= area.width())
                return false;
            const QRect rect(x, y, m_colWidths[col], m_rowHeights[row]);
            const bool fixed = isFixed(col, row);
            const bool focusCell = focused && !fixed && col == m_col && row == m_row;
            const bool selected = multiSelection && !fixed && selection.contains(col, row) && !focusCell;
            if (BeforeDraw)
                BeforeDraw(painter, col, row, rect);
            drawCell(painter, col, row, rect, focusCell, selected);
            drawGridLines(painter, col, row, rect);
            return true;
        };
        for (int c = 0; c < m_fixedCols; ++c)
            paintCol(c);
        for (int c = m_leftCol; c < m_colCount; ++c)
            if (!paintCol(c))
                break;
        return true;
    };
    for (int r = 0; r < m_fixedRows; ++r)
        paintRow(r);
    for (int r = m_topRow; r < m_rowCount; ++r)
        if (!paintRow(r))
            break;
}

void TStrColGrid::drawGridLines(QPainter &painter, int col, int row, const QRect &rect)
{
    if (m_gridLineWidth <= 0)
        return;
    const bool fixed = isFixed(col, row);
    const bool vert = m_options.testFlag(fixed ? kolvat::goFixedVertLine : kolvat::goVertLine);
    const bool horz = m_options.testFlag(fixed ? kolvat::goFixedHorzLine : kolvat::goHorzLine);
    const QColor lineColor = fixed ? FixedLineColor : NormalLineColor;
    if (vert)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), m_gridLineWidth, rect.height() + m_gridLineWidth),
                         lineColor);
    if (horz)
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + m_gridLineWidth, m_gridLineWidth),
                         lineColor);
    if (fixed && (vert || horz) && rect.width() > 2 && rect.height() > 2) {
        // Raised edge of the fixed cells.
        const TSCGCellParam *param = m_cellParams->Find(col, row);
        const QColor face = param && param->CellColorEnabled() ? param->CellColor() : m_fixedColor;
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
    look.param = m_cellParams->Find(col, row);
    TSCGCellParam *param = look.param;
    look.options = param && param->OptionsEnabled() ? param->Options() : m_options;

    // The text: the cell text combined with the parameter's caption.
    const QString cellText = m_cells[cellIndex(col, row)];
    if (param) {
        const QString caption = param->Caption();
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
        look.alignment = fixed ? m_fixedAlignment : m_alignment;
        look.layout = fixed ? m_fixedLayout : m_layout;
    }
    if (param && param->OnOutCellText)
        param->OnOutCellText(*param, col, row, look.text);
    else if (OnOutCellText)
        OnOutCellText(col, row, look.text);

    if (param && param->BrushEnabled())
        look.background = param->Brush();
    else if (param && param->CellColorEnabled())
        look.background = QBrush(param->CellColor());
    else
        look.background = QBrush(fixed ? m_fixedColor : m_color);
    look.fontColor = param && param->FontColorEnabled() ? param->FontColor() : m_fontColor;
    look.font = font();
    if (param && !param->FontName().isEmpty())
        if (const TSCGCellFont *named = m_fonts->Find(param->FontName()))
            look.font = named->Font();
    look.fontWidth = param ? param->FontWidth() : 1;
    return look;
}

void TStrColGrid::drawCell(QPainter &painter, int col, int row, const QRect &rect, bool focusCell,
                           bool selected)
{
    const CellLook look = cellLook(col, row);
    TSCGCellParam *param = look.param;
    painter.save();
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
    if (OnDrawCell)
        OnDrawCell(painter, col, row, rect);
    if (param && param->OnDrawCell)
        param->OnDrawCell(*param, painter, col, row, rect);
    if (focusCell) {
        painter.fillRect(rect, m_focusCellColor);
        drawCellText(painter, col, row, rect, look,
                     m_focusCellFontColorEnabled ? m_focusCellFontColor : look.fontColor);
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

    if (!m_cellDivide) {
        // Whole text word-wrapped inside the cell, inset by 2 pixels.
        QString text = look.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QRect inner = rect.adjusted(2, 2, -2, -2);
        const int flags = int(horizontalFlag(look.alignment)) | Qt::AlignTop | Qt::TextWordWrap;
        if (!wrappedTextFits(fm, inner, flags, text)) {
            // Cut: an ellipsis in the lower right corner says so; the
            // tooltip shows the whole text.
            const QString mark = QString(QChar(0x2026));
            const int markWidth = fm.horizontalAdvance(mark);
            painter.drawText(QPoint(inner.right() - markWidth + 1, inner.bottom() - fm.descent()), mark);
            inner.setRight(inner.right() - markWidth);
        }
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
    const int band = rect.height() / count;
    const GridOptions options = look.options;
    for (int i = 0; i < count; ++i) {
        const int top = rect.top() + i * band;
        const int height = i == count - 1 ? rect.height() - i * band : band;
        const int bottom = top + height; // exclusive
        CellAlignment alignment = look.alignment;
        CellLayout layout = look.layout;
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
        if (layout == CellLayout::Center)
            y = top + (height - textHeight) / 2 + 1;
        else if (layout == CellLayout::Bottom)
            y = bottom - textHeight - 1;
        for (int stroke = 0; stroke < look.fontWidth; ++stroke)
            painter.drawText(QPoint(x + stroke, y + fm.ascent()), line);
        if (separator && i < count - 1) {
            const QColor lineColor = isFixed(col, row) ? FixedLineColor : NormalLineColor;
            painter.fillRect(QRect(rect.left(), bottom - 1, rect.width(), 1), lineColor);
        }
    }
}
