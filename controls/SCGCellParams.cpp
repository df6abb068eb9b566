/*
 * Owns a grid's cell parameters in the order they were added. The order matters because Find
 * searches from the newest, so the latest item decides a cell that several items cover. Delete and
 * Clear destroy items and repaint the grid.
 */
#include "controls/SCGCellParams.h"

#include "controls/StrColGrid.h"

TSCGCellParams::TSCGCellParams(TStrColGrid *grid)
    : grid_(grid)
{ }

TSCGCellParams::~TSCGCellParams() = default;

TSCGCellParam *TSCGCellParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[size_t(index)].get();
}

int TSCGCellParams::IndexOf(const TSCGCellParam *item) const
{
    // Compares pointers; an item not in this collection gives -1.
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].get() == item)
            return i;
    return -1;
}

TSCGCellParam *TSCGCellParams::Add()
{
    items_.push_back(std::make_unique<TSCGCellParam>(this));
    TSCGCellParam *item = items_.back().get();
    // Count() is read after the push, so the first item is named "パラメータ1". setName also triggers
    // the repaint through changed().
    item->setName(QStringLiteral("パラメータ") + QString::number(Count()));
    return item;
}

void TSCGCellParams::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    itemChanged(nullptr);
}

void TSCGCellParams::Clear()
{
    items_.clear();
    itemChanged(nullptr);
}

TSCGCellParam *TSCGCellParams::Find(int col, int row) const
{
    // Latest first: a parameter added later overrides an earlier one.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->Covers(col, row))
            return it->get();
    return nullptr;
}

void TSCGCellParams::itemChanged(TSCGCellParam *)
{
    if (grid_)
        grid_->invalidateGrid();
}
