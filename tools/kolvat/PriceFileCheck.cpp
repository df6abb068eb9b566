/*
 * Scans a loaded price file for values the editor would not write and returns one finding line for
 * each, in a fixed order. Record-key problems come first. Then, for each material, come its
 * settings problems, followed by saturated fixed-point fields and text that does not decode, row
 * by row. Record keys are tested against two bases at once and reported only when neither base
 * fits. Settings are read from each material's last record and matched against fixed sets of
 * allowed values, using a table of reader lambdas. The check only reads the file, and a file with
 * no findings gives an empty list.
 */
#include "tools/kolvat/PriceFileCheck.h"

#include "core/Cp932.h"
#include "core/PriceFile.h"

#include <functional>
#include <initializer_list>
#include <limits>

namespace kolvat {

namespace {

// Turns a literal from the allowed sets into a Fixed, so that the comparison in check is by value,
// not by text.
Fixed fx(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// One settings check: a label for findings, the reader that takes the value from a material's
// settings record, and the texts of the accepted values.
struct SettingRule {
    const char *name;
    std::function<Fixed(const PriceRecord &)> read;
    std::initializer_list<const char *> allowed;
};

// Joins the allowed values for a finding. Two values read "0 or 1"; more read "one of 0, 1, 2".
QString listOf(std::initializer_list<const char *> allowed)
{
    QStringList items;
    for (const char *a : allowed)
        items << QString::fromLatin1(a);
    if (items.size() == 2)
        return items.join(QStringLiteral(" or "));
    return QStringLiteral("one of ") + items.join(QStringLiteral(", "));
}

// Name of the fixed-point field at a record offset, for findings.
QString fieldName(int offset)
{
    // Numbers a repeated field from 1 by its 8-byte slot. For an offset 16 bytes past first, (16 /
    // 8) + 1 gives "level price 3".
    const auto indexed = [&](const char *name, int first) {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg((offset - first) / 8 + 1);
    };
    // The tests rely on the offsets rising in the order tested. Each "<" test catches the run of
    // repeated fields after the previous single field, so reordering the constants or the tests
    // would misname fields.
    if (offset == PriceRecord::RecordKeyOffset)
        return QStringLiteral("record key");
    if (offset == PriceRecord::CostPriceOffset)
        return QStringLiteral("cost price");
    if (offset < PriceRecord::ListPriceOffset)
        return indexed("level price", PriceRecord::LevelPriceOffset);
    if (offset == PriceRecord::ListPriceOffset)
        return QStringLiteral("list price");
    if (offset == PriceRecord::MaterialQtyOffset)
        return QStringLiteral("material quantity");
    if (offset < PriceRecord::Extra2Offset)
        return indexed("extra 1 of kind", PriceRecord::Extra1Offset);
    if (offset < PriceRecord::LabourProdOffset)
        return indexed("extra 2 of kind", PriceRecord::Extra2Offset);
    if (offset == PriceRecord::LabourProdOffset)
        return QStringLiteral("labour productivity");
    if (offset < PriceRecord::OtherRateOffset)
        return indexed("labour price of kind", PriceRecord::LabourPriceOffset);
    if (offset == PriceRecord::OtherRateOffset)
        return QStringLiteral("other rate");
    if (offset == PriceRecord::CompositeCostOffset)
        return QStringLiteral("composite cost");
    if (offset < PriceRecord::CompositeListOffset)
        return indexed("composite LEVEL", PriceRecord::CompositeLevelOffset);
    if (offset == PriceRecord::CompositeListOffset)
        return QStringLiteral("composite list");
    if (offset < PriceRecord::AdoptedListOffset)
        return indexed("adopted LEVEL", PriceRecord::AdoptedLevelOffset);
    // Anything past the adopted level prices is named adopted list.
    return QStringLiteral("adopted list");
}

} // namespace

QStringList PriceFileCheck::check(const PriceFile &file)
{
    QStringList findings;
    const int records = file.recordsPerFile();

    // Record keys: every key must be base + n for one base of the two.
    const std::int64_t bases[] = {0, std::int64_t(PriceFile::ScratchMarker) * records};
    // Mismatch count and first failing record number (1-based) per base. The post-increment in the
    // test below records n only on that base's first mismatch.
    int mismatches[2] = {0, 0};
    int firstMismatch[2] = {0, 0};
    // Record n (1-based) must hold base + n, so with base 0 the first record holds 1.
    for (int n = 1; n <= records; ++n) {
        const Fixed key = file.record(n - 1).recordKey();
        for (int b = 0; b < 2; ++b) {
            if (key != Fixed::fromInt(bases[b] + n) && mismatches[b]++ == 0)
                firstMismatch[b] = n;
        }
    }
    // A file that fits either base passes. When both fail, the base with fewer mismatches is
    // reported (base 0 on a tie), quoting its first mismatch.
    if (mismatches[0] != 0 && mismatches[1] != 0) {
        const int b = mismatches[0] <= mismatches[1] ? 0 : 1;
        findings << QStringLiteral("record keys: %1 records do not hold key base %2 + n (first: record %3 holds %4)")
                        .arg(mismatches[b])
                        .arg(bases[b])
                        .arg(firstMismatch[b])
                        .arg(file.record(firstMismatch[b] - 1).recordKey().toText());
    }

    // Shared allowed sets for the rules that accept the same values.
    const std::initializer_list<const char *> digitModes{"0", "1", "10", "100", "1000", "3", "4"};
    const std::initializer_list<const char *> offsets{"0", "0.5", "0.9"};
    const SettingRule rules[] = {
        {"use-rates flag", [](const PriceRecord &r) { return r.useRatesValue(); }, {"0", "1"}},
        {"level-price digit mode", [](const PriceRecord &r) { return r.levelDigitMode(); }, digitModes},
        {"fraction rounding offset", [](const PriceRecord &r) { return r.fractionOffset(); }, offsets},
        {"digit rounding offset", [](const PriceRecord &r) { return r.digitOffset(); }, offsets},
        {"extra 1 mode", [](const PriceRecord &r) { return r.extra1Mode(); }, {"0", "1"}},
        {"extra 2 mode", [](const PriceRecord &r) { return r.extra2Mode(); }, {"0", "1", "2"}},
        {"labour mode", [](const PriceRecord &r) { return r.labourMode(); }, {"0", "1"}},
        {"adopted digit mode", [](const PriceRecord &r) { return r.adoptedDigitMode(); }, digitModes},
        {"adopted rounding offset", [](const PriceRecord &r) { return r.adoptedOffset(); }, offsets},
        {"element rounding offset", [](const PriceRecord &r) { return r.elementOffset(); }, offsets},
        {"element decimals", [](const PriceRecord &r) { return r.elementDecimals(); }, {"0", "1", "2", "3"}},
    };

    const int n = file.rowsPerMaterial();
    for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
        const auto material = file.material(m);
        // The settings rules read the material's last record, index n - 1, which comes after its
        // size rows.
        const PriceRecord &settings = material[n - 1];
        for (const SettingRule &rule : rules) {
            const Fixed value = rule.read(settings);
            // A value passes when it equals any allowed value.
            bool ok = false;
            for (const char *a : rule.allowed)
                ok = ok || value == fx(a);
            if (!ok)
                findings << QStringLiteral("material %1: %2 is %3 (expected %4)")
                                .arg(m)
                                .arg(QString::fromLatin1(rule.name), value.toText(), listOf(rule.allowed));
        }
        // Every record of the material, the settings record included, is scanned for saturated
        // values and bad text; findings number rows from 1.
        for (int r = 0; r < n; ++r) {
            const PriceRecord &rec = material[r];
            // A value at the end of the 64-bit range is what a saturated
            // calculation leaves: almost surely a wrong price, not a real one.
            for (int offset = PriceRecord::CostPriceOffset; offset < PriceRecord::Size; offset += 8) {
                // Each 8-byte slot from cost price to the record end is read as a fixed-point
                // value. The record key, which lies before cost price, is left to the key check
                // above.
                const std::int64_t raw = rec.fixedAt(offset).raw();
                if (raw == std::numeric_limits<std::int64_t>::max() || raw == std::numeric_limits<std::int64_t>::min())
                    findings << QStringLiteral("material %1 row %2: %3 (offset 0x%4) is %5, the limit of the "
                                               "fixed-point range")
                                    .arg(m)
                                    .arg(r + 1)
                                    .arg(fieldName(offset), QString::number(offset, 16).toUpper(),
                                         rec.fixedAt(offset).toText());
            }
            const std::pair<const char *, QByteArray> texts[] = {{"name", rec.textBytes()},
                                                                 {"spec", rec.specBytes()},
                                                                 {"code", rec.codeBytes()},
                                                                 {"unit", rec.unitBytes()}};
            for (const auto &[what, bytes] : texts) {
                bool decoded = true;
                // Only the success flag is used; the decoded text is discarded.
                Cp932::decode(bytes, &decoded);
                if (!decoded)
                    findings << QStringLiteral("material %1 row %2: %3 text is not valid code page 932")
                                    .arg(m)
                                    .arg(r + 1)
                                    .arg(QString::fromLatin1(what));
            }
        }
    }
    return findings;
}

} // namespace kolvat
