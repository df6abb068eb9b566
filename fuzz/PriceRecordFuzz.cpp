// The 512-byte price records of one material (15 or 30 rows, the last the
// material settings row), their fields, the rate panel's reading of the
// settings row and the price calculation over whatever the file held.
#include "core/Cp932.h"
#include "core/PriceCalc.h"
#include "core/PriceRecord.h"
#include "core/WorkingRow.h"
#include "editor/editing/RatePanelSettings.h"
#include "fuzz/FuzzCheck.h"

#include <cstring>
#include <vector>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

void checkTextField(PriceRecord record, int offset, int maxBytes)
{
    const QByteArray stored = record.shortStringAt(offset, maxBytes);
    FUZZ_CHECK(stored.size() <= maxBytes);
    // Storing what was read keeps it, cut before a lead byte that lost its
    // trail byte; the field's unused bytes become zero.
    record.setShortStringAt(offset, maxBytes, stored);
    const QByteArray restored = record.shortStringAt(offset, maxBytes);
    FUZZ_CHECK(restored == stored.left(Cp932::cutLength(stored, maxBytes)));
    for (int i = offset + 1 + int(restored.size()); i < offset + 1 + maxBytes; ++i)
        FUZZ_CHECK(record.bytes()[size_t(i)] == 0);
    // A decoded text stored again never grows beyond the field.
    PriceRecord again = record;
    again.setShortStringAt(offset, maxBytes, Cp932::encode(Cp932::decode(restored)));
    FUZZ_CHECK(again.shortStringAt(offset, maxBytes).size() <= maxBytes);
}

// Whether bytes from..to-1 of two records are equal; the first difference
// is reported.
bool sameBytes(const PriceRecord &a, const PriceRecord &b, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (a.bytes()[size_t(i)] != b.bytes()[size_t(i)]) {
            std::fprintf(stderr, "records differ at offset 0x%03X: %02X before, %02X after\n", i, a.bytes()[size_t(i)],
                         b.bytes()[size_t(i)]);
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int rowsPerMaterial = data[0] & 1 ? 30 : 15;
    const QByteArray bytes = bytesOf(data + 1, size - 1);

    std::vector<WorkingRow> rows(static_cast<std::size_t>(rowsPerMaterial));
    for (int r = 0; r < rowsPerMaterial; ++r) {
        const QByteArray slice = bytes.mid(qsizetype(r) * PriceRecord::Size, PriceRecord::Size);
        const PriceRecord record = PriceRecord::fromBytes(slice);
        // A record keeps its bytes as they are.
        QByteArray padded = slice;
        padded.append(QByteArray(PriceRecord::Size - slice.size(), '\0'));
        FUZZ_CHECK(record.toBytes() == padded);
        checkTextField(record, PriceRecord::TextOffset, PriceRecord::TextMax);
        checkTextField(record, PriceRecord::SpecOffset, PriceRecord::SpecMax);
        checkTextField(record, PriceRecord::CodeOffset, PriceRecord::CodeMax);
        checkTextField(record, PriceRecord::UnitOffset, PriceRecord::UnitMax);
        for (int kind = 0; kind <= PriceKind::Count + 1; ++kind) {
            (void)record.price(kind);
            (void)record.composite(kind);
            (void)record.adopted(kind);
        }
        rows[size_t(r)].assignRecord(record);
    }

    // The rate panel reads the settings row and writes back what it read.
    const PriceRecord &settingsRecord = rows.back().record;
    const RatePanelSettings panel = RatePanelSettings::filledFrom(settingsRecord, RatePanelSettings{});
    PriceRecord stored = settingsRecord;
    panel.storeInto(stored);
    const RatePanelSettings again = RatePanelSettings::filledFrom(stored, RatePanelSettings{});
    FUZZ_CHECK(again.useRates == panel.useRates);
    FUZZ_CHECK(again.digitModeIndex == panel.digitModeIndex);
    FUZZ_CHECK(again.fractionIndex == panel.fractionIndex);
    FUZZ_CHECK(again.digitOffsetIndex == panel.digitOffsetIndex);
    FUZZ_CHECK(again.rates == panel.rates);
    FUZZ_CHECK(again.baseLabourCosts == panel.baseLabourCosts);

    // The calculation over any values: only the computed fields change (the
    // level and cost prices, which follow from the list price while the
    // rates are used, and the composite and adopted prices), and a second
    // run changes nothing more.
    std::vector<WorkingRow> before = rows;
    PriceCalc::RecalcMaterial(rows);
    for (int r = 0; r + 1 < rowsPerMaterial; ++r) {
        const PriceRecord &a = before[size_t(r)].record;
        const PriceRecord &b = rows[size_t(r)].record;
        FUZZ_CHECK(sameBytes(a, b, 0, PriceRecord::CostPriceOffset));
        FUZZ_CHECK(sameBytes(a, b, PriceRecord::ListPriceOffset, PriceRecord::CompositeCostOffset));
    }
    {
        PriceRecord expected = before.back().record;
        const PriceRecord &after = rows.back().record;
        expected.setAdoptedDigitMode(after.adoptedDigitMode());
        expected.setElementDecimals(after.elementDecimals());
        FUZZ_CHECK(expected == after);
    }
    std::vector<WorkingRow> once = rows;
    PriceCalc::RecalcMaterial(rows);
    for (int r = 0; r < rowsPerMaterial; ++r) {
        FUZZ_CHECK(rows[size_t(r)].record == once[size_t(r)].record);
        for (int kind = 1; kind <= PriceKind::Count; ++kind)
            FUZZ_CHECK(rows[size_t(r)].amounts(kind) == once[size_t(r)].amounts(kind));
    }
    return 0;
}
