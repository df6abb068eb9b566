// Cost of the calculation the editor runs on every change, and of a whole
// spiral-duct file going through load, recalculation and save.
#include "core/PriceCalc.h"
#include "core/PriceFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace kolvat;

namespace {

// Parses a decimal literal such as "1.05" into a Fixed from its Latin-1 text. The parse result is
// dereferenced as it comes, so callers here pass only plain, well-formed decimals.
Fixed dec(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// A spiral-duct material: 29 size rows with every element in use, rates on,
// significant-digit rounding and two element decimals.
std::vector<WorkingRow> spiralMaterial()
{
    // There are 30 rows: rows 0 to 28 are the size rows that get prices below, and row 29 carries
    // the material-wide settings (rates, rounding modes, offsets) instead.
    std::vector<WorkingRow> rows(30);
    for (int r = 0; r < 29; ++r) {
        PriceRecord &rec = rows[size_t(r)].record;
        // The list price climbs by 137 per size, so row 0 gets 980 and row 28 gets 980 + 137 × 28
        // = 4816.
        rec.setListPrice(Fixed::fromInt(980 + 137 * r));
        rec.setMaterialQty(dec("1.05"));
        // Elements 1 to 7 are all filled. Extra1 runs 41 to 47 and the labour price runs 1210 to
        // 1270, so no element is skipped as unused.
        for (int k = 1; k <= 7; ++k) {
            rec.setExtra1(k, Fixed::fromInt(40 + k));
            rec.setLabourPrice(k, Fixed::fromInt(1200 + 10 * k));
        }
        rec.setExtra2(1, dec("0.03"));
        rec.setLabourProd(dec("0.0525"));
        rec.setOtherRate(dec("0.1"));
    }
    PriceRecord &s = rows[29].record;
    // Six rate levels. For k = 1 to 6 the rates are 80, 75 … 55, and the base labour costs are
    // 23000 down to 18000.
    for (int k = 1; k <= 6; ++k) {
        s.setRate(k, Fixed::fromInt(85 - 5 * k));
        s.setBaseLabourCost(k, Fixed::fromInt(24000 - 1000 * k));
    }
    s.setUseRates(true);
    s.setLevelDigitMode(Fixed::fromInt(3));
    s.setFractionOffset(dec("0.9"));
    s.setDigitOffset(dec("0.5"));
    s.setExtra2Mode(Fixed::fromInt(2));
    s.setAdoptedDigitMode(Fixed::fromInt(4));
    s.setAdoptedOffset(dec("0.5"));
    s.setElementOffset(dec("0.5"));
    s.setElementDecimals(Fixed::fromInt(2));
    return rows;
}

void BM_RecalcMaterial29Sizes(benchmark::State &state)
{
    // The rows are built once, outside the timed loop, so only RecalcMaterial is measured.
    std::vector<WorkingRow> rows = spiralMaterial();
    for (auto _ : state) {
        PriceCalc::RecalcMaterial(rows);
        // Passing the row data to DoNotOptimize keeps the compiler from discarding the
        // recalculation as unused work.
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_RecalcMaterial29Sizes);

void BM_SpiralFileLoadRecalcSave(benchmark::State &state)
{
    // The temporary folder and the file in it are removed when this function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spilal1.dxa"));
    {
        // This scoped block writes the starting file once: the same 30 records go into every
        // material slot. The writing PriceFile is gone before timing starts.
        PriceFile file(30);
        file.fillBlank();
        const std::vector<WorkingRow> material = spiralMaterial();
        for (int m = 0; m < PriceFile::MaterialsPerFile; ++m)
            for (int r = 0; r < 30; ++r)
                file.material(m)[size_t(r)] = material[size_t(r)].record;
        file.save(path);
    }
    // Each iteration is a full round trip on a fresh PriceFile: read, recalculate every material,
    // save over the same path. So each read loads the previous iteration's output.
    for (auto _ : state) {
        PriceFile file(30);
        if (!file.read(path)) {
            // After SkipWithError the loop must be left at once, hence the break. The same applies
            // to the save failure below.
            state.SkipWithError("read failed");
            break;
        }
        for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
            std::vector<WorkingRow> rows;
            rows.reserve(30);
            for (const PriceRecord &r : file.material(m))
                rows.emplace_back(r);
            PriceCalc::RecalcMaterial(rows);
            // Only the 29 size rows are copied back. The settings row 29 stays exactly as it was
            // read.
            for (int r = 0; r < 29; ++r)
                file.material(m)[size_t(r)] = rows[size_t(r)].record;
        }
        if (!file.save(path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SpiralFileLoadRecalcSave)->Unit(benchmark::kMillisecond);

} // namespace
