#pragma once

#include <QStringView>

namespace kolvat {

// What the command line of the price manager opens: one optional parameter of
// ";"-ended fields, group, file slot and material ("1;3;0;"). Fields are read
// with NthField, so a short parameter reuses its last complete field ("2;"
// opens group 2, slot 2, material 2). A field that is empty, not a whole
// number or out of range gives its default: group 1 (0 also reads as 1),
// slot 1, material 0.
struct CommandLineSelection {
    static constexpr int DefaultGroup = 1;
    static constexpr int DefaultSlot = 1;
    static constexpr int DefaultMaterial = 0;

    int group = DefaultGroup;       // 1 .. 5
    int slot = DefaultSlot;         // 1 .. 10 within the group
    int material = DefaultMaterial; // 0 .. 19

    static CommandLineSelection parse(QStringView parameter);

    friend bool operator==(const CommandLineSelection &, const CommandLineSelection &) = default;
};

} // namespace kolvat
