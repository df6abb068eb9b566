#pragma once

#include "controls/SCGTypes.h"

#include <QBrush>
#include <QColor>
#include <QString>

#include <functional>

class QPainter;
class QRect;
class TSCGCellParams;

// The appearance and behaviour of one cell, or of a rectangular range of
// cells, of a TStrColGrid. Items live in the grid's CellParams collection;
// when several items cover a cell, the one added last decides.
//
// Setters that can fail return false, leave the old value in place and keep
// the message in errorString().
class TSCGCellParam {
public:
    // Events. `sender` is this item; col/row the cell concerned.
    using CellEvent = std::function<void(TSCGCellParam &sender, int col, int row)>;
    using OutCellTextEvent = std::function<void(TSCGCellParam &sender, int col, int row, QString &text)>;
    using DrawTextOneLineEvent = std::function<void(TSCGCellParam &sender, int col, int row, int line,
                                                    const QString &lineText, kolvat::CellAlignment &alignment,
                                                    kolvat::CellLayout &layout, bool &separator)>;
    using DrawCellEvent = std::function<void(TSCGCellParam &sender, QPainter &painter, int col, int row,
                                             const QRect &rect)>;

    // Items are made by TSCGCellParams::Add().
    explicit TSCGCellParam(TSCGCellParams *collection);
    TSCGCellParam(const TSCGCellParam &) = delete;
    TSCGCellParam &operator=(const TSCGCellParam &) = delete;

    TSCGCellParams *Collection() const { return m_collection; }
    int Index() const;

    kolvat::CellAlignment Alignment() const { return m_alignment; }
    void setAlignment(kolvat::CellAlignment value);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &value);

    TSCGCellCaptionType CaptionType() const { return m_captionType; }
    void setCaptionType(TSCGCellCaptionType value);

    QColor CellColor() const { return m_cellColor; }
    void setCellColor(const QColor &value);
    bool CellColorEnabled() const { return m_cellColorEnabled; }
    void setCellColorEnabled(bool value);

    int Col() const { return m_col; }
    bool setCol(int value);
    int ColMax() const { return m_colMax; }
    bool setColMax(int value);

    QBrush Brush() const { return m_brush; }
    void setBrush(const QBrush &value);
    bool BrushEnabled() const { return m_brushEnabled; }
    void setBrushEnabled(bool value);

    // Name of an entry of the grid's Fonts; empty for the grid's font. A name
    // that is not registered is refused and the font name is cleared.
    QString FontName() const { return m_fontName; }
    bool setFontName(const QString &value);

    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor &value);
    bool FontColorEnabled() const { return m_fontColorEnabled; }
    void setFontColorEnabled(bool value);

    // Number of strokes of the text, each one pixel further right
    // (1 normal, 2 heavy, 0 no text).
    int FontWidth() const { return m_fontWidth; }
    bool setFontWidth(int value);

    kolvat::InputMethodMode ImeMode() const { return m_imeMode; }
    void setImeMode(kolvat::InputMethodMode value);
    bool ImeModeEnabled() const { return m_imeModeEnabled; }
    void setImeModeEnabled(bool value);

    kolvat::CellLayout Layout() const { return m_layout; }
    void setLayout(kolvat::CellLayout value);

    QString Name() const { return m_name; }
    void setName(const QString &value);

    kolvat::GridOptions Options() const { return m_options; }
    void setOptions(kolvat::GridOptions value);
    bool OptionsEnabled() const { return m_optionsEnabled; }
    void setOptionsEnabled(bool value);

    // Off: the item covers only (Col, Row). On: Col..ColMax x Row..RowMax;
    // refused while ColMax < Col or RowMax < Row.
    bool RangeEnabled() const { return m_rangeEnabled; }
    bool setRangeEnabled(bool value);

    int Row() const { return m_row; }
    bool setRow(int value);
    int RowMax() const { return m_rowMax; }
    bool setRowMax(int value);

    // Sets Col, Row, ColMax, RowMax and RangeEnabled = true in one step.
    bool setRange(int col, int row, int colMax, int rowMax);

    int Tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }

    // Name (Col,Row)-(ColMax,RowMax), as shown in lists and messages.
    QString DisplayName() const;

    // Does this item cover (col, row)?
    bool Covers(int col, int row) const;

    QString errorString() const { return m_error; }

    CellEvent OnEnterCell;
    CellEvent OnExitCell;
    CellEvent OnEnterCol;
    CellEvent OnExitCol;
    CellEvent OnEnterRow;
    CellEvent OnExitRow;
    OutCellTextEvent OnOutCellText;
    DrawTextOneLineEvent OnDrawTextOneLine;
    DrawCellEvent OnDrawCell;

private:
    void changed();
    bool fail(const QString &message);

    TSCGCellParams *m_collection;
    kolvat::CellAlignment m_alignment = kolvat::CellAlignment::Left;
    QString m_caption;
    TSCGCellCaptionType m_captionType = ctCellText;
    QColor m_cellColor;
    bool m_cellColorEnabled = false;
    int m_col = 0;
    int m_colMax = 0;
    QBrush m_brush;
    bool m_brushEnabled = false;
    QString m_fontName;
    QColor m_fontColor;
    bool m_fontColorEnabled = false;
    int m_fontWidth = 1;
    kolvat::InputMethodMode m_imeMode = kolvat::InputMethodMode::DontCare;
    bool m_imeModeEnabled = false;
    kolvat::CellLayout m_layout = kolvat::CellLayout::Top;
    QString m_name;
    kolvat::GridOptions m_options;
    bool m_optionsEnabled = false;
    bool m_rangeEnabled = false;
    int m_row = 0;
    int m_rowMax = 0;
    int m_tag = 0;
    QString m_error;
};
