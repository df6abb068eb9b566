#pragma once

#include <QString>

namespace kolvat {

// Numbering of the material tree and the material menu. The tree holds ten
// slot nodes, each followed by the twenty nodes of its materials, so every
// node has a fixed absolute index in display order; the material menu names
// its entries after the same scheme ("x1" slot 0, "x2" … "x21" its materials,
// "x22" slot 1 …).
class TreeNumbering {
public:
    static constexpr int SlotCount = 10;
    static constexpr int MaterialsPerSlot = 20;
    static constexpr int NodesPerSlot = MaterialsPerSlot + 1;
    static constexpr int NodeCount = SlotCount * NodesPerSlot;

    static constexpr int slotNode(int slot) { return NodesPerSlot * slot; }
    static constexpr int materialNode(int slot, int material) { return NodesPerSlot * slot + material + 1; }

    // Slot of an absolute node index; indexes outside the 210 nodes count as slot 0.
    static constexpr int slotOfNode(int node) { return node >= 0 && node < NodeCount ? node / NodesPerSlot : 0; }
    static constexpr bool isSlotNode(int node) { return node >= 0 && node < NodeCount && node % NodesPerSlot == 0; }
    // Material of a node: the material for a material node, 0 for a slot node
    // or an index outside the tree.
    static constexpr int materialOfNode(int node)
    {
        return node >= 0 && node < NodeCount && !isSlotNode(node) ? node - slotNode(slotOfNode(node)) - 1 : 0;
    }

    // Component names of the material menu.
    static QString slotEntryName(int slot) { return QStringLiteral("x%1").arg(NodesPerSlot * slot + 1); }
    static QString materialEntryName(int slot, int material)
    {
        return QStringLiteral("x%1").arg(NodesPerSlot * slot + material + 2);
    }
};

static_assert(TreeNumbering::NodeCount == 210);
static_assert(TreeNumbering::materialNode(9, 19) == 209);

} // namespace kolvat
