#pragma once

#include "core/Fixed.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace kolvat {

class PriceFile;

// One value that differs between two price files.
struct ValueChange {
    int material = 0;
    int row = 0;          // size row 1..N-1; 0 for a text of the whole material
    QString spec;         // the row's size in the new file (old when the new one is empty)
    QString field;        // what changed: "定価", "複合単価 LEVEL1", "仕様" ...
    bool isText = false;  // oldText/newText instead of the numbers
    bool isMoney = false; // a price: difference and percent are reported
    Fixed oldValue;
    Fixed newValue;
    QString oldText;
    QString newText;

    Fixed difference() const { return Fixed::fromRaw(newValue.raw() - oldValue.raw()); }
    // The change in tenths of a percent of the old value, rounded half away
    // from zero; nullopt when the old value is 0 or the value is no price.
    std::optional<std::int64_t> percentTenths() const;
};

// Rows changed and the largest rise and fall of prices, of one material or
// of the whole file.
struct ChangeSummary {
    int rowsChanged = 0;
    std::optional<ValueChange> largestRise;
    std::optional<ValueChange> largestFall;
};

struct MaterialDiff {
    int material = 0;
    QString oldName;
    QString newName;
    std::vector<ValueChange> changes; // material texts first, then by row
    ChangeSummary summary;
};

struct DiffReport {
    std::vector<MaterialDiff> materials; // only materials with a change
    ChangeSummary total;
    bool equal() const { return materials.empty(); }
};

// The revision report between two price files of the same size: for every
// material (by position) and size row, each value that differs. Prices
// (list price, cost, the five level prices, composite and adopted prices,
// labour prices, extra elements) come with difference and percent; factors
// (quantity, labour productivity, other rate) with old and new; texts (the
// eight material texts, size and unit) as old and new text.
class PriceDiff {
public:
    struct Options {
        QSet<int> kinds; // price kinds 1..7 whose columns are compared; empty: all
    };

    // Both files must have the same rows per material (the caller checks).
    static DiffReport compare(const PriceFile &oldFile, const PriceFile &newFile, const Options &options = {});

    // The report as text for the terminal: a block per material (a changed
    // name said first), one line per value, the material's summary, then the
    // total.
    static QString text(const DiffReport &report);

    // The report as CSV for a spreadsheet: a heading line, then one line per
    // value (資材, 資材名称, 行, 仕様, 項目, 旧, 新, 差額, 増減率(%)).
    static QString csv(const DiffReport &report);

    // "1000 -> 1100 (+100, +10.0%)", as both reports show a value.
    static QString describe(const ValueChange &change);
    // "+10.0%" from tenths of a percent.
    static QString percentText(std::int64_t tenths, bool withSign = true);
};

} // namespace kolvat
