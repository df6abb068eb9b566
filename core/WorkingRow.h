#pragma once

#include "core/Fixed.h"
#include "core/PriceRecord.h"

#include <array>

namespace kolvat {

// The five amounts the calculation computes for one price kind of a size row.
// They exist in memory only (the labour table shows them in results mode).
struct KindAmounts {
    Fixed material;
    Fixed extra1;
    Fixed extra2;
    Fixed labour;
    Fixed other;

    friend bool operator==(const KindAmounts &, const KindAmounts &) = default;
};

// A row of the material on screen: every field of its record plus, per price
// kind 1..7, the computed amounts.
class WorkingRow {
public:
    WorkingRow() = default;
    explicit WorkingRow(const PriceRecord &r)
        : record(r)
    { }

    PriceRecord record;

    // Amounts of price kind 1..7; a kind out of range gives a zero set (and
    // writes to it are discarded).
    const KindAmounts &amounts(int kind) const;
    KindAmounts &amounts(int kind);

    // Record and amounts back to blank.
    void clear();
    void clearAmounts() { amounts_.fill(KindAmounts{}); }

    // Replaces the record and drops the amounts (they belong to the old values).
    void assignRecord(const PriceRecord &r)
    {
        record = r;
        clearAmounts();
    }

private:
    std::array<KindAmounts, PriceKind::Count> amounts_{};
    KindAmounts scratch_{};
};

} // namespace kolvat
