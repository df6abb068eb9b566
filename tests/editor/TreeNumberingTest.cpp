/*
 * Tests TreeNumbering's mapping between tree node indexes and (slot, material) pairs, and the menu
 * entry names built from them. The cases fit 21 nodes per slot: node 21·s is slot s's own node,
 * and node 21·s + 1 + m is its material m. So 87 = 4·21 + 3 gives slot 4, material 2. Indexes
 * outside 0..209, such as 210 and -1, give slot 0, material 0 and are not slot nodes. Entry names
 * are "x" followed by the node index plus one.
 */
#include "editor/TreeNumbering.h"

#include <gtest/gtest.h>

using kolvat::TreeNumbering;

namespace {

// One expected mapping. slotNode tells whether the node is a slot's own node rather than one of
// its materials.
struct NodeCase {
    int node;
    int slot;
    int material;
    bool slotNode;
};

class TreeNumberingTest : public ::testing::TestWithParam<NodeCase> { };

TEST_P(TreeNumberingTest, NodeMapsToSlotAndMaterial)
{
    const NodeCase c = GetParam();
    // All three lookups are checked on every case, so an index out of range must give 0, 0 and
    // false, not fail.
    EXPECT_EQ(TreeNumbering::slotOfNode(c.node), c.slot);
    EXPECT_EQ(TreeNumbering::materialOfNode(c.node), c.material);
    EXPECT_EQ(TreeNumbering::isSlotNode(c.node), c.slotNode);
}

// Includes both edges of each slot (20 is material 19 of slot 0, 21 begins slot 1) and one index
// past each end of the range.
INSTANTIATE_TEST_SUITE_P(Nodes, TreeNumberingTest,
                         ::testing::Values(NodeCase{0, 0, 0, true}, NodeCase{1, 0, 0, false},
                                           NodeCase{20, 0, 19, false}, NodeCase{21, 1, 0, true},
                                           NodeCase{22, 1, 0, false}, NodeCase{87, 4, 2, false},
                                           NodeCase{189, 9, 0, true}, NodeCase{209, 9, 19, false},
                                           NodeCase{210, 0, 0, false}, NodeCase{-1, 0, 0, false}));

// Visits every slot and material in both directions. isSlotNode is checked only by the cases
// above.
TEST(TreeNumbering, EveryNodeRoundTrips)
{
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        // A slot's own node must map back to that slot. Its material is not checked here.
        EXPECT_EQ(TreeNumbering::slotOfNode(TreeNumbering::slotNode(s)), s);
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m) {
            const int node = TreeNumbering::materialNode(s, m);
            EXPECT_EQ(TreeNumbering::slotOfNode(node), s);
            EXPECT_EQ(TreeNumbering::materialOfNode(node), m);
        }
    }
}

TEST(TreeNumbering, MenuEntryNames)
{
    // Worked from node indexes: slot 9 is node 189, so x190. Material (1, 0) is node 22, so x23.
    EXPECT_EQ(TreeNumbering::slotEntryName(0), QStringLiteral("x1"));
    EXPECT_EQ(TreeNumbering::slotEntryName(9), QStringLiteral("x190"));
    EXPECT_EQ(TreeNumbering::materialEntryName(0, 0), QStringLiteral("x2"));
    EXPECT_EQ(TreeNumbering::materialEntryName(0, 19), QStringLiteral("x21"));
    EXPECT_EQ(TreeNumbering::materialEntryName(1, 0), QStringLiteral("x23"));
    EXPECT_EQ(TreeNumbering::materialEntryName(9, 19), QStringLiteral("x210"));
}

} // namespace
