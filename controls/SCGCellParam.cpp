#include "controls/SCGCellParam.h"

#include "controls/ColorRef.h"
#include "controls/SCGCellParams.h"
#include "controls/StrColGrid.h"

TSCGCellParam::TSCGCellParam(TSCGCellParams *collection)
    : m_collection(collection)
    , m_cellColor(kolvat::colorFromColorRef(kolvat::sysColor::Window))
    , m_fontColor(kolvat::colorFromColorRef(kolvat::sysColor::WindowText))
{
    if (m_collection && m_collection->Grid())
        m_options = m_collection->Grid()->Options();
    else
        m_options = kolvat::DefaultGridOptions;
}

int TSCGCellParam::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TSCGCellParam::changed()
{
    if (m_collection)
        m_collection->itemChanged(this);
}

bool TSCGCellParam::fail(const QString &message)
{
    m_error = message;
    return false;
}

void TSCGCellParam::setAlignment(kolvat::CellAlignment value)
{
    m_alignment = value;
    changed();
}

void TSCGCellParam::setCaption(const QString &value)
{
    m_caption = value;
    changed();
}

void TSCGCellParam::setCaptionType(TSCGCellCaptionType value)
{
    m_captionType = value;
    changed();
}

void TSCGCellParam::setCellColor(const QColor &value)
{
    m_cellColor = value;
    changed();
}

void TSCGCellParam::setCellColorEnabled(bool value)
{
    m_cellColorEnabled = value;
    changed();
}

bool TSCGCellParam::setCol(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".Col の値が 0 を下まわりました"));
    if (m_rangeEnabled && m_colMax < value)
        return fail(QStringLiteral("範囲が不正です"));
    m_col = value;
    m_error.clear();
    changed();
    return true;
}

bool TSCGCellParam::setColMax(int value)
{
    if (m_rangeEnabled && value < m_col)
        return fail(QStringLiteral("範囲が不正です"));
    m_colMax = value;
    m_error.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRow(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".Row の値が 0 を下まわりました"));
    if (m_rangeEnabled && m_rowMax < value)
        return fail(QStringLiteral("範囲が不正です"));
    m_row = value;
    m_error.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRowMax(int value)
{
    if (m_rangeEnabled && value < m_row)
        return fail(QStringLiteral("範囲が不正です"));
    m_rowMax = value;
    m_error.clear();
    changed();
    return true;
}

bool TSCGCellParam::setRange(int col, int row, int colMax, int rowMax)
{
    if (col < 0)
        return fail(DisplayName() + QStringLiteral(".Col の値が 0 を下まわりました"));
    if (row < 0)
        return fail(DisplayName() + QStringLiteral(".Row の値が 0 を下まわりました"));
    if (colMax < col || rowMax < row)
        return fail(QStringLiteral("範囲が不正です"));
    m_col = col;
    m_row = row;
    m_colMax = colMax;
    m_rowMax = rowMax;
    m_rangeEnabled = true;
    m_error.clear();
    changed();
    return true;
}

void TSCGCellParam::setBrush(const QBrush &value)
{
    m_brush = value;
    changed();
}

void TSCGCellParam::setBrushEnabled(bool value)
{
    m_brushEnabled = value;
    changed();
}

bool TSCGCellParam::setFontName(const QString &value)
{
    if (!value.isEmpty()) {
        const TStrColGrid *grid = m_collection ? m_collection->Grid() : nullptr;
        if (!grid || !grid->Fonts().Find(value)) {
            m_fontName.clear();
            changed();
            return fail(QStringLiteral("CellParams で指定されたフォント名が Fonts に登録されていません"));
        }
    }
    m_fontName = value;
    m_error.clear();
    changed();
    return true;
}

void TSCGCellParam::setFontColor(const QColor &value)
{
    m_fontColor = value;
    changed();
}

void TSCGCellParam::setFontColorEnabled(bool value)
{
    m_fontColorEnabled = value;
    changed();
}

bool TSCGCellParam::setFontWidth(int value)
{
    if (value < 0)
        return fail(DisplayName() + QStringLiteral(".FontWidth の値が範囲を超えました"));
    m_fontWidth = value;
    m_error.clear();
    changed();
    return true;
}

void TSCGCellParam::setImeMode(kolvat::InputMethodMode value)
{
    m_imeMode = value;
    changed();
}

void TSCGCellParam::setImeModeEnabled(bool value)
{
    m_imeModeEnabled = value;
    changed();
}

void TSCGCellParam::setLayout(kolvat::CellLayout value)
{
    m_layout = value;
    changed();
}

void TSCGCellParam::setName(const QString &value)
{
    m_name = value;
    changed();
}

void TSCGCellParam::setOptions(kolvat::GridOptions value)
{
    m_options = value;
    changed();
}

void TSCGCellParam::setOptionsEnabled(bool value)
{
    m_optionsEnabled = value;
    changed();
}

bool TSCGCellParam::setRangeEnabled(bool value)
{
    if (value && (m_colMax < m_col || m_rowMax < m_row))
        return fail(QStringLiteral("範囲が不正です"));
    m_rangeEnabled = value;
    m_error.clear();
    changed();
    return true;
}

QString TSCGCellParam::DisplayName() const
{
    return QString::asprintf("%s (%3d,%3d)-(%3d,%3d)", m_name.toUtf8().constData(), m_col, m_row,
                             m_colMax, m_rowMax);
}

bool TSCGCellParam::Covers(int col, int row) const
{
    if (m_rangeEnabled)
        return m_col <= col && col <= m_colMax && m_row <= row && row <= m_rowMax;
    return col == m_col && row == m_row;
}
