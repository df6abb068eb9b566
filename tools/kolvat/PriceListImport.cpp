/*
 * Imports a maker's price list into a price file in stages. The bytes are decoded and split into
 * CSV records, blank records are dropped, and PriceListLayout picks the columns and the heading.
 * The file's size rows are then indexed by folded material name and size. Each data line is
 * matched and its prices checked, and the prices for each (material, row) pair are gathered, with
 * conflicts reported. Only when no problem was found are the prices written into a copy of the
 * file, each touched material recalculated, and the copy moved into the file. text renders the
 * resulting Report for the terminal.
 */
#include "tools/kolvat/PriceListImport.h"

#include "core/Cp932.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "tools/kolvat/CsvText.h"
#include "tools/kolvat/PriceListLayout.h"

#include <QHash>
#include <QStringDecoder>
#include <map>
#include <set>

namespace kolvat {

namespace {

// The text of the list: UTF-8 (a BOM, or bytes that are valid UTF-8), else
// code page 932.
bool decodeList(const QByteArray &bytes, QString *text, QString *encoding, QString *problem)
{
    // NUL bytes are refused before any decoding, so a binary file gets a plain message rather than
    // an encoding error.
    if (bytes.contains('\0')) {
        *problem = QStringLiteral("the price list is not a text file (it holds NUL bytes); it is not CSV");
        return false;
    }
    // With a BOM the rest must be UTF-8; code page 932 is not tried.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        *text = utf8.decode(bytes.mid(3));
        *encoding = QStringLiteral("UTF-8");
        if (utf8.hasError()) {
            *problem = QStringLiteral("the price list starts with a UTF-8 mark but is not valid UTF-8");
            return false;
        }
        return true;
    }
    // Without a BOM, UTF-8 is tried first. Plain ASCII passes here and is reported as UTF-8; code
    // page 932 is the fallback only for bytes that are not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError()) {
        *text = asUtf8;
        *encoding = QStringLiteral("UTF-8");
        return true;
    }
    bool ok = false;
    *text = Cp932::decode(bytes, &ok);
    *encoding = QStringLiteral("CP932");
    if (!ok) {
        *problem = QStringLiteral("the price list is neither UTF-8 nor code page 932 text");
        return false;
    }
    return true;
}

// Fields holding only whitespace count as empty, so a line like ", ," is blank.
bool isBlank(const QStringList &fields)
{
    for (const QString &f : fields) {
        if (!f.trimmed().isEmpty())
            return false;
    }
    return true;
}

QString keyOf(const QString &name, const QString &size)
{
    // The U+001F control character between the parts keeps different splits apart: "AB"+"C" and
    // "A"+"BC" give different keys, as long as neither text holds that character.
    return name + QChar(0x1F) + size;
}

} // namespace

QString PriceListImport::matchKey(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC).trimmed();
}

std::optional<Fixed> PriceListImport::parsePrice(const QString &text, QString *reason)
{
    // Folding comes first so that full-width digits, commas and yen signs take their ASCII forms.
    // Example: "¥1,200円" loses the sign to become "1,200円", then the suffix to become "1,200",
    // then the grouping to become "1200".
    QString t = matchKey(text);
    // A backslash is accepted in place of the yen sign.
    if (t.startsWith(u'¥') || t.startsWith(u'\\'))
        t = t.mid(1).trimmed();
    if (t.endsWith(u'円'))
        t.chop(1);
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) {
        *reason = QStringLiteral("no price");
        return std::nullopt;
    }
    const auto value = Fixed::fromText(t);
    if (!value) {
        // Digits only, but too many for the fixed-point range.
        bool digits = !t.isEmpty();
        // A leading sign is skipped. Every other character must be a digit or a dot for the text
        // to get the out-of-range message.
        for (int i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0; i < t.size(); ++i)
            digits = digits && ((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'.');
        *reason = digits ? QStringLiteral("the price %1 exceeds the fixed-point range (922337203685477.5807)").arg(text)
                         : QStringLiteral("the price \"%1\" is not a number").arg(text);
        return std::nullopt;
    }
    // A price that parses is still refused if it is below zero or has a fraction, each with its
    // own reason, in that order.
    if (value->raw() < 0) {
        *reason = QStringLiteral("the price %1 is negative").arg(text);
        return std::nullopt;
    }
    if (!value->isWhole()) {
        *reason = QStringLiteral("the price %1 is not a whole number").arg(text);
        return std::nullopt;
    }
    return value;
}

PriceListImport::Report PriceListImport::apply(PriceFile &file, const QByteArray &listBytes) const
{
    Report report;
    // fail returns a copy of the report with the problem added; it serves the early exits before
    // any prices are gathered.
    const auto fail = [&](int line, const QString &reason) {
        report.problems.push_back({line, reason});
        return report;
    };

    QString text;
    QString problem;
    if (!decodeList(listBytes, &text, &report.encoding, &problem))
        return fail(0, problem);
    const QChar separator = CsvText::detectSeparator(text);
    report.separator = separator == QLatin1Char('\t') ? QStringLiteral("tabs") : QStringLiteral("commas");
    std::vector<CsvText::Record> records;
    int problemLine = 0;
    if (!CsvText::parse(text, separator, &records, &problem, &problemLine))
        return fail(problemLine, QStringLiteral("not CSV: %1").arg(problem));
    // Blank records are dropped before the layout is chosen, so the heading search and the column
    // count see only lines with content. Records keep their own line numbers for messages.
    std::erase_if(records, [](const CsvText::Record &r) { return isBlank(r.fields); });
    if (records.empty())
        return fail(0, QStringLiteral("the price list holds no lines"));

    int layoutLine = 0;
    const auto layout = PriceListLayout::of(records, columnsOption_, &layoutLine, &problem);
    if (!layout)
        return fail(layoutLine, problem);
    const auto &columns = layout->columns;
    using Role = PriceListLayout::Role;

    // Size rows of the file by name and size.
    QHash<QString, std::vector<RowRef>> rowsByKey;
    // For each material whose first record has a non-empty folded name, size row r (1..n-1) is
    // record r - 1 and is keyed by the name and that record's spec. Rows with an empty spec are
    // not indexed. Several rows, even in different materials, can share one key.
    const int n = file.rowsPerMaterial();
    for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
        const auto rows = file.material(m);
        const QString name = rows[0].text();
        const QString nameKey = matchKey(name);
        if (nameKey.isEmpty())
            continue;
        for (int r = 1; r < n; ++r) {
            const QString spec = rows[r - 1].spec();
            const QString specKey = matchKey(spec);
            if (!specKey.isEmpty())
                rowsByKey[keyOf(nameKey, specKey)].push_back({m, r, name, spec});
        }
    }

    // The prices that one line gives one row, with the number of the line that gave them.
    struct Assignment {
        int line;
        Fixed list;
        std::optional<Fixed> cost;
    };
    std::map<std::pair<int, int>, Assignment> assigned; // (material, row) -> prices
    std::map<int, std::vector<int>> linesOfMaterial;    // material -> lines that touched it
    // A missing column (-1) or one beyond the end of a short line reads as an empty cell.
    const auto cell = [](const QStringList &fields, int column) {
        return column >= 0 && column < fields.size() ? fields[column] : QString();
    };
    report.headingLine = layout->headingIndex >= 0 ? records[layout->headingIndex].line : 0;
    // headingIndex is -1 when there is no heading, so data then starts at the first record.
    const auto firstData = records.begin() + (layout->headingIndex + 1);
    for (auto it = firstData; it != records.end(); ++it) {
        const CsvText::Record &rec = *it;
        ListLine line;
        line.line = rec.line;
        line.name = matchKey(cell(rec.fields, columns[Role::Name]));
        line.size = matchKey(cell(rec.fields, columns[Role::Size]));
        if (line.name.isEmpty() && line.size.isEmpty())
            continue; // a note or sub-heading without a product
        ++report.dataLines;
        QString reason;
        const auto list = parsePrice(cell(rec.fields, columns[Role::List]), &reason);
        std::optional<Fixed> cost;
        // Cost is parsed only when the list price parsed and the line has a non-empty cost cell.
        // reason then holds the cost's failure, with a "cost: " prefix.
        if (list && columns[Role::Cost] >= 0 && !matchKey(cell(rec.fields, columns[Role::Cost])).isEmpty()) {
            cost = parsePrice(cell(rec.fields, columns[Role::Cost]), &reason);
            if (!cost)
                reason = QStringLiteral("cost: ") + reason;
        }
        // A line is usable when its list price parsed and its cost is absent, empty or parsed.
        const bool valid =
            list && (columns[Role::Cost] < 0 || matchKey(cell(rec.fields, columns[Role::Cost])).isEmpty() || cost);
        if (!valid)
            line.problem = reason;
        const auto found = rowsByKey.constFind(keyOf(line.name, line.size));
        // Unmatched lines are only reported, with any price problem noted; their prices never stop
        // the import.
        if (found == rowsByKey.constEnd()) {
            report.unmatched.push_back(line);
            continue;
        }
        line.rows = *found;
        // An invalid price on a matched line becomes a problem, which blocks the whole import
        // below.
        if (!valid) {
            report.problems.push_back({rec.line, reason});
        } else {
            for (const RowRef &row : line.rows) {
                const auto key = std::make_pair(row.material, row.row);
                const auto before = assigned.find(key);
                // Two lines may name the same row only with equal list price and cost; an absent
                // cost differs from any given cost. A later line with equal prices replaces the
                // earlier one as the row's source.
                if (before != assigned.end() && (before->second.list != *list || before->second.cost != cost)) {
                    report.problems.push_back({rec.line,
                                               QStringLiteral("gives material %1 row %2 [%3] other prices than line %4")
                                                   .arg(row.material)
                                                   .arg(row.row)
                                                   .arg(row.spec)
                                                   .arg(before->second.line)});
                    // The conflicting line leaves the earlier assignment in place.
                    continue;
                }
                assigned[key] = {rec.line, *list, cost};
                linesOfMaterial[row.material].push_back(rec.line);
            }
        }
        // A line counts as matched even when its prices were invalid or conflicted, and ambiguous
        // lines are also in matched.
        if (line.rows.size() > 1)
            report.ambiguous.push_back(line);
        report.matched.push_back(line);
    }

    // Sizes of the touched materials that no line named.
    for (const auto &[m, lines] : linesOfMaterial) {
        // Only materials that some line touched are checked. Rows with an empty spec are skipped,
        // as in the index above.
        const auto rows = file.material(m);
        for (int r = 1; r < n; ++r) {
            if (!matchKey(rows[r - 1].spec()).isEmpty() && !assigned.contains({m, r}))
                report.notMentioned.push_back({m, r, rows[0].text(), rows[r - 1].spec()});
        }
    }
    // Problems from the lines stop the import here, before the file is copied.
    if (!report.problems.empty())
        return report;

    // All writes go to a copy, and the file itself is replaced only at the end.
    PriceFile revised = file;
    for (const auto &[key, a] : assigned) {
        PriceRecord &rec = revised.material(key.first)[key.second - 1];
        rec.setListPrice(a.list);
        // Without a cost value, the row keeps its cost price.
        if (a.cost)
            rec.setCostPrice(*a.cost);
    }
    for (const auto &[m, lines] : linesOfMaterial) {
        auto materialRecords = revised.material(m);
        std::vector<WorkingRow> rows(materialRecords.begin(), materialRecords.end());
        // RecalcMaterial returns 0 on success; otherwise it returns a row number whose prices
        // would overflow. Each distinct line that touched the material is then charged once, in
        // line order, through the set.
        if (const int row = PriceCalc::RecalcMaterial(rows)) {
            for (int line : std::set<int>(lines.begin(), lines.end()))
                report.problems.push_back(
                    {line,
                     QStringLiteral("the prices of material %1 row %2 would exceed the fixed-point range "
                                    "(922337203685477.5807)")
                         .arg(m)
                         .arg(row)});
            // The failing material's recalculated rows are not written back.
            continue;
        }
        // Only the first n - 1 working rows, the size rows, are copied back; the last record stays
        // as it is in the copy.
        for (int r = 0; r + 1 < n; ++r)
            materialRecords[r] = rows[r].record;
    }
    if (!report.problems.empty())
        return report;
    // The diff is taken before the move, while file still holds the original.
    report.changes = PriceDiff::compare(file, revised);
    file = std::move(revised);
    return report;
}

QString PriceListImport::text(const Report &report)
{
    QString out;
    const auto rowText = [](const RowRef &r) {
        return QStringLiteral("material %1 %2 row %3 [%4]").arg(r.material).arg(r.name).arg(r.row).arg(r.spec);
    };
    // The summary line appears only once an encoding was set; a list refused for NUL bytes has
    // none.
    if (!report.encoding.isEmpty())
        out += QStringLiteral("price list: %1, %2, %3, %4 lines with a product\n")
                   .arg(report.encoding, report.separator,
                        report.headingLine > 0 ? QStringLiteral("heading on line %1").arg(report.headingLine)
                                               : QStringLiteral("no heading"))
                   .arg(report.dataLines);
    for (const LineProblem &p : report.problems) {
        out += p.line > 0 ? QStringLiteral("error: line %1: %2\n").arg(p.line).arg(p.reason)
                          : QStringLiteral("error: %1\n").arg(p.reason);
    }
    // Changes are listed only for an import that succeeded.
    if (report.ok()) {
        out += QStringLiteral("changes:\n");
        if (report.changes.equal()) {
            out += QStringLiteral("  none: every matched row already holds these prices\n");
        } else {
            for (const QString &line : PriceDiff::text(report.changes).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                out += QStringLiteral("  ") + line + QLatin1Char('\n');
        }
    }
    // Counts rows per matched line, so a row matched by two lines adds two, and an ambiguous line
    // adds each of its rows.
    int unchangedMatches = 0;
    for (const ListLine &l : report.matched)
        unchangedMatches += int(l.rows.size());
    out += QStringLiteral("matched: %1 lines, %2 rows\n").arg(report.matched.size()).arg(unchangedMatches);
    for (const ListLine &l : report.ambiguous) {
        QStringList rows;
        for (const RowRef &r : l.rows)
            rows << rowText(r);
        out += QStringLiteral("matches more than one row: line %1: %2 %3: %4\n")
                   .arg(l.line)
                   .arg(l.name, l.size, rows.join(QStringLiteral(", ")));
    }
    for (const ListLine &l : report.unmatched) {
        out += QStringLiteral("not matched: line %1: %2 %3%4\n")
                   .arg(l.line)
                   .arg(l.name, l.size,
                        l.problem.isEmpty() ? QString() : QStringLiteral(" (") + l.problem + QLatin1Char(')'));
    }
    for (const RowRef &r : report.notMentioned)
        out += QStringLiteral("not in the list: %1\n").arg(rowText(r));
    return out;
}

} // namespace kolvat
