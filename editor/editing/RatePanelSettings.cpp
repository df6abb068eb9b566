/*
 * Translates between the rate panel's controls and a settings record. Combo box indexes map to
 * stored mode and offset values through two fixed tables, while rates and base labour costs pass
 * through long double. storeInto writes the panel into a record. filledFrom reads a record back,
 * starting from the current panel, so a stored value with no matching entry leaves that control as
 * it was.
 */
#include "editor/editing/RatePanelSettings.h"

namespace kolvat {

namespace {

// ComboBox1 entries in list order, as stored (value x 10,000).
constexpr std::array<std::int64_t, 6> DigitModes = {1 * Fixed::Scale,    10 * Fixed::Scale, 100 * Fixed::Scale,
                                                    1000 * Fixed::Scale, 3 * Fixed::Scale,  4 * Fixed::Scale};
// ComboBox2 and ComboBox3 entries: round up, round down, round half up.
constexpr std::array<std::int64_t, 3> Offsets = {9000, 0, 5000};

} // namespace

std::optional<Fixed> RatePanelSettings::digitModeOfIndex(int index)
{
    // An index outside the table returns nothing, and storeInto then leaves that record field
    // unchanged; index 6, for example, is past the six entries.
    if (index < 0 || index >= int(DigitModes.size()))
        return std::nullopt;
    return Fixed::fromRaw(DigitModes[index]);
}

std::optional<Fixed> RatePanelSettings::offsetOfIndex(int index)
{
    if (index < 0 || index >= int(Offsets.size()))
        return std::nullopt;
    return Fixed::fromRaw(Offsets[index]);
}

std::optional<int> RatePanelSettings::indexOfDigitMode(Fixed mode)
{
    // A zero mode selects the first entry, even though the table stores 1 x Scale there, so both
    // zero and that value show index 0.
    if (mode == Fixed())
        return 0;
    for (int i = 0; i < int(DigitModes.size()); ++i)
        if (mode.raw() == DigitModes[i])
            return i;
    return std::nullopt;
}

std::optional<int> RatePanelSettings::indexOfOffset(Fixed offset)
{
    // Offsets are compared as raw values: a raw 5000 matches the third entry and a raw 9000 the
    // first.
    for (int i = 0; i < int(Offsets.size()); ++i)
        if (offset.raw() == Offsets[i])
            return i;
    return std::nullopt;
}

void RatePanelSettings::storeInto(PriceRecord &settings) const
{
    if (const auto mode = digitModeOfIndex(digitModeIndex))
        settings.setLevelDigitMode(*mode);
    if (const auto offset = offsetOfIndex(fractionIndex))
        settings.setFractionOffset(*offset);
    if (const auto offset = offsetOfIndex(digitOffsetIndex))
        settings.setDigitOffset(*offset);
    // Panel field i is stored under the price kind kindOfField(i), for the base labour costs and
    // the rates alike.
    for (int i = 0; i < FieldCount; ++i) {
        settings.setBaseLabourCost(kindOfField(i), Fixed::fromLongDouble(baseLabourCosts[i]));
        settings.setRate(kindOfField(i), Fixed::fromLongDouble(rates[i]));
    }
    settings.setUseRates(useRates);
}

RatePanelSettings RatePanelSettings::filledFrom(const PriceRecord &settings, const RatePanelSettings &current)
{
    RatePanelSettings panel = current;
    if (const auto index = indexOfDigitMode(settings.levelDigitMode()))
        panel.digitModeIndex = *index;
    if (const auto index = indexOfOffset(settings.fractionOffset()))
        panel.fractionIndex = *index;
    if (const auto index = indexOfOffset(settings.digitOffset()))
        panel.digitOffsetIndex = *index;
    // Only a stored 1 or 0 changes the check; any other value keeps the current panel's check.
    if (settings.useRatesValue() == Fixed::fromInt(1))
        panel.useRates = true;
    else if (settings.useRatesValue() == Fixed())
        panel.useRates = false;
    // Unlike the combo boxes, rates and base labour costs are always overwritten from the record.
    for (int i = 0; i < FieldCount; ++i) {
        panel.rates[i] = settings.rate(kindOfField(i)).toLongDouble();
        panel.baseLabourCosts[i] = settings.baseLabourCost(kindOfField(i)).toLongDouble();
    }
    return panel;
}

std::optional<bool> RatePanelSettings::baseLabourFieldsEnabled(const PriceRecord &settings)
{
    // A labour mode of 0 enables the base labour fields and 1 disables them; any other value
    // yields nullopt.
    if (settings.labourMode() == Fixed())
        return true;
    if (settings.labourMode() == Fixed::fromInt(1))
        return false;
    return std::nullopt;
}

} // namespace kolvat
