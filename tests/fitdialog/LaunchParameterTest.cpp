/*
 * Checks LaunchParameter::parse, which splits the dialog's start parameter into caller mode,
 * group, level, system index and system name; each case gives either the values read or the
 * defaults.
 */
#include "fitdialog/LaunchParameter.h"

#include <gtest/gtest.h>

using namespace kolvat;

struct LaunchCase {
    const char *name;
    const char *parameter;
    const char *callerMode;
    const char *groupText;
    int groupNo;
    int levelIndex;
    int systemIndex;
    const char *systemName;
};

class LaunchParameterTest : public ::testing::TestWithParam<LaunchCase> { };

TEST_P(LaunchParameterTest, FieldsTakeTheirValuesOrDefaults)
{
    const LaunchCase &c = GetParam();
    const LaunchParameter p = LaunchParameter::parse(QString::fromUtf8(c.parameter));
    EXPECT_EQ(p.callerMode, QString::fromUtf8(c.callerMode));
    EXPECT_EQ(p.groupText, QString::fromUtf8(c.groupText));
    EXPECT_EQ(p.groupNo, c.groupNo);
    EXPECT_EQ(p.levelIndex, c.levelIndex);
    EXPECT_EQ(p.systemIndex, c.systemIndex);
    EXPECT_EQ(p.systemName, QString::fromUtf8(c.systemName));
}

// Only semicolon-ended fields count, so an unended "系統A" is dropped. A group of zero, or one that
// is no number, gives group number 1, while groupText keeps the text. A level or system index that
// is no number gives 0, while 9 and -1 are taken as they stand.
INSTANTIATE_TEST_SUITE_P(Parameters, LaunchParameterTest,
                         ::testing::Values(LaunchCase{"full", "0;3;2;4;系統A;", "0", "3", 3, 2, 4, "系統A"},
                                           // Fields 3 to 5 repeat the last ended field.
                                           LaunchCase{"twoFields", "0;2;", "0", "2", 2, 2, 2, "2"},
                                           LaunchCase{"none", "", "", "", 1, 0, 0, ""},
                                           LaunchCase{"noSemicolon", "0 3 2", "", "", 1, 0, 0, ""},
                                           LaunchCase{"groupSeven", "0;7;0;0;x;", "0", "7", 7, 0, 0, "x"},
                                           LaunchCase{"groupZeroAndNotNumbers", "1;0;a;b;名;", "1", "0", 1, 0, 0, "名"},
                                           LaunchCase{"groupText", "0;abc;9;-1;;", "0", "abc", 1, 9, -1, ""},
                                           LaunchCase{"unendedTail", "0;3;2;4;系統A", "0", "3", 3, 2, 4, "4"}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });
