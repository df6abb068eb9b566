#include "editor/CommandLineSelection.h"

#include <gtest/gtest.h>

#include <QString>

using kolvat::CommandLineSelection;

namespace {

struct LineCase {
    const char *parameter;
    CommandLineSelection expected;
};

class CommandLineSelectionTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(CommandLineSelectionTest, ReadsGroupSlotMaterial)
{
    const LineCase &c = GetParam();
    const CommandLineSelection s = CommandLineSelection::parse(QString::fromUtf8(c.parameter));
    EXPECT_EQ(s.group, c.expected.group) << c.parameter;
    EXPECT_EQ(s.slot, c.expected.slot) << c.parameter;
    EXPECT_EQ(s.material, c.expected.material) << c.parameter;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSelectionTest,
    ::testing::Values(LineCase{"", {1, 1, 0}}, LineCase{"1;3;0;", {1, 3, 0}}, LineCase{"5;10;19;", {5, 10, 19}},
                      LineCase{"2;", {2, 2, 2}},                             // the last complete field is reused
                      LineCase{"3;4;", {3, 4, 4}}, LineCase{"2", {1, 1, 0}}, // no complete field at all
                      LineCase{"0;2;5;", {1, 2, 5}},                         // group 0 reads as 1
                      LineCase{"a;b;c;", {1, 1, 0}},                         // letters give the defaults
                      LineCase{"2;x;7;", {2, 1, 7}}, LineCase{"6;11;20;", {1, 1, 0}}, // out of range gives the defaults
                      LineCase{"-1;-1;-1;", {1, 1, 0}}, LineCase{"99999999999;1;1;", {1, 1, 1}}, // too large for an int
                      LineCase{"2;3;4;trailing", {2, 3, 4}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

} // namespace
