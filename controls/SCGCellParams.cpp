#include "controls/SCGCellParams.h"

#include "controls/StrColGrid.h"

TSCGCellParams::TSCGCellParams(TStrColGrid *grid)
    : m_grid(grid)
{
}

TSCGCellParams::~TSCGCellParams() = default;

TSCGCellParam *TSCGCellParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[size_t(index)].get();
}

int TSCGCellParams::IndexOf(const TSCGCellParam *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item)
            return i;
    return -1;
}

TSCGCellParam *TSCGCellParams::Add()
{
    m_items.push_back(std::make_unique<TSCGCellParam>(this));
    TSCGCellParam *item = m_items.back().get();
    item->setName(QStringLiteral("パラメータ") + QString::number(Count()));
    return item;
}

void TSCGCellParams::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    itemChanged(nullptr);
}

void TSCGCellParams::Clear()
{
    m_items.clear();
    itemChanged(nullptr);
}

TSCGCellParam *TSCGCellParams::Find(int col, int row) const
{
    // Latest first: a parameter added later overrides an earlier one.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->Covers(col, row))
            return it->get();
    return nullptr;
}

void TSCGCellParams::itemChanged(TSCGCellParam *)
{
    if (m_grid)
        m_grid->invalidateGrid();
}
