#pragma once

#include "controls/SCGCellFonts.h"
#include "controls/SCGCellParams.h"
#include "controls/SCGTypes.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QLineEdit;
class QPainter;
class QFontMetrics;

namespace kolvat { class StrColGridEditor; }

// A grid of text cells in the manner of the classic string grid: ColCount x
// RowCount cells addressed as (col, row), the first FixedCols columns and
// FixedRows rows fixed (drawn in FixedColor, never selected or edited, kept in
// view while the rest scrolls by whole cells), one current cell (Col, Row), an
// in-place cell editor, and column widths the user can drag on the lines of
// the fixed rows (goColSizing).
//
// On top of that every cell can carry its own appearance through CellParams
// (colours, font colour and font, alignment, layout, repeated strokes,
// captions, options, events) and the named Fonts those refer to.
//
// Events are single handlers, as in a form designer: assign a callable.
// Handlers may change their reference arguments (canSelect, key, text ...).
//
// Mouse: a click selects a normal cell (fixed cells ignore clicks); a
// double-click opens the editor; with goRangeSelect, Shift+click and dragging
// select a block, which is shown tinted.
//
// Keys: every key pressed while the grid or its cell editor has focus goes to
// OnKeyDown first (with the modifiers held); setting the key to 0 there
// consumes it. Keys that produce a character then go to OnKeyPress; setting
// the character to QChar() consumes it. Otherwise the grid acts on the key:
// arrows, Page Up/Down, Home/End move the current cell (Up/Down, and
// Left/Right at the ends of the text, also close an open editor); Enter
// opens or closes the editor; F2 opens it; a printable character opens it
// with that character; Esc closes it restoring the text it opened with.
//
// Per-cell setters and property setters that can fail return false and keep
// the message in errorString().
class TStrColGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    using SelectCellEvent = std::function<void(int col, int row, bool &canSelect)>;
    using SetEditTextEvent = std::function<void(int col, int row, const QString &text)>;
    using NotifyEvent = std::function<void()>;
    using KeyEvent = std::function<void(int &key, Qt::KeyboardModifiers shift)>;
    using KeyPressEvent = std::function<void(QChar &key)>;
    using CellEvent = std::function<void(int col, int row)>;
    using OutCellTextEvent = std::function<void(int col, int row, QString &text)>;
    using DrawTextOneLineEvent = std::function<void(int col, int row, int line, const QString &lineText,
                                                    kolvat::CellAlignment &alignment,
                                                    kolvat::CellLayout &layout, bool &separator)>;
    using DrawCellEvent = std::function<void(QPainter &painter, int col, int row, const QRect &rect)>;
    using CheckEditTextEvent = std::function<bool(int col, int row, const QString &text)>;

    explicit TStrColGrid(QWidget *parent = nullptr);
    ~TStrColGrid() override;

    // --- size -------------------------------------------------------------
    int ColCount() const { return m_colCount; }
    void setColCount(int value);              // at least 1; texts of kept cells stay
    int RowCount() const { return m_rowCount; }
    void setRowCount(int value);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int value);             // 0 .. ColCount - 1
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int value);             // 0 .. RowCount - 1

    int DefaultColWidth() const { return m_defaultColWidth; }
    void setDefaultColWidth(int value);       // sets every column to it
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int value);      // sets every row to it
    int ColWidths(int col) const;             // -1 outside the grid
    void setColWidths(int col, int width);
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int value);

    // --- texts --------------------------------------------------------------
    QString Cells(int col, int row) const;    // empty outside the grid
    void setCells(int col, int row, const QString &text);

    // --- current cell, selection, scrolling ---------------------------------
    int Col() const { return m_col; }
    void setCol(int col);      // moves the current cell as a click would (OnSelectCell ... OnClick)
    int Row() const { return m_row; }
    void setRow(int row);
    void FocusCell(int col, int row); // both at once
    kolvat::GridRect Selection() const;
    void setSelection(const kolvat::GridRect &rect);
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    int LeftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    int VisibleRowCount() const;              // normal rows fully in view
    int VisibleColCount() const;

    // --- cell editor --------------------------------------------------------
    // True while the in-place editor is open. Setting false closes it and
    // makes its text the cell text; setting true opens it on the current cell
    // when the options in force allow editing.
    bool EditorMode() const;
    void setEditorMode(bool value);
    QLineEdit *InplaceEditor() const;         // nullptr until first opened

    // --- appearance ---------------------------------------------------------
    QColor Color() const { return m_color; }            // background of normal cells
    void setColor(const QColor &value);
    QColor FixedColor() const { return m_fixedColor; }  // background of fixed cells
    void setFixedColor(const QColor &value);
    QColor FontColor() const { return m_fontColor; }    // text colour of the grid's font
    void setFontColor(const QColor &value);
    kolvat::CellAlignment Alignment() const { return m_alignment; }
    void setAlignment(kolvat::CellAlignment value);
    kolvat::CellAlignment FixedAlignment() const { return m_fixedAlignment; }
    void setFixedAlignment(kolvat::CellAlignment value);
    kolvat::CellLayout Layout() const { return m_layout; }
    void setLayout(kolvat::CellLayout value);
    kolvat::CellLayout FixedLayout() const { return m_fixedLayout; }
    void setFixedLayout(kolvat::CellLayout value);
    bool FocusDraw() const { return m_focusDraw; }      // mark the focus cell
    void setFocusDraw(bool value);
    QColor FocusCellColor() const { return m_focusCellColor; }
    void setFocusCellColor(const QColor &value);
    QColor FocusCellFontColor() const { return m_focusCellFontColor; }
    void setFocusCellFontColor(const QColor &value);
    bool FocusCellFontColorEnabled() const { return m_focusCellFontColorEnabled; }
    void setFocusCellFontColorEnabled(bool value);
    kolvat::InputMethodMode ImeMode() const { return m_imeMode; }
    void setImeMode(kolvat::InputMethodMode value);
    // On: text is split at CR into equal bands, each line placed by alignment
    // and layout; off: the text is word-wrapped in the cell.
    bool CellDivide() const { return m_cellDivide; }
    void setCellDivide(bool value);
    kolvat::GridOptions Options() const { return m_options; }
    void setOptions(kolvat::GridOptions value);
    // The options that rule the current cell: its parameter's when it has
    // OptionsEnabled, else the grid's own.
    kolvat::GridOptions OptionsInForce() const;

    // --- cell parameters and fonts ------------------------------------------
    TSCGCellParams &CellParams() { return *m_cellParams; }
    const TSCGCellParams &CellParams() const { return *m_cellParams; }
    TSCGCellFonts &Fonts() { return *m_fonts; }
    const TSCGCellFonts &Fonts() const { return *m_fonts; }

    // The parameter that decides (col, row): the latest covering it. With
    // `create`, a cell that has none gets a new one (cell colour and font
    // colour enabled, the grid's font colour, the grid's Color or FixedColor).
    TSCGCellParam *CellParam(int col, int row, bool create = false);

    // Per-cell setters: check the position, then set the value on the cell's
    // parameter (a range parameter covering the cell changes for its whole
    // range). SetCellColor also enables the cell colour.
    bool SetCellAlignment(int col, int row, kolvat::CellAlignment value);
    bool SetCellFontColor(int col, int row, const QColor &value);
    bool SetCellFontWidth(int col, int row, int value);
    bool SetCellColor(int col, int row, const QColor &value);

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // --- geometry -----------------------------------------------------------
    // Rectangle of a cell in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false outside every cell.
    bool MouseToCell(const QPoint &pos, int &col, int &row) const;

    // --- events ---------------------------------------------------------------
    SelectCellEvent OnSelectCell;      // before the current cell moves; may refuse
    SetEditTextEvent OnSetEditText;    // the editor's text changed (cell text already set)
    // Asked for every text the user makes in the editor (typing, pasting)
    // before the cell takes it; false refuses it: the editor goes back to
    // the cell's text and OnEditTextRefused follows with the refused text.
    CheckEditTextEvent OnCheckEditText;
    SetEditTextEvent OnEditTextRefused;
    // A click on a normal cell (on release), a key move, FocusCell, setCol or
    // setRow: fires even when OnSelectCell refused the move.
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;            // a double-click also opens the editor on an editable cell
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    CellEvent OnCellChanged;           // the current cell changed (new position)
    CellEvent OnColChanged;
    CellEvent OnRowChanged;
    OutCellTextEvent OnOutCellText;    // may replace the text to draw (when the parameter has none)
    DrawTextOneLineEvent OnDrawTextOneLine;
    DrawCellEvent BeforeDraw;          // before a cell is drawn
    DrawCellEvent OnDrawCell;          // after a cell's text is drawn

    QSize sizeHint() const override;   // all cells, at most 800 x 600
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    friend class kolvat::StrColGridEditor;
    friend class TSCGCellParams;
    friend class TSCGCellFonts;

    // What one drawn cell looks like after parameters and events.
    struct CellLook;

    int cellIndex(int col, int row) const { return row * m_colCount + col; }
    bool isFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }
    bool checkCellPosition(int col, int row);
    void clearError() { m_error.clear(); }

    // Layout and scrolling.
    int fixedWidth() const;
    int fixedHeight() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    int maxTopRowFor(int viewHeight) const;
    int maxLeftColFor(int viewWidth) const;
    int colX(int col) const;   // -1 when not in view
    int rowY(int row) const;
    void updateScrollBars();
    void clampInView(int col, int row);
    void invalidateGrid();

    // Selection.
    bool moveCurrent(int col, int row, bool moveAnchor, bool show);
    void focusCellInternal(int col, int row, bool moveAnchor);
    void applyCellSettings(int oldCol, int oldRow);
    bool canEditCurrent() const;
    void showEditorIfAlwaysShown();

    // Keys (shared by the grid and its editor). Returns true when handled.
    bool handleKeyDown(QKeyEvent *event, bool fromEditor);
    bool handleNavigationKey(int key, Qt::KeyboardModifiers mods, bool editing);
    bool handleKeyPress(QChar ch, bool editing);

    // Input method text (commit and pre-edit).
    bool typesCommitAsKeys() const;
    void typeCommittedText(const QString &text);

    // Editor.
    void showEditor(const QString *initialText = nullptr);
    void hideEditor(bool commit);
    void placeEditor();
    void editorTextChanged(const QString &text);

    // Drawing.
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, bool focusCell, bool selected);
    void drawCellText(QPainter &painter, int col, int row, const QRect &rect, const CellLook &look,
                      const QColor &textColor);
    void drawGridLines(QPainter &painter, int col, int row, const QRect &rect);
    CellLook cellLook(int col, int row);
    // The whole text of a cell that is drawn cut; empty when it fits.
    QString cutCellText(int col, int row);
    static bool wrappedTextFits(const QFontMetrics &fm, const QRect &inner, int flags, const QString &text);

    // Sizing by mouse.
    int sizingColAt(const QPoint &pos) const;
    int sizingRowAt(const QPoint &pos) const;

    std::unique_ptr<TSCGCellParams> m_cellParams;
    std::unique_ptr<TSCGCellFonts> m_fonts;

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    QVector<int> m_colWidths;
    QVector<int> m_rowHeights;
    QVector<QString> m_cells;

    int m_col = 1;
    int m_row = 1;
    int m_anchorCol = 1;
    int m_anchorRow = 1;
    int m_topRow = 1;
    int m_leftCol = 1;

    QColor m_color;
    QColor m_fixedColor;
    QColor m_fontColor;
    kolvat::CellAlignment m_alignment = kolvat::CellAlignment::Left;
    kolvat::CellAlignment m_fixedAlignment = kolvat::CellAlignment::Left;
    kolvat::CellLayout m_layout = kolvat::CellLayout::Top;
    kolvat::CellLayout m_fixedLayout = kolvat::CellLayout::Top;
    bool m_focusDraw = true;
    QColor m_focusCellColor;
    QColor m_focusCellFontColor;
    bool m_focusCellFontColorEnabled = false;
    kolvat::InputMethodMode m_imeMode = kolvat::InputMethodMode::DontCare;
    bool m_cellDivide = true;
    kolvat::GridOptions m_options = kolvat::DefaultGridOptions;

    kolvat::StrColGridEditor *m_editor = nullptr;
    bool m_editorOpen = false;
    int m_editCol = -1;
    int m_editRow = -1;
    QString m_editOriginal;

    enum class MouseState { None, Selecting, SizingCol, SizingRow };
    MouseState m_mouseState = MouseState::None;
    int m_sizingIndex = -1;
    int m_sizingOrigin = 0;
    int m_sizingStartSize = 0;

    bool m_updatingScrollBars = false;
    QString m_error;
};
