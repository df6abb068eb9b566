/*
 * Builds the revision report between two price files and renders it as terminal text or CSV.
 * compare() walks every material by position and collects the material's text changes. For each
 * size row it then collects changes of spec, unit and each fixed-point field listed in
 * numberFields(). account() keeps each material's largest price rise and fall, and the file total
 * is folded from those per-material extremes. text() and csv() only read the finished DiffReport,
 * and describe() and percentText() format single values for both.
 */
#include "tools/kolvat/PriceDiff.h"

#include "core/PriceFile.h"
#include "tools/kolvat/CsvText.h"
#include "tools/kolvat/PriceKindName.h"

#include <QStringList>

namespace kolvat {

namespace {

// A 128-bit integer, so that the difference of two raw values times 1000 cannot overflow in
// percentTenths().
__extension__ typedef __int128 Int128;

// Labels of the material texts, indexed by t in compare(); text() skips index 0 because the
// material heading already shows the name.
const QString MaterialTextLabels[] = {QStringLiteral("名称"),        QStringLiteral("名称2"),
                                      QStringLiteral("名称3"),       QStringLiteral("材料単価建物"),
                                      QStringLiteral("ページ"),      QStringLiteral("付帯単価名1"),
                                      QStringLiteral("付帯単価名2"), QStringLiteral("メーカー")};

// A fixed-point field of a size row that the report compares.
struct NumberField {
    QString label;
    int offset;
    bool money;
    int kind; // 1..7 for a column of one price kind, 0 for none
};

std::vector<NumberField> numberFields()
{
    std::vector<NumberField> fields;
    fields.push_back({QStringLiteral("定価"), PriceRecord::ListPriceOffset, true, 7});
    fields.push_back({QStringLiteral("原価"), PriceRecord::CostPriceOffset, true, 6});
    for (int k = 1; k <= 5; ++k)
        fields.push_back(
            {priceKindName(k) + QStringLiteral(" 単価"), PriceRecord::LevelPriceOffset + 8 * (k - 1), true, k});
    fields.push_back({QStringLiteral("資材数量"), PriceRecord::MaterialQtyOffset, false, 0});
    for (int k = 1; k <= 7; ++k)
        fields.push_back(
            {QStringLiteral("付帯1 ") + priceKindName(k), PriceRecord::Extra1Offset + 8 * (k - 1), true, k});
    for (int k = 1; k <= 7; ++k)
        fields.push_back(
            {QStringLiteral("付帯2 ") + priceKindName(k), PriceRecord::Extra2Offset + 8 * (k - 1), true, k});
    fields.push_back({QStringLiteral("歩掛"), PriceRecord::LabourProdOffset, false, 0});
    for (int k = 1; k <= 7; ++k)
        fields.push_back(
            {QStringLiteral("労務単価 ") + priceKindName(k), PriceRecord::LabourPriceOffset + 8 * (k - 1), true, k});
    fields.push_back({QStringLiteral("その他"), PriceRecord::OtherRateOffset, false, 0});
    for (int k = 1; k <= 7; ++k)
        fields.push_back({QStringLiteral("複合単価 ") + priceKindName(k), PriceRecord::compositeOffset(k), true, k});
    for (int k = 1; k <= 7; ++k) {
        if (k != 6)
            fields.push_back({QStringLiteral("採用単価 ") + priceKindName(k), PriceRecord::adoptedOffset(k), true, k});
    }
    return fields;
}

// Only prices take part. The comparison is strict, so on a tie the earlier change stays: a rise of
// +100 replaces a stored +80, but a later +100 does not.
void account(ChangeSummary &summary, const ValueChange &c)
{
    if (!c.isMoney)
        return;
    const std::int64_t d = c.difference().raw();
    if (d > 0 && (!summary.largestRise || d > summary.largestRise->difference().raw()))
        summary.largestRise = c;
    if (d < 0 && (!summary.largestFall || d < summary.largestFall->difference().raw()))
        summary.largestFall = c;
}

QString signedText(Fixed v)
{
    // Only positive values get an added plus; zero and negatives are left as toText() writes them.
    return v.raw() > 0 ? QStringLiteral("+") + v.toText() : v.toText();
}

QString placeOf(const ValueChange &c, bool withMaterial)
{
    QString place = withMaterial ? QStringLiteral("material %1 ").arg(c.material) : QString();
    // Row 0 marks a material text, which has no row or spec to name.
    if (c.row == 0)
        return place + c.field;
    return place + QStringLiteral("row %1 [%2] %3").arg(c.row).arg(c.spec, c.field);
}

QString extremeText(const std::optional<ValueChange> &c, bool withMaterial)
{
    if (!c)
        return QStringLiteral("none");
    QString text = placeOf(*c, withMaterial) + QLatin1Char(' ') + signedText(c->difference());
    // The percent is left out when percentTenths() has none, e.g. for a rise from 0.
    if (const auto p = c->percentTenths())
        text += QStringLiteral(" (%1)").arg(PriceDiff::percentText(*p));
    return text;
}

QString summaryText(const ChangeSummary &s, bool withMaterial)
{
    return QStringLiteral("%1 row%2 changed; largest rise: %3; largest fall: %4")
        .arg(s.rowsChanged)
        .arg(s.rowsChanged == 1 ? QString() : QStringLiteral("s"))
        .arg(extremeText(s.largestRise, withMaterial), extremeText(s.largestFall, withMaterial));
}

} // namespace

std::optional<std::int64_t> ValueChange::percentTenths() const
{
    if (!isMoney || isText || oldValue.raw() == 0)
        return std::nullopt;
    // Worked example: raw old 1000 and new 1100 give num 100000 and den 1000, so 100 tenths, shown
    // as +10.0%.
    const Int128 num = Int128(newValue.raw() - Int128(oldValue.raw())) * 1000;
    const Int128 den = oldValue.raw() < 0 ? -Int128(oldValue.raw()) : Int128(oldValue.raw());
    Int128 q = num / den;
    const Int128 r = num % den;
    // Division truncates toward zero, so the remainder decides rounding half away from zero: num
    // -2500, den 1000 gives q -2 and r -500; since 2*500 >= 1000, q becomes -3.
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    return std::int64_t(q);
}

QString PriceDiff::percentText(std::int64_t tenths, bool withSign)
{
    // Formats from the magnitude so the sign is placed once: 105 gives 10.5, and -3 gives -0.3
    // because mag/10 is 0. Without withSign, the plus and the percent mark are dropped but a minus
    // stays, as the CSV column uses.
    const std::int64_t mag = tenths < 0 ? -tenths : tenths;
    const QString sign = tenths < 0 ? QStringLiteral("-") : (withSign && tenths > 0 ? QStringLiteral("+") : QString());
    return QStringLiteral("%1%2.%3%4")
        .arg(sign)
        .arg(mag / 10)
        .arg(mag % 10)
        .arg(withSign ? QStringLiteral("%") : QString());
}

QString PriceDiff::describe(const ValueChange &c)
{
    if (c.isText)
        return QStringLiteral("\"%1\" -> \"%2\"").arg(c.oldText, c.newText);
    QString text =
        QStringLiteral("%1 -> %2 (%3").arg(c.oldValue.toText(), c.newValue.toText(), signedText(c.difference()));
    if (const auto p = c.percentTenths())
        text += QStringLiteral(", ") + percentText(*p);
    return text + QLatin1Char(')');
}

DiffReport PriceDiff::compare(const PriceFile &oldFile, const PriceFile &newFile, const Options &options)
{
    // The field table is built once, on first use.
    static const std::vector<NumberField> fields = numberFields();
    DiffReport report;
    // Rows compared are limited to the smaller rows-per-material of the two files.
    const int n = std::min(oldFile.rowsPerMaterial(), newFile.rowsPerMaterial());
    for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
        const auto oldRows = oldFile.material(m);
        const auto newRows = newFile.material(m);
        MaterialDiff md;
        md.material = m;
        // Names come from the first record's text. They are filled even for a material without
        // changes, but only materials with a change are added to the report.
        md.oldName = oldRows[0].text();
        md.newName = newRows[0].text();
        // Texts of the whole material: rows 1..8 of the text field.
        for (int t = 0; t < 8 && t < n - 1; ++t) {
            if (oldRows[t].textBytes() == newRows[t].textBytes())
                continue;
            ValueChange c;
            c.material = m;
            c.field = MaterialTextLabels[t];
            c.isText = true;
            c.oldText = oldRows[t].text();
            c.newText = newRows[t].text();
            md.changes.push_back(c);
        }
        // Size row r is record r-1 of the material; records that are wholly equal are skipped
        // before any field is compared.
        for (int r = 1; r < n; ++r) {
            const PriceRecord &o = oldRows[r - 1];
            const PriceRecord &w = newRows[r - 1];
            if (o == w)
                continue;
            // The row is labelled by the new size, or by the old one when the new is empty, e.g.
            // for a row whose size was cleared.
            const QString spec = w.spec().isEmpty() ? o.spec() : w.spec();
            bool rowChanged = false;
            // add() fills in the location, updates the material's extremes and marks the row, so a
            // row counts once however many of its values changed.
            const auto add = [&](ValueChange c) {
                c.material = m;
                c.row = r;
                c.spec = spec;
                account(md.summary, c);
                md.changes.push_back(std::move(c));
                rowChanged = true;
            };
            const std::pair<QString, std::pair<QByteArray, QByteArray>> texts[] = {
                {QStringLiteral("仕様"), {o.specBytes(), w.specBytes()}},
                {QStringLiteral("単位"), {o.unitBytes(), w.unitBytes()}}};
            for (const auto &[label, bytes] : texts) {
                // Texts are compared as raw bytes and decoded only when they differ.
                if (bytes.first == bytes.second)
                    continue;
                ValueChange c;
                c.field = label;
                c.isText = true;
                c.oldText = label == QStringLiteral("仕様") ? o.spec() : o.unit();
                c.newText = label == QStringLiteral("仕様") ? w.spec() : w.unit();
                add(c);
            }
            for (const NumberField &f : fields) {
                // Fields tied to no price kind are always compared. A per-kind field is skipped
                // when a kinds filter is given and lacks its kind, e.g. kinds {1} drops 原価 (kind
                // 6).
                if (f.kind != 0 && !options.kinds.isEmpty() && !options.kinds.contains(f.kind))
                    continue;
                const Fixed ov = o.fixedAt(f.offset);
                const Fixed nv = w.fixedAt(f.offset);
                if (ov == nv)
                    continue;
                ValueChange c;
                c.field = f.label;
                c.isMoney = f.money;
                c.oldValue = ov;
                c.newValue = nv;
                add(c);
            }
            if (rowChanged)
                ++md.summary.rowsChanged;
        }
        if (md.changes.empty())
            continue;
        report.total.rowsChanged += md.summary.rowsChanged;
        // The total only needs each material's own extremes, since the largest change overall is
        // the largest of some material.
        for (const auto *extreme : {&md.summary.largestRise, &md.summary.largestFall}) {
            if (*extreme)
                account(report.total, **extreme);
        }
        report.materials.push_back(std::move(md));
    }
    return report;
}

QString PriceDiff::text(const DiffReport &report)
{
    if (report.equal())
        return QStringLiteral("no differences\n");
    QString out;
    for (const MaterialDiff &md : report.materials) {
        // A changed name goes into the heading, so the loop below skips the index-0 text change
        // rather than say it twice.
        if (md.oldName != md.newName)
            out += QStringLiteral("material %1: name differs: \"%2\" -> \"%3\"\n")
                       .arg(md.material)
                       .arg(md.oldName, md.newName);
        else
            out += QStringLiteral("material %1: %2\n").arg(md.material).arg(md.newName);
        for (const ValueChange &c : md.changes) {
            if (c.row == 0 && c.field == MaterialTextLabels[0])
                continue; // said in the heading
            out += QStringLiteral("  %1: %2\n").arg(placeOf(c, false), describe(c));
        }
        out += QStringLiteral("  material %1: %2\n").arg(md.material).arg(summaryText(md.summary, false));
    }
    // The total counts the differing materials and rows, and its extremes name their material.
    out +=
        QStringLiteral("total: %1 %2; %3\n")
            .arg(report.materials.size())
            .arg(report.materials.size() == 1 ? QStringLiteral("material differs") : QStringLiteral("materials differ"))
            .arg(summaryText(report.total, true));
    return out;
}

QString PriceDiff::csv(const DiffReport &report)
{
    QString out = CsvText::line({QStringLiteral("資材"), QStringLiteral("資材名称"), QStringLiteral("行"),
                                 QStringLiteral("仕様"), QStringLiteral("項目"), QStringLiteral("旧"),
                                 QStringLiteral("新"), QStringLiteral("差額"), QStringLiteral("増減率(%)")});
    for (const MaterialDiff &md : report.materials) {
        for (const ValueChange &c : md.changes) {
            QStringList f{QString::number(c.material), md.newName, c.row == 0 ? QString() : QString::number(c.row),
                          c.spec, c.field};
            if (c.isText) {
                // Texts leave the difference and percent columns empty, so every line has nine
                // fields.
                f << c.oldText << c.newText << QString() << QString();
            } else {
                const auto p = c.percentTenths();
                // The percent is written without sign or percent mark, since the heading names the
                // unit.
                f << c.oldValue.toText() << c.newValue.toText() << c.difference().toText()
                  << (p ? percentText(*p, false) : QString());
            }
            out += CsvText::line(f);
        }
    }
    return out;
}

} // namespace kolvat
