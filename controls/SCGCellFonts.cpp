#include "controls/SCGCellFonts.h"

#include "controls/StrColGrid.h"

TSCGCellFonts::TSCGCellFonts(TStrColGrid *grid)
    : m_grid(grid)
{
}

TSCGCellFonts::~TSCGCellFonts() = default;

TSCGCellFont *TSCGCellFonts::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[size_t(index)].get();
}

TSCGCellFont *TSCGCellFonts::Add()
{
    auto item = std::make_unique<TSCGCellFont>(this);
    if (m_grid)
        item->m_font = m_grid->font();
    // Names must stay unique; after deletions the count may already be taken.
    int number = Count() + 1;
    QString name;
    do {
        name = QStringLiteral("フォント") + QString::number(number++);
    } while (Find(name));
    item->m_name = name;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void TSCGCellFonts::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    itemChanged(nullptr);
}

void TSCGCellFonts::Clear()
{
    m_items.clear();
    itemChanged(nullptr);
}

TSCGCellFont *TSCGCellFonts::Find(const QString &name) const
{
    for (const auto &item : m_items)
        if (item->Name() == name)
            return item.get();
    return nullptr;
}

void TSCGCellFonts::itemChanged(TSCGCellFont *)
{
    if (m_grid)
        m_grid->invalidateGrid();
}
