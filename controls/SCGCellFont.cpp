/*
 * One named font of a grid's font list; both setters tell the owning collection, which repaints
 * the grid.
 */
#include "controls/SCGCellFont.h"

#include "controls/SCGCellFonts.h"

TSCGCellFont::TSCGCellFont(TSCGCellFonts *collection)
    : collection_(collection)
{ }

void TSCGCellFont::setFont(const QFont &value)
{
    font_ = value;
    if (collection_)
        collection_->itemChanged(this);
}

bool TSCGCellFont::setName(const QString &value)
{
    if (value.isEmpty()) {
        error_ = QStringLiteral("フォント名は空にできません");
        return false;
    }
    if (collection_) {
        const TSCGCellFont *other = collection_->Find(value);
        // Finding this same item is allowed, so setting the current name again succeeds.
        if (other && other != this) {
            error_ = QStringLiteral("このフォント名はすでに使用されています");
            return false;
        }
    }
    name_ = value;
    error_.clear();
    if (collection_)
        collection_->itemChanged(this);
    return true;
}
