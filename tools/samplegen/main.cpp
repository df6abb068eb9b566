// Writes the sample program folders that `make run` and the manual tests
// start from: OUTDIR/piping (piping editions), OUTDIR/duct (duct-fixture
// editions) and OUTDIR/spiral (spiral-duct editions). An installed copy fills
// a user's folder from them on first start. Everything is made through the
// price data core, as the editor would save it.
#include "core/Cp932.h"
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "editor/display/DisplaySettingsFile.h"
#include "tools/samplegen/SampleCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kolvat;

namespace {

// Turns whole yen into a Fixed.
Fixed money(long long yen)
{
    return Fixed::fromInt(yen);
}
Fixed dec(const QString &text)
{
    // Text that does not parse falls back to a default-constructed Fixed.
    return Fixed::fromText(text).value_or(Fixed());
}

// One base labour cost per kind. Kinds 1 to 6 are stored in the settings row, while the seventh
// (0) only feeds the labour price of kind 7 in mode 1.
const long long BaseLabour[7] = {24000, 22000, 21000, 20000, 19000, 18000, 0};

// Fills material m of the file. Rows 1 to n-1 hold the sizes, and the first eight also carry the
// material's texts. The last row holds the calculation settings. The rows are recalculated, then
// copied into the file.
void fillMaterial(PriceFile &file, int m, const SampleMaterial &sample)
{
    const int n = file.rowsPerMaterial();
    std::vector<WorkingRow> rows(static_cast<size_t>(n));
    // The fifth text is a page reference counting from 12, so material 0 gets P-12.
    const QString texts[8] = {sample.name,
                              sample.secondName,
                              sample.joint,
                              QStringLiteral("一般建物"),
                              QStringLiteral("P-%1").arg(12 + m),
                              sample.extra1Name,
                              sample.extra2Name,
                              sample.maker};
    // The r < n bound keeps the texts off the settings row when a material has eight rows or
    // fewer.
    for (int r = 1; r <= 8 && r < n; ++r)
        rows[r - 1].record.setText(texts[r - 1]);

    // Every size row gets the unit, even without a size. With 15 rows and 9 valve sizes, rows 10
    // to 14 carry only the unit.
    for (int r = 1; r < n; ++r) {
        PriceRecord &rec = rows[r - 1].record;
        rec.setUnit(sample.unit);
        if (r > int(sample.sizes.size()))
            continue;
        const SampleSize &size = sample.sizes[size_t(r - 1)];
        rec.setSpec(size.spec);
        rec.setListPrice(money(size.listPrice));
        rec.setMaterialQty(Fixed::fromInt(1));
        rec.setLabourProd(Fixed::fromLongDouble(size.labourProd));
        rec.setOtherRate(dec(sample.otherRate));
        for (int k = 1; k <= 7; ++k) {
            rec.setExtra1(k, sample.extra1Mode == 1 ? dec(sample.extra1Rate) : money(sample.extra1PerKind));
            // In mode 1, each kind's labour price is productivity x base cost, truncated to ten
            // yen. For example, 0.123 x 24000 = 2952 becomes 295 and then 2950.
            if (sample.labourMode == 1)
                rec.setLabourPrice(
                    k, Fixed::fromInt((long long)(size.labourProd * double(BaseLabour[k - 1]) / 10.0) * 10));
        }
    }

    // The last row is the settings row.
    PriceRecord &s = rows[size_t(n - 1)].record;
    s.setUnit(sample.unit);
    // Rates for kinds 1 to 6, from 80 down to 55.
    const int rates[6] = {80, 75, 70, 65, 60, 55};
    for (int k = 1; k <= 6; ++k)
        s.setRate(k, Fixed::fromInt(rates[k - 1]));
    s.setUseRates(true);
    s.setLevelDigitMode(Fixed::fromInt(10));
    s.setFractionOffset(dec(QStringLiteral("0.5")));
    s.setDigitOffset(dec(QStringLiteral("0.5")));
    s.setExtra1Mode(Fixed::fromInt(sample.extra1Mode));
    s.setExtra2Mode(Fixed());
    s.setLabourMode(Fixed::fromInt(sample.labourMode));
    s.setAdoptedDigitMode(Fixed::fromInt(100));
    s.setAdoptedOffset(dec(QStringLiteral("0.5")));
    s.setElementOffset(dec(QStringLiteral("0.5")));
    s.setElementDecimals(Fixed());
    for (int k = 1; k <= 6; ++k)
        s.setBaseLabourCost(k, money(BaseLabour[k - 1]));

    // Runs over the finished row set, settings row included, before anything is copied into the
    // file.
    PriceCalc::RecalcMaterial(rows);
    auto records = file.material(m);
    for (int r = 0; r < n; ++r)
        records[size_t(r)] = rows[size_t(r)].record;
}

// Starts from a blank file, fills the sample's materials from index 0, then saves. It prints the
// file's error and returns false if saving fails.
bool writePriceFile(const QString &folder, const SampleFile &sample, int rowsPerMaterial)
{
    PriceFile file(rowsPerMaterial);
    file.fillBlank();
    for (size_t m = 0; m < sample.materials.size(); ++m)
        fillMaterial(file, int(m), sample.materials[m]);
    const QString path = folder + QLatin1Char('/') + sample.relativePath;
    // Creates the file's parent folder, such as piping/fdata1, before saving.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file.save(path)) {
        std::fprintf(stderr, "samplegen: %s\n", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// Slot paths relative to the program folder, so that a copied folder keeps
// working on its own files.
bool writeConfig(const QString &folder, EditionFamily family, const std::function<QString(int, int, int)> &pathOf,
                 int slotCount)
{
    // Loads the configuration, then sets slots 1 to slotCount, and saves.
    DataConfig config(family, folder);
    config.load();
    for (int n = 1; n <= slotCount; ++n)
        config.setSlotPath(n, pathOf((n - 1) / 10 + 1, (n - 1) % 10 + 1, n));
    if (!config.save()) {
        std::fprintf(stderr, "samplegen: %s\n", qPrintable(config.errorString()));
        return false;
    }
    return true;
}

// Writes ten slot names, each followed by 20 "----" entries, with CRLF line ends, CP932-encoded
// into new.item.
bool writeOutline(const QString &folder)
{
    const QStringList slotNames{QStringLiteral("ｽﾊﾟｲﾗﾙﾀﾞｸﾄ"), QStringLiteral("継ぎ手類"),   QStringLiteral("SUSｽﾊﾟｲﾗﾙ"),
                                QStringLiteral("SUS継ぎ手"),  QStringLiteral("丸ダンパー"), QStringLiteral("予備6"),
                                QStringLiteral("予備7"),      QStringLiteral("予備8"),      QStringLiteral("予備9"),
                                QStringLiteral("予備10")};
    QString text;
    for (const QString &slot : slotNames) {
        text += slot + QStringLiteral("\r\n");
        for (int m = 0; m < 20; ++m)
            text += QStringLiteral("\t----\r\n");
    }
    QSaveFile out(folder + QStringLiteral("/new.item"));
    const QByteArray bytes = Cp932::encode(text);
    // Commits only after the whole encoded text is written; any earlier failure returns false
    // without committing.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The read-only display defaults of an edition family for the three screen
// sizes, as an installation ships them.
bool writeDisplayDefaults(const QString &folder, EditionFamily family)
{
    // Keeps going after a failure, so every screen size is attempted, and reports false if any
    // failed.
    bool ok = true;
    for (const auto &d : DisplaySettingsFile::screenDefaults()) {
        const QString path =
            folder + QLatin1Char('/') + DisplaySettingsFile::baseName(family) + QString::fromLatin1(d.suffix);
        QString error;
        if (!DisplaySettingsFile::write(path, d.layout, &error)) {
            std::fprintf(stderr, "samplegen: %s\n", qPrintable(error));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so exactly one OUTDIR is required.
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: samplegen OUTDIR\n");
        return 2;
    }
    const QString out = QDir(args[1]).absolutePath();
    const QString piping = out + QStringLiteral("/piping");
    const QString duct = out + QStringLiteral("/duct");
    const QString spiral = out + QStringLiteral("/spiral");
    QDir().mkpath(piping);
    QDir().mkpath(duct);
    QDir().mkpath(spiral);

    // Each step is called before "&& ok", so a failure never skips the remaining steps. The exit
    // code is 1 if any step failed.
    bool ok = writeConfig(
        piping, EditionFamily::Piping,
        [](int k, int j, int) { return QStringLiteral("fdata%1/ftanka%2.FDB").arg(k).arg(j); }, 50);
    for (const SampleFile &f : pipingSampleFiles())
        ok = writePriceFile(piping, f, 15) && ok;

    ok = writeConfig(
             duct, EditionFamily::DuctFixture,
             [](int, int, int n) { return QStringLiteral("dx_data/kigu%1.dxa").arg(n); }, 20)
        && ok;
    for (const SampleFile &f : ductFixtureSampleFiles())
        ok = writePriceFile(duct, f, 15) && ok;

    ok = writeConfig(
             spiral, EditionFamily::SpiralDuct,
             [](int, int, int n) { return QStringLiteral("dx_data/spilal%1.dxa").arg(n); }, 10)
        && ok;
    // 30 rows per material gives 29 size rows, one for each spiral duct diameter.
    for (const SampleFile &f : spiralSampleFiles())
        ok = writePriceFile(spiral, f, 30) && ok;
    // The slot outline file is written only for the spiral folder.
    ok = writeOutline(spiral) && ok;

    ok = writeDisplayDefaults(piping, EditionFamily::Piping) && ok;
    ok = writeDisplayDefaults(duct, EditionFamily::DuctFixture) && ok;
    ok = writeDisplayDefaults(spiral, EditionFamily::SpiralDuct) && ok;
    return ok ? 0 : 1;
}
