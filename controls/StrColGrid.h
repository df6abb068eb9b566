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

namespace kolvat {
class StrColGridEditor;
}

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
    using DrawTextOneLineEvent =
        std::function<void(int col, int row, int line, const QString &lineText, kolvat::CellAlignment &alignment,
                           kolvat::CellLayout &layout, bool &separator)>;
    using DrawCellEvent = std::function<void(QPainter &painter, int col, int row, const QRect &rect)>;
    using CheckEditTextEvent = std::function<bool(int col, int row, const QString &text)>;

    explicit TStrColGrid(QWidget *parent = nullptr);
    ~TStrColGrid() override;

    // --- size -------------------------------------------------------------
    int ColCount() const { return colCount_; }
    void setColCount(int value); // at least 1; texts of kept cells stay
    int RowCount() const { return rowCount_; }
    void setRowCount(int value);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int value); // 0 .. ColCount - 1
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int value); // 0 .. RowCount - 1

    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int value); // sets every column to it
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int value); // sets every row to it
    int ColWidths(int col) const;        // -1 outside the grid
    void setColWidths(int col, int width);
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int value);

    // --- texts --------------------------------------------------------------
    QString Cells(int col, int row) const; // empty outside the grid
    void setCells(int col, int row, const QString &text);

    // --- current cell, selection, scrolling ---------------------------------
    int Col() const { return col_; }
    void setCol(int col); // moves the current cell as a click would (OnSelectCell ... OnClick)
    int Row() const { return row_; }
    void setRow(int row);
    void FocusCell(int col, int row); // both at once
    kolvat::GridRect Selection() const;
    void setSelection(const kolvat::GridRect &rect);
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    int VisibleRowCount() const; // normal rows fully in view
    int VisibleColCount() const;

    // --- cell editor --------------------------------------------------------
    // True while the in-place editor is open. Setting false closes it and
    // makes its text the cell text; setting true opens it on the current cell
    // when the options in force allow editing.
    bool EditorMode() const;
    void setEditorMode(bool value);
    QLineEdit *InplaceEditor() const; // nullptr until first opened

    // --- appearance ---------------------------------------------------------
    QColor Color() const { return color_; } // background of normal cells
    void setColor(const QColor &value);
    QColor FixedColor() const { return fixedColor_; } // background of fixed cells
    void setFixedColor(const QColor &value);
    QColor FontColor() const { return fontColor_; } // text colour of the grid's font
    void setFontColor(const QColor &value);
    kolvat::CellAlignment Alignment() const { return alignment_; }
    void setAlignment(kolvat::CellAlignment value);
    kolvat::CellAlignment FixedAlignment() const { return fixedAlignment_; }
    void setFixedAlignment(kolvat::CellAlignment value);
    kolvat::CellLayout Layout() const { return layout_; }
    void setLayout(kolvat::CellLayout value);
    kolvat::CellLayout FixedLayout() const { return fixedLayout_; }
    void setFixedLayout(kolvat::CellLayout value);
    bool FocusDraw() const { return focusDraw_; } // mark the focus cell
    void setFocusDraw(bool value);
    QColor FocusCellColor() const { return focusCellColor_; }
    void setFocusCellColor(const QColor &value);
    QColor FocusCellFontColor() const { return focusCellFontColor_; }
    void setFocusCellFontColor(const QColor &value);
    bool FocusCellFontColorEnabled() const { return focusCellFontColorEnabled_; }
    void setFocusCellFontColorEnabled(bool value);
    kolvat::InputMethodMode ImeMode() const { return imeMode_; }
    void setImeMode(kolvat::InputMethodMode value);
    // On: text is split at CR into equal bands, each line placed by alignment
    // and layout; off: the text is word-wrapped in the cell.
    bool CellDivide() const { return cellDivide_; }
    void setCellDivide(bool value);
    kolvat::GridOptions Options() const { return options_; }
    void setOptions(kolvat::GridOptions value);
    // The options that rule the current cell: its parameter's when it has
    // OptionsEnabled, else the grid's own.
    kolvat::GridOptions OptionsInForce() const;

    // --- cell parameters and fonts ------------------------------------------
    TSCGCellParams &CellParams() { return *cellParams_; }
    const TSCGCellParams &CellParams() const { return *cellParams_; }
    TSCGCellFonts &Fonts() { return *fonts_; }
    const TSCGCellFonts &Fonts() const { return *fonts_; }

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

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // --- geometry -----------------------------------------------------------
    // Rectangle of a cell in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false outside every cell.
    bool MouseToCell(const QPoint &pos, int &col, int &row) const;

    // --- events ---------------------------------------------------------------
    SelectCellEvent OnSelectCell;   // before the current cell moves; may refuse
    SetEditTextEvent OnSetEditText; // the editor's text changed (cell text already set)
    // Asked for every text the user makes in the editor (typing, pasting)
    // before the cell takes it; false refuses it: the editor goes back to
    // the cell's text and OnEditTextRefused follows with the refused text.
    CheckEditTextEvent OnCheckEditText;
    SetEditTextEvent OnEditTextRefused;
    // A click on a normal cell (on release), a key move, FocusCell, setCol or
    // setRow: fires even when OnSelectCell refused the move.
    NotifyEvent OnClick;
    NotifyEvent OnDblClick; // a double-click also opens the editor on an editable cell
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    CellEvent OnCellChanged; // the current cell changed (new position)
    CellEvent OnColChanged;
    CellEvent OnRowChanged;
    OutCellTextEvent OnOutCellText; // may replace the text to draw (when the parameter has none)
    DrawTextOneLineEvent OnDrawTextOneLine;
    DrawCellEvent BeforeDraw; // before a cell is drawn
    DrawCellEvent OnDrawCell; // after a cell's text is drawn

    QSize sizeHint() const override; // all cells, at most 800 x 600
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

    int cellIndex(int col, int row) const { return row * colCount_ + col; }
    bool isFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool checkCellPosition(int col, int row);
    void clearError() { error_.clear(); }

    // Layout and scrolling.
    int fixedWidth() const;
    int fixedHeight() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    int maxTopRowFor(int viewHeight) const;
    int maxLeftColFor(int viewWidth) const;
    int colX(int col) const; // -1 when not in view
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

    std::unique_ptr<TSCGCellParams> cellParams_;
    std::unique_ptr<TSCGCellFonts> fonts_;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    QVector<int> colWidths_;
    QVector<int> rowHeights_;
    QVector<QString> cells_;

    int col_ = 1;
    int row_ = 1;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;

    QColor color_;
    QColor fixedColor_;
    QColor fontColor_;
    kolvat::CellAlignment alignment_ = kolvat::CellAlignment::Left;
    kolvat::CellAlignment fixedAlignment_ = kolvat::CellAlignment::Left;
    kolvat::CellLayout layout_ = kolvat::CellLayout::Top;
    kolvat::CellLayout fixedLayout_ = kolvat::CellLayout::Top;
    bool focusDraw_ = true;
    QColor focusCellColor_;
    QColor focusCellFontColor_;
    bool focusCellFontColorEnabled_ = false;
    kolvat::InputMethodMode imeMode_ = kolvat::InputMethodMode::DontCare;
    bool cellDivide_ = true;
    kolvat::GridOptions options_ = kolvat::DefaultGridOptions;

    kolvat::StrColGridEditor *editor_ = nullptr;
    bool editorOpen_ = false;
    int editCol_ = -1;
    int editRow_ = -1;
    QString editOriginal_;

    enum class MouseState { None, Selecting, SizingCol, SizingRow };
    MouseState mouseState_ = MouseState::None;
    int sizingIndex_ = -1;
    int sizingOrigin_ = 0;
    int sizingStartSize_ = 0;

    bool updatingScrollBars_ = false;
    QString error_;
};
