/*
 * Owns a grid's named fonts through unique_ptr. Delete and Clear destroy entries, so pointers from
 * Items, Add or Find must not outlive them, and both of these repaint the grid.
 */
#include "controls/SCGCellFonts.h"

#include "controls/StrColGrid.h"

TSCGCellFonts::TSCGCellFonts(TStrColGrid *grid)
    : grid_(grid)
{ }

TSCGCellFonts::~TSCGCellFonts() = default;

TSCGCellFont *TSCGCellFonts::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[size_t(index)].get();
}

TSCGCellFont *TSCGCellFonts::Add()
{
    auto item = std::make_unique<TSCGCellFont>(this);
    // The font is written straight into the friend field, so adding an entry neither calls setFont
    // nor repaints.
    if (grid_)
        item->font_ = grid_->font();
    // Names must stay unique; after deletions the count may already be taken.
    int number = Count() + 1;
    QString name;
    // With fonts 1 to 3 and the first deleted, Count is 2, so "フォント3" is taken and "フォント4" is
    // used.
    do {
        name = QStringLiteral("フォント") + QString::number(number++);
    } while (Find(name));
    item->name_ = name;
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TSCGCellFonts::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    itemChanged(nullptr);
}

void TSCGCellFonts::Clear()
{
    items_.clear();
    itemChanged(nullptr);
}

TSCGCellFont *TSCGCellFonts::Find(const QString &name) const
{
    for (const auto &item : items_)
        if (item->Name() == name)
            return item.get();
    return nullptr;
}

void TSCGCellFonts::itemChanged(TSCGCellFont *)
{
    if (grid_)
        grid_->invalidateGrid();
}
