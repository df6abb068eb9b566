#pragma once

#include <QString>
#include <array>

namespace kolvat {

// One price file slot: its display name and the path of its price file, both
// held exactly as stored in the configuration file.
struct PriceSlot {
    QString name;
    QString path;

    friend bool operator==(const PriceSlot &, const PriceSlot &) = default;
};

// One of the five groups of ten file slots.
struct PriceGroup {
    static constexpr int SlotCount = 10;

    QString name;
    std::array<PriceSlot, SlotCount> fileSlots; // slot j at index j - 1
    bool shown = true;                          // whether the edition offers the group at all

    friend bool operator==(const PriceGroup &, const PriceGroup &) = default;
};

} // namespace kolvat
