#pragma once

#include "tools/kolvat/CsvText.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kolvat {

// Where the columns of a maker's price list are. The columns option
// "NAME,SIZE,LIST[,COST]" names them by number (1-based) or heading text;
// without it a heading line names them (found by its texts among the first
// ten lines, so a title above it is skipped); without a heading they are
// name, size, list price and, when the lines have a fourth column, cost.
struct PriceListLayout {
    enum Role { Name, Size, List, Cost, RoleCount };

    int headingIndex = -1;                           // index of the heading record; -1: none
    std::array<int, RoleCount> columns{0, 1, 2, -1}; // 0-based; cost -1: no cost column

    // nullopt with *problemLine (0: the list as a whole) and *problem when
    // the columns cannot be found.
    static std::optional<PriceListLayout> of(const std::vector<CsvText::Record> &records, const QString &columnsOption,
                                             int *problemLine, QString *problem);

    // The role a heading cell names, if any.
    static std::optional<Role> roleOfHeading(const QString &cell);
};

} // namespace kolvat
