#include "tools/kolvat/PriceFileCheck.h"

#include "core/Cp932.h"
#include "core/PriceFile.h"

#include <functional>
#include <initializer_list>

namespace kolvat {

namespace {

Fixed fx(const char* text) { return *Fixed::fromText(QString::fromLatin1(text)); }

struct SettingRule {
    const char* name;
    std::function<Fixed(const PriceRecord&)> read;
    std::initializer_list<const char*> allowed;
};

QString listOf(std::initializer_list<const char*> allowed)
{
    QStringList items;
    for (const char* a : allowed)
        items << QString::fromLatin1(a);
    if (items.size() == 2)
        return items.join(QStringLiteral(" or "));
    return QStringLiteral("one of ") + items.join(QStringLiteral(", "));
}

} // namespace

QStringList PriceFileCheck::check(const PriceFile& file)
{
    QStringList findings;
    const int records = file.recordsPerFile();

    // Record keys: every key must be base + n for one base of the two.
    const std::int64_t bases[] = {0, std::int64_t(PriceFile::ScratchMarker) * records};
    int mismatches[2] = {0, 0};
    int firstMismatch[2] = {0, 0};
    for (int n = 1; n <= records; ++n) {
        const Fixed key = file.record(n - 1).recordKey();
        for (int b = 0; b < 2; ++b) {
            if (key != Fixed::fromInt(bases[b] + n) && mismatches[b]++ == 0)
                firstMismatch[b] = n;
        }
    }
    if (mismatches[0] != 0 && mismatches[1] != 0) {
        const int b = mismatches[0] <= mismatches[1] ? 0 : 1;
        findings << QStringLiteral("record keys: %1 records do not hold key base %2 + n (first: record %3 holds %4)")
                        .arg(mismatches[b])
                        .arg(bases[b])
                        .arg(firstMismatch[b])
                        .arg(file.record(firstMismatch[b] - 1).recordKey().toText());
    }

    const std::initializer_list<const char*> digitModes{"0", "1", "10", "100", "1000", "3", "4"};
    const std::initializer_list<const char*> offsets{"0", "0.5", "0.9"};
    const SettingRule rules[] = {
        {"use-rates flag", [](const PriceRecord& r) { return r.useRatesValue(); }, {"0", "1"}},
        {"level-price digit mode", [](const PriceRecord& r) { return r.levelDigitMode(); }, digitModes},
        {"fraction rounding offset", [](const PriceRecord& r) { return r.fractionOffset(); }, offsets},
        {"digit rounding offset", [](const PriceRecord& r) { return r.digitOffset(); }, offsets},
        {"extra 1 mode", [](const PriceRecord& r) { return r.extra1Mode(); }, {"0", "1"}},
        {"extra 2 mode", [](const PriceRecord& r) { return r.extra2Mode(); }, {"0", "1", "2"}},
        {"labour mode", [](const PriceRecord& r) { return r.labourMode(); }, {"0", "1"}},
        {"adopted digit mode", [](const PriceRecord& r) { return r.adoptedDigitMode(); }, digitModes},
        {"adopted rounding offset", [](const PriceRecord& r) { return r.adoptedOffset(); }, offsets},
        {"element rounding offset", [](const PriceRecord& r) { return r.elementOffset(); }, offsets},
        {"element decimals", [](const PriceRecord& r) { return r.elementDecimals(); }, {"0", "1", "2", "3"}},
    };

    const int n = file.rowsPerMaterial();
    for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
        const auto material = file.material(m);
        const PriceRecord& settings = material[n - 1];
        for (const SettingRule& rule : rules) {
            const Fixed value = rule.read(settings);
            bool ok = false;
            for (const char* a : rule.allowed)
                ok = ok || value == fx(a);
            if (!ok)
                findings << QStringLiteral("material %1: %2 is %3 (expected %4)")
                                .arg(m)
                                .arg(QString::fromLatin1(rule.name), value.toText(), listOf(rule.allowed));
        }
        for (int r = 0; r < n; ++r) {
            const PriceRecord& rec = material[r];
            const std::pair<const char*, QByteArray> texts[] = {
                {"name", rec.textBytes()}, {"spec", rec.specBytes()}, {"code", rec.codeBytes()}, {"unit", rec.unitBytes()}};
            for (const auto& [what, bytes] : texts) {
                bool decoded = true;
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
