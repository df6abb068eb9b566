/*
 * Works out which list columns hold name, size, list price and cost, and which record, if any, is
 * the heading, for PriceListImport::apply. A heading is first searched for among the first ten
 * records by heading words. A columns option takes precedence over this: its entries are column
 * numbers or heading texts, and text entries choose the heading afresh. Without the option, the
 * detected heading gives the columns. Without a heading, the default columns stand, with cost
 * added when some line has a fourth field. Failures set *problemLine and *problem and return
 * nullopt.
 */
#include "tools/kolvat/PriceListLayout.h"

#include "tools/kolvat/PriceListImport.h"

#include <QStringList>

namespace kolvat {

namespace {

// Role labels for messages, in the order of the columns option entries.
const char *const RoleNames[] = {"NAME", "SIZE", "LIST", "COST"};

// Heading texts by role, compared with the width-folded, lower-case heading
// cell (a cell containing one of them). Cost is tried first: "仕入単価" is a
// cost, not a list price.
const std::vector<QStringList> &headingWords()
{
    // Entries are in role order (name, size, list, cost), as in RoleNames. They are matched as
    // substrings, so "定価(円)" names the list price.
    static const std::vector<QStringList> words = {
        {QStringLiteral("名称"), QStringLiteral("品名"), QStringLiteral("資材名"), QStringLiteral("材料名"),
         QStringLiteral("商品名"), QStringLiteral("name")},
        {QStringLiteral("サイズ"), QStringLiteral("呼び径"), QStringLiteral("呼径"), QStringLiteral("仕様"),
         QStringLiteral("規格"), QStringLiteral("寸法"), QStringLiteral("size"), QStringLiteral("spec")},
        {QStringLiteral("定価"), QStringLiteral("list"), QStringLiteral("価格"), QStringLiteral("単価"),
         QStringLiteral("price")},
        {QStringLiteral("原価"), QStringLiteral("仕入"), QStringLiteral("仕切"), QStringLiteral("cost"),
         QStringLiteral("net")},
    };
    return words;
}

} // namespace

std::optional<PriceListLayout::Role> PriceListLayout::roleOfHeading(const QString &cell)
{
    // Folding and lower-casing let "Price" or "ＰＲＩＣＥ" match "price".
    const QString folded = PriceListImport::matchKey(cell).toLower();
    if (folded.isEmpty())
        return std::nullopt;
    using R = PriceListLayout::Role;
    // Order matters: "仕入単価" holds both 単価 and 仕入, and trying cost first names it a cost. A cell
    // names at most one role.
    for (R role : {R::Cost, R::List, R::Size, R::Name}) {
        for (const QString &w : headingWords()[role]) {
            if (folded.contains(w))
                return role;
        }
    }
    return std::nullopt;
}

std::optional<PriceListLayout> PriceListLayout::of(const std::vector<CsvText::Record> &records,
                                                   const QString &columnsOption, int *problemLine, QString *problem)
{
    const auto failed = [&](int line, const QString &reason) -> std::optional<PriceListLayout> {
        *problemLine = line;
        *problem = reason;
        return std::nullopt;
    };
    const auto matchKey = [](const QString &text) { return PriceListImport::matchKey(text); };
    const auto parsePrice = [](const QString &text, QString *reason) {
        return PriceListImport::parsePrice(text, reason);
    };

    // The heading: among the first lines (a maker's list may open with a
    // title), the first that names at least two of the columns and whose
    // list price cell is not a number. Lines before it are not read.
    constexpr int HeadingSearch = 10;
    // The records here are only lines with content, so the ten searched are ten non-blank lines.
    const int searched = std::min<int>(HeadingSearch, int(records.size()));
    int headingIndex = -1;
    std::array<int, RoleCount> headingColumns{-1, -1, -1, -1};
    for (int h = 0; h < searched && headingIndex < 0; ++h) {
        const QStringList &fields = records[h].fields;
        std::array<int, RoleCount> found{-1, -1, -1, -1};
        int roles = 0;
        // Only the first cell for each role counts, so roles counts distinct roles.
        for (int i = 0; i < fields.size(); ++i) {
            if (const auto role = roleOfHeading(fields[i]); role && found[*role] < 0) {
                found[*role] = i;
                ++roles;
            }
        }
        // Without a list heading word, the third column is taken as the price cell. A line that
        // names two roles but has a parsable price there is data, not a heading.
        const int listColumn = found[List] >= 0 ? found[List] : 2;
        QString ignored;
        const bool numericPrice = listColumn < fields.size() && parsePrice(fields[listColumn], &ignored).has_value();
        // The first qualifying line wins, and the loop stops there.
        if (roles >= 2 && !numericPrice) {
            headingIndex = h;
            headingColumns = found;
        }
    }

    PriceListLayout layout;
    auto &columns = layout.columns;
    if (!columnsOption.isEmpty()) {
        const QStringList entries = columnsOption.split(QLatin1Char(','));
        if (entries.size() < 3 || entries.size() > 4)
            return failed(0, QStringLiteral("--columns needs NAME,SIZE,LIST or NAME,SIZE,LIST,COST"));
        // Columns that the option leaves out, such as cost when it has three entries, stay -1.
        columns = {-1, -1, -1, -1};
        QStringList texts; // entries that name a heading text
        for (const QString &entry : entries) {
            bool isNumber = false;
            entry.trimmed().toInt(&isNumber);
            if (!isNumber)
                texts << matchKey(entry);
        }
        // Columns named by heading text: the heading is the first line that
        // holds the most of them (a text it lacks is reported below).
        if (!texts.isEmpty()) {
            // With any text entry, the detected heading is discarded. The heading becomes the
            // earliest searched line holding the most texts as whole folded cells, or none if no
            // line holds any. With only numeric entries, the detected heading stays and data
            // starts after it.
            headingIndex = -1;
            int best = 0;
            for (int h = 0; h < searched; ++h) {
                QStringList cells;
                for (const QString &f : records[h].fields)
                    cells << matchKey(f);
                int held = 0;
                for (const QString &t : texts)
                    held += cells.contains(t) ? 1 : 0;
                if (held > best) {
                    best = held;
                    headingIndex = h;
                }
            }
        }
        for (int role = 0; role < int(entries.size()); ++role) {
            const QString entry = entries[role].trimmed();
            bool isNumber = false;
            const int number = entry.toInt(&isNumber);
            // Numbers are 1-based. 0 or a negative number falls through to the heading lookup and
            // fails there unless a heading cell reads the same.
            if (isNumber && number >= 1) {
                columns[role] = number - 1;
                continue;
            }
            if (headingIndex >= 0) {
                const QStringList &heading = records[headingIndex].fields;
                // When the heading holds the text more than once, the last such cell is taken.
                for (int i = 0; i < heading.size(); ++i) {
                    if (matchKey(heading[i]) == matchKey(entry))
                        columns[role] = i;
                }
            }
            if (columns[role] < 0)
                return failed(
                    0,
                    QStringLiteral("--columns: %1 column \"%2\" is neither a column number nor a heading of the list")
                        .arg(QString::fromLatin1(RoleNames[role]), entry));
        }
    } else if (headingIndex >= 0) {
        const int headingLine = records[headingIndex].line;
        // A detected heading must name list price, name and size; cost is optional and stays -1
        // when not named.
        if (headingColumns[List] < 0)
            return failed(
                headingLine,
                QStringLiteral("the heading names no list price column (定価); give --columns NAME,SIZE,LIST"));
        if (headingColumns[Name] < 0 || headingColumns[Size] < 0)
            return failed(
                headingLine,
                QStringLiteral("the heading names no %1 column; give --columns NAME,SIZE,LIST")
                    .arg(headingColumns[Name] < 0 ? QStringLiteral("name (品名)") : QStringLiteral("size (サイズ)")));
        columns = headingColumns;
    } else {
        // Without a heading: name, size, list price and, when the lines have
        // a fourth column, cost.
        int widest = 0;
        // The widest line decides: one four-field line among three-field lines sets cost to the
        // fourth column.
        for (const auto &r : records)
            widest = std::max<int>(widest, int(r.fields.size()));
        if (widest < 3)
            return failed(0,
                          QStringLiteral("not CSV with a price column: no line has the three columns name, size "
                                         "and list price (separated by \",\" or tab)"));
        if (widest >= 4)
            columns[Cost] = 3;
    }

    // A headingIndex of -1 tells apply that data begins at the first record.
    layout.headingIndex = headingIndex;
    return layout;
}

} // namespace kolvat
