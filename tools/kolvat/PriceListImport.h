#pragma once

#include "core/Fixed.h"
#include "tools/kolvat/PriceDiff.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolvat {

class PriceFile;

// A maker's price list (CSV) read into a price file: every size row whose
// material name (row 1 text of the material) and size (the row's spec) match
// a line of the list gets the line's list price, and its cost when the list
// has a cost column; each touched material is then recalculated as the
// editor recalculates it (where the material uses rates, the rate rule sets
// the level prices from the new list price).
//
// Names and sizes are compared after width folding (NFKC: "ＪＩＳ" is "JIS",
// "ﾌﾚｷ" is "フレキ") with spaces trimmed at both ends.
//
// The list: code page 932 or UTF-8 with or without BOM (detected), "," or
// tab separated (detected), RFC 4180 quoting, an optional heading line
// recognised by its texts among the first ten lines (lines above it, such as
// a title, are not read). Columns: name, size, list price and optionally
// cost, in this order unless the heading or the columns option says
// otherwise.
//
// All or nothing: when a matched line is not valid (a price that is not a
// whole number, negative, beyond the fixed-point range, or whose material's
// recalculation would leave that range), or the list itself cannot be read,
// the file is not changed at all.
class PriceListImport {
public:
    struct LineProblem {
        int line = 0; // 0: the list as a whole
        QString reason;
    };
    struct RowRef {
        int material = 0;
        int row = 0; // size row 1..N-1
        QString name;
        QString spec;
    };
    struct ListLine {
        int line = 0;
        QString name;
        QString size;
        std::vector<RowRef> rows; // the rows it matched
        QString problem;          // why its prices cannot be used, or empty
    };

    struct Report {
        QString encoding;                  // "UTF-8" or "CP932"
        QString separator;                 // "commas" or "tabs"
        int headingLine = 0;               // 0: no heading
        int dataLines = 0;                 // lines with a name or size
        std::vector<ListLine> matched;     // lines that matched one row or more
        std::vector<ListLine> unmatched;   // lines that matched no row
        std::vector<ListLine> ambiguous;   // lines that matched more than one row (also in matched)
        std::vector<RowRef> notMentioned;  // sizes of touched materials the list did not name
        std::vector<LineProblem> problems; // what stopped the import
        DiffReport changes;                // the file before against after
        bool ok() const { return problems.empty(); }
    };

    // The columns option "NAME,SIZE,LIST[,COST]": each entry a column number
    // (1-based) or a heading text of the list. Empty: from the heading, or
    // the default order.
    explicit PriceListImport(const QString &columnsOption = {})
        : columnsOption_(columnsOption)
    { }

    // Reads the list and applies it to file. The file is changed only when
    // the report has no problems.
    Report apply(PriceFile &file, const QByteArray &listBytes) const;

    // The report as text for the terminal.
    static QString text(const Report &report);

    // Width folding and trimming of a name or size for the comparison.
    static QString matchKey(const QString &text);

    // A price of the list: digits with optional "," grouping, an optional
    // leading "¥" or trailing "円", full-width digits allowed. nullopt with
    // *reason when it is empty, not a number, negative, not whole or beyond
    // the fixed-point range.
    static std::optional<Fixed> parsePrice(const QString &text, QString *reason);

private:
    QString columnsOption_;
};

} // namespace kolvat
