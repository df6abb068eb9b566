#pragma once

#include "core/Fixed.h"
#include "core/WorkingRow.h"

#include <array>
#include <cstdint>
#include <span>

namespace kolvat {

// The price calculation of the size rows of one material.
//
// Every formula is evaluated exactly in decimal on the fixed-point values in
// the order written (products of two fixed-point values carried with eight
// decimals in 128-bit integers): Trunc cuts toward zero, a result goes back to
// fixed point exactly (all results here are exact with four decimals). So a
// sum that is whole is never taken a hair below it (100.1 + 0.9 rounds up to
// 101). A result beyond the 64-bit fixed-point range is saturated to the
// limit and reported: the calls return whether every result fitted, and a
// caller never keeps a row whose results did not (a saturated price is a
// wrong price).
//
// Offsets 0.9, 0 and 0.5 turn the truncation into round up (a fraction below
// 0.1 is dropped), round down and round half up. Negative values go through
// the same formulas: truncation toward zero, offsets added as for positive
// values.
//
// Modes outside their sets (a file written elsewhere) never crash:
//  - digit modes: any value whose whole part is not 10, 100, 1000, 3 or 4
//    leaves the value as it is;
//  - extra-1 mode other than exactly 0 or 1, extra-2 mode other than 0, 1,
//    2, labour mode other than 0 or 1: that element contributes 0;
//  - element decimals other than exactly 1, 2 or 3: D = 1 and the working
//    settings row's element decimals become 0;
//  - adopted digit mode exactly 0 becomes 1 in the working settings row.
class PriceCalc {
public:
    // Digit rounding of the level prices and adopted prices (mode used by its
    // whole part): 10/100/1000 -> Trunc(v / mode + off) x mode; 3/4 ->
    // significant digits, where L is the character count of v as decimal text
    // (a leading "-" counts) and nothing changes when mode >= L; any other
    // mode -> v.
    static Fixed SigRound(Fixed v, Fixed mode, Fixed off);

    // Recalculates one size row from its inputs and the material settings row:
    // level prices from rates (only while the use-rates flag is on), then per
    // price kind the five amounts, the composite and the adopted price. The
    // settings row is normalised as described above (element decimals, adopted
    // digit mode); nothing else of it changes. False when a result did not fit
    // the fixed-point range (the row then holds saturated values).
    static bool RecalcRow(WorkingRow &row, WorkingRow &settings);

    // RecalcRow for every size row: rows holds the N working rows of a
    // material, the last being its settings row, which is not recalculated.
    // Returns the first size row (1-based) whose results did not fit, or 0
    // when every result fitted.
    static int RecalcMaterial(std::span<WorkingRow> rows);

    // The batch unit-price command "現在の資材単価計算".
    enum class BatchBase {
        ListTimesRate,   // "提 出=定価×掛 率％": base list price, F = Lev / 100
        CostTimesMarkup, // "提 出=原 価×割増率％": base cost, F = Lev / 100 + 1
    };
    struct BatchSettings {
        std::array<long double, 5> lev{}; // Lev1..Lev5 as the dialog holds them
        BatchBase base = BatchBase::ListTimesRate;
        std::int64_t unit = 1;               // U: 1, 10, 100, 1000 or 10000
        Fixed offset = Fixed::fromRaw(5000); // h: 0.5, 0.9 or 0
    };

    // Factor F_k of the settings, rounded to four decimals (half to even).
    static Fixed batchFactor(long double lev, BatchBase base);

    // U x Trunc(p x F / U + h), exactly. A unit below 1 counts as 1. A price
    // beyond the fixed-point range sets *overflow (when given) to true.
    static Fixed batchLevelPrice(Fixed p, Fixed factor, std::int64_t unit, Fixed offset, bool *overflow = nullptr);

    // Sets level prices 1..5 of every size row (rows as for RecalcMaterial)
    // from the settings. Does not recalculate; the caller runs RecalcMaterial.
    // Returns the first size row (1-based) whose level prices did not fit
    // the fixed-point range, or 0 when all fitted.
    static int BatchUnitPrice(std::span<WorkingRow> rows, const BatchSettings &settings);
};

} // namespace kolvat
