#pragma once

#include "core/Fixed.h"
#include "core/PriceRecord.h"

#include <array>
#include <optional>

namespace kolvat {

// The values of the rate and rounding panel, without its widgets: what the
// panel holds and how it maps onto the material settings row.
//
// Combo indexes:
//   ComboBox1 (level-price digit mode): "有効桁1" 1, "有効桁10" 10,
//     "有効桁100" 100, "有効桁1000" 1000, "有効3桁" 3, "有効4桁" 4;
//   ComboBox2 (fraction) and ComboBox3 (digit rounding): "…切り上げ" 0.9,
//     "…切り捨て" 0, "…四捨五入" 0.5.
// The numeric fields hold long double values as the numeric edit control
// does; they are stored as value x 10,000 rounded to the nearest whole
// number, ties to even.
struct RatePanelSettings {
    static constexpr int FieldCount = 6;

    bool useRates = true;     // CheckGroupBox1 "単価に掛け率を使用"
    int digitModeIndex = 0;   // ComboBox1
    int fractionIndex = 0;    // ComboBox2
    int digitOffsetIndex = 0; // ComboBox3
    // avr_1 .. avr_5, avr_N: rates r1..r5 and the cost rate, in percent.
    std::array<long double, FieldCount> rates{};
    // GPAYDAY1 .. GPAYDAY5, GPAYDAY_N: base labour costs B1..B5 and B6.
    std::array<long double, FieldCount> baseLabourCosts{};

    // Price kind of field i (0..5): kinds 1..5, then 6 (cost).
    static constexpr int kindOfField(int i) { return i + 1; }

    // Index -> stored value; an index outside the list gives nullopt.
    static std::optional<Fixed> digitModeOfIndex(int index);
    static std::optional<Fixed> offsetOfIndex(int index);
    // Stored value -> index; a value matching no entry gives nullopt (the
    // control is left as it was). Digit mode 0 reads as "有効桁1".
    static std::optional<int> indexOfDigitMode(Fixed mode);
    static std::optional<int> indexOfOffset(Fixed offset);

    // Writes every value of the panel into a settings record: digit mode,
    // fraction and digit offsets (an index outside its list leaves that slot
    // as it was), the six rates, the six base labour costs and the use-rates
    // flag. Nothing else of the record changes.
    void storeInto(PriceRecord &settings) const;

    // The panel filled from a settings record, starting from the panel as it
    // is now: every value that maps onto a control replaces it, a mode or
    // offset matching no entry and a use-rates value other than 0 or 1
    // leave the control as it was.
    static RatePanelSettings filledFrom(const PriceRecord &settings, const RatePanelSettings &current);

    // Whether the six base labour fields are enabled for the material's
    // labour mode: 0 (productivity) yes, 1 (labour unit price) no, anything
    // else: leave them as they are (nullopt).
    static std::optional<bool> baseLabourFieldsEnabled(const PriceRecord &settings);
};

} // namespace kolvat
