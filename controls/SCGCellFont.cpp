#include "controls/SCGCellFont.h"

#include "controls/SCGCellFonts.h"

TSCGCellFont::TSCGCellFont(TSCGCellFonts *collection)
    : m_collection(collection)
{
}

void TSCGCellFont::setFont(const QFont &value)
{
    m_font = value;
    if (m_collection)
        m_collection->itemChanged(this);
}

bool TSCGCellFont::setName(const QString &value)
{
    if (value.isEmpty()) {
        m_error = QStringLiteral("フォント名は空にできません");
        return false;
    }
    if (m_collection) {
        const TSCGCellFont *other = m_collection->Find(value);
        if (other && other != this) {
            m_error = QStringLiteral("このフォント名はすでに使用されています");
            return false;
        }
    }
    m_name = value;
    m_error.clear();
    if (m_collection)
        m_collection->itemChanged(this);
    return true;
}
