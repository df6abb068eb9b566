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
    using DrawTextOneLineEvent =
        std::function<void(TSCGCellParam &sender, int col, int row, int line, const QString &lineText,
                           kolvat::CellAlignment &alignment, kolvat::CellLayout &layout, bool &separator)>;
    using DrawCellEvent =
        std::function<void(TSCGCellParam &sender, QPainter &painter, int col, int row, const QRect &rect)>;

    // Items are made by TSCGCellParams::Add().
    explicit TSCGCellParam(TSCGCellParams *collection);
    TSCGCellParam(const TSCGCellParam &) = delete;
    TSCGCellParam &operator=(const TSCGCellParam &) = delete;

    TSCGCellParams *Collection() const { return collection_; }
    int Index() const;

    kolvat::CellAlignment Alignment() const { return alignment_; }
    void setAlignment(kolvat::CellAlignment value);

    QString Caption() const { return caption_; }
    void setCaption(const QString &value);

    TSCGCellCaptionType CaptionType() const { return captionType_; }
    void setCaptionType(TSCGCellCaptionType value);

    QColor CellColor() const { return cellColor_; }
    void setCellColor(const QColor &value);
    bool CellColorEnabled() const { return cellColorEnabled_; }
    void setCellColorEnabled(bool value);

    int Col() const { return col_; }
    bool setCol(int value);
    int ColMax() const { return colMax_; }
    bool setColMax(int value);

    QBrush Brush() const { return brush_; }
    void setBrush(const QBrush &value);
    bool BrushEnabled() const { return brushEnabled_; }
    void setBrushEnabled(bool value);

    // Name of an entry of the grid's Fonts; empty for the grid's font. A name
    // that is not registered is refused and the font name is cleared.
    QString FontName() const { return fontName_; }
    bool setFontName(const QString &value);

    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor &value);
    bool FontColorEnabled() const { return fontColorEnabled_; }
    void setFontColorEnabled(bool value);

    // Number of strokes of the text, each one pixel further right
    // (1 normal, 2 heavy, 0 no text).
    int FontWidth() const { return fontWidth_; }
    bool setFontWidth(int value);

    kolvat::InputMethodMode ImeMode() const { return imeMode_; }
    void setImeMode(kolvat::InputMethodMode value);
    bool ImeModeEnabled() const { return imeModeEnabled_; }
    void setImeModeEnabled(bool value);

    kolvat::CellLayout Layout() const { return layout_; }
    void setLayout(kolvat::CellLayout value);

    QString Name() const { return name_; }
    void setName(const QString &value);

    kolvat::GridOptions Options() const { return options_; }
    void setOptions(kolvat::GridOptions value);
    bool OptionsEnabled() const { return optionsEnabled_; }
    void setOptionsEnabled(bool value);

    // Off: the item covers only (Col, Row). On: Col..ColMax x Row..RowMax;
    // refused while ColMax < Col or RowMax < Row.
    bool RangeEnabled() const { return rangeEnabled_; }
    bool setRangeEnabled(bool value);

    int Row() const { return row_; }
    bool setRow(int value);
    int RowMax() const { return rowMax_; }
    bool setRowMax(int value);

    // Sets Col, Row, ColMax, RowMax and RangeEnabled = true in one step.
    bool setRange(int col, int row, int colMax, int rowMax);

    int Tag() const { return tag_; }
    void setTag(int value) { tag_ = value; }

    // Name (Col,Row)-(ColMax,RowMax), as shown in lists and messages.
    QString DisplayName() const;

    // Does this item cover (col, row)?
    bool Covers(int col, int row) const;

    QString errorString() const { return error_; }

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

    TSCGCellParams *collection_;
    kolvat::CellAlignment alignment_ = kolvat::CellAlignment::Left;
    QString caption_;
    TSCGCellCaptionType captionType_ = ctCellText;
    QColor cellColor_;
    bool cellColorEnabled_ = false;
    int col_ = 0;
    int colMax_ = 0;
    QBrush brush_;
    bool brushEnabled_ = false;
    QString fontName_;
    QColor fontColor_;
    bool fontColorEnabled_ = false;
    int fontWidth_ = 1;
    kolvat::InputMethodMode imeMode_ = kolvat::InputMethodMode::DontCare;
    bool imeModeEnabled_ = false;
    kolvat::CellLayout layout_ = kolvat::CellLayout::Top;
    QString name_;
    kolvat::GridOptions options_;
    bool optionsEnabled_ = false;
    bool rangeEnabled_ = false;
    int row_ = 0;
    int rowMax_ = 0;
    int tag_ = 0;
    QString error_;
};
