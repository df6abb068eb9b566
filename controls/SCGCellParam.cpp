/*
 * Holds one cell parameter's properties: each setter stores its value and calls changed(), which
 * goes through the owning collection to repaint the grid. The setters for the range, the font name
 * and the font width check their value first, and a refusal stores the message through fail() and
 * returns false. The range fields describe either one cell or a block, and Covers reads them the
 * way RangeEnabled chooses.
 */
#include "controls/SCGCellParam.h"

#include "controls/ColorRef.h"
#include "controls/SCGCellParams.h"
#include "controls/StrColGrid.h"

TSCGCellParam::TSCGCellParam(TSCGCellParams *collection)
    : collection_(collection),
      cellColor_(kolvat::colorFromColorRef(kolvat::sysColor::Window)),
      fontColor_(kolvat::colorFromColorRef(kolvat::sysColor::WindowText))
{
    // Options are copied from the grid once, at creation; later changes to the grid's options do
    // not reach this item.
    if (collection_ && collection_->Grid())
        options_ = collection_->Grid()->Options();
    else
        options_ = kolvat::DefaultGridOptions;
}

int TSCGCellParam::Index() const
{
    // A linear search of the collection; the result is -1 for an item without one.
    return collection_ ? collection_->IndexOf(this) : -1;
}

void TSCGCellParam::changed()
{
    if (collection_)
        collection_->itemChanged(this);
}

bool TSCGCellParam::fail(const QString &message)
{
    error_ = message;
    return false;
}

void TSCGCellParam::setAlignment(kolvat::CellAlignment value)
{
    alignment_ = value;
    changed();
}

void TSCGCellParam::setCaption(const QString &value)
{
    caption_ = value;
    changed();
}

void TSCGCellParam::setCaptionType(TSCGCellCaptionType value)
{
    captionType_ = value;
    changed();
}

void TSCGCellParam::setCellColor(const QColor &value)
{
    cellColor_ = value;
    changed();
}

void TSCGCellParam::setCellColorEnabled(bool value)
{
    cellColorEnabled_ = value;
    changed();
}

bool TSCGCellParam::setCol(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".Col の値が 0 を下まわりました"));
    // Col must stay within ColMax only while the range is on. With the range off, Col may pass
    // ColMax, and setRangeEnabled(true) is then refused until the two agree.
    if (rangeEnabled_ && colMax_ < value)
        return fail(QStringLiteral("範囲が不正です"));
    col_ = value;
    error_.clear();
    changed();
    return true;
}

bool TSCGCellParam::setColMax(int value)
{
    if (rangeEnabled_ && value < col_)
        return fail(QStringLiteral("範囲が不正です"));
    colMax_ = value;
    error_.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRow(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".Row の値が 0 を下まわりました"));
    if (rangeEnabled_ && rowMax_ < value)
        return fail(QStringLiteral("範囲が不正です"));
    row_ = value;
    error_.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRowMax(int value)
{
    if (rangeEnabled_ && value < row_)
        return fail(QStringLiteral("範囲が不正です"));
    rowMax_ = value;
    error_.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRange(int col, int row, int colMax, int rowMax)
{
    if (col < 0)
        return fail(DisplayName() + QStringLiteral(".Col の値が 0 を下まわりました"));
    if (row < 0)
        return fail(DisplayName() + QStringLiteral(".Row の値が 0 を下まわりました"));
    // Checking all four values together lets a range move where the single setters would refuse.
    // To go from (0,0)-(2,2) to (5,5)-(8,8), setCol(5) fails while ColMax is 2, but setRange does
    // not. It also turns the range on.
    if (colMax < col || rowMax < row)
        return fail(QStringLiteral("範囲が不正です"));
    col_ = col;
    row_ = row;
    colMax_ = colMax;
    rowMax_ = rowMax;
    rangeEnabled_ = true;
    error_.clear();
    changed();
    return true;
}

void TSCGCellParam::setBrush(const QBrush &value)
{
    brush_ = value;
    changed();
}

void TSCGCellParam::setBrushEnabled(bool value)
{
    brushEnabled_ = value;
    changed();
}

bool TSCGCellParam::setFontName(const QString &value)
{
    // An empty name means the grid's font and is always accepted; a non-empty one needs a grid
    // whose Fonts list holds it.
    if (!value.isEmpty()) {
        const TStrColGrid *grid = collection_ ? collection_->Grid() : nullptr;
        if (!grid || !grid->Fonts().Find(value)) {
            // Unlike the other checked setters, a refused font name does not keep the old value:
            // the name is cleared and the grid repainted before the failure is returned.
            fontName_.clear();
            changed();
            return fail(QStringLiteral("CellParams で指定されたフォント名が Fonts に登録されていません"));
        }
    }
    fontName_ = value;
    error_.clear();
    changed();
    return true;
}

void TSCGCellParam::setFontColor(const QColor &value)
{
    fontColor_ = value;
    changed();
}

void TSCGCellParam::setFontColorEnabled(bool value)
{
    fontColorEnabled_ = value;
    changed();
}

bool TSCGCellParam::setFontWidth(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".FontWidth の値が範囲を超えました"));
    fontWidth_ = value;
    error_.clear();
    changed();
    return true;
}

void TSCGCellParam::setImeMode(kolvat::InputMethodMode value)
{
    imeMode_ = value;
    changed();
}

void TSCGCellParam::setImeModeEnabled(bool value)
{
    imeModeEnabled_ = value;
    changed();
}

void TSCGCellParam::setLayout(kolvat::CellLayout value)
{
    layout_ = value;
    changed();
}

void TSCGCellParam::setName(const QString &value)
{
    name_ = value;
    changed();
}

void TSCGCellParam::setOptions(kolvat::GridOptions value)
{
    options_ = value;
    changed();
}

void TSCGCellParam::setOptionsEnabled(bool value)
{
    optionsEnabled_ = value;
    changed();
}

bool TSCGCellParam::setRangeEnabled(bool value)
{
    if (value && (colMax_ < col_ || rowMax_ < row_))
        return fail(QStringLiteral("範囲が不正です"));
    rangeEnabled_ = value;
    error_.clear();
    changed();
    return true;
}

QString TSCGCellParam::DisplayName() const
{
    // %3d pads each number to three places, so the name "Total" at (0,1)-(12,3) reads "Total (  0,
    // 1)-( 12,  3)".
    return QString::asprintf("%s (%3d,%3d)-(%3d,%3d)", name_.toUtf8().constData(), col_, row_, colMax_, rowMax_);
}

bool TSCGCellParam::Covers(int col, int row) const
{
    // With the range off, only (Col, Row) counts, whatever ColMax and RowMax hold.
    if (rangeEnabled_)
        return col_ <= col && col <= colMax_ && row_ <= row && row <= rowMax_;
    return col == col_ && row == row_;
}
