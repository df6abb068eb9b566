/*
 * Builds fixed sample price data for three edition families, one function per family, each
 * returning files of materials. Every material's per-size rows come from pipeSizes. pipeSizes
 * walks an ordered spec list, growing a starting list price and productivity by constant factors.
 * In each material, the five trailing values are, in order: labour mode, extra-1 mode, extra-1
 * amount per kind, extra-1 rate text and other-cost rate text.
 */
#include "tools/samplegen/SampleCatalogue.h"

#include <cmath>

namespace kolvat {

namespace {

// Sizes from 15A upward with list prices grown by a factor per step and a
// productivity that grows with the size, as price books show them.
std::vector<SampleSize> pipeSizes(const QStringList &specs, long long firstPrice, double growth, double firstProd,
                                  double prodGrowth)
{
    std::vector<SampleSize> sizes;
    // Kept unrounded, so growth compounds on the exact value and only the stored figure is
    // rounded.
    double price = double(firstPrice);
    double prod = firstProd;
    for (const QString &spec : specs) {
        // List prices are kept to the ten yen.
        sizes.push_back({spec, (long long)(std::llround(price / 10.0) * 10), std::round(prod * 1000.0) / 1000.0});
        // For example, 3520 becomes 3520 x 1.38 = 4857.6, stored as 4860. Productivity 0.12
        // becomes 0.1464, stored to three decimals as 0.146.
        price *= growth;
        prod *= prodGrowth;
    }
    return sizes;
}

// Nine screwed-joint sizes, so each valve gets nine size rows.
const QStringList ValveSizes{QStringLiteral("15A"), QStringLiteral("20A"), QStringLiteral("25A"),
                             QStringLiteral("32A"), QStringLiteral("40A"), QStringLiteral("50A"),
                             QStringLiteral("65A"), QStringLiteral("80A"), QStringLiteral("100A")};
// Nine flanged sizes from 50A, used for the butterfly valve and the joints.
const QStringList FlangeSizes{QStringLiteral("50A"),  QStringLiteral("65A"),  QStringLiteral("80A"),
                              QStringLiteral("100A"), QStringLiteral("125A"), QStringLiteral("150A"),
                              QStringLiteral("200A"), QStringLiteral("250A"), QStringLiteral("300A")};

} // namespace

std::vector<SampleFile> pipingSampleFiles()
{
    // The relative path is joined to the program folder when written; materials are filled in
    // below.
    SampleFile valves{QStringLiteral("fdata1/ftanka1.FDB"), {}};
    // All use labour mode 0, except that the ball valve takes extra-1 as a 0.05 rate on material
    // (mode 1) and the Y strainer adds 150 yen per kind.
    valves.materials = {
        {QStringLiteral("仕切弁"), QStringLiteral("青銅 JIS 10K"), QStringLiteral("ねじ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(ValveSizes, 3520, 1.38, 0.12, 1.22), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("玉形弁"), QStringLiteral("青銅 JIS 10K"), QStringLiteral("ねじ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(ValveSizes, 4180, 1.40, 0.12, 1.22), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("スイング逆止弁"), QStringLiteral("青銅 JIS 10K"), QStringLiteral("ねじ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(ValveSizes, 3960, 1.37, 0.12, 1.22), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("ボール弁"), QStringLiteral("黄銅 フルボア 10K"), QStringLiteral("ねじ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(ValveSizes, 2860, 1.42, 0.10, 1.20), 0, 1, 0, QStringLiteral("0.05"), QStringLiteral("0.1")},
        {QStringLiteral("Ｙ形ストレーナ"), QStringLiteral("青銅 JIS 10K"), QStringLiteral("ねじ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(ValveSizes, 4620, 1.36, 0.13, 1.22), 0, 0, 150, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("バタフライ弁"), QStringLiteral("ダクタイル鋳鉄 JIS 10K"), QStringLiteral("フランジ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(FlangeSizes, 18700, 1.25, 0.35, 1.18), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
    };

    SampleFile joints{QStringLiteral("fdata1/ftanka2.FDB"), {}};
    // The flexible joint uses labour mode 1 (a labour unit price) and an other-cost rate of 0.05;
    // the rest keep the defaults.
    joints.materials = {
        {QStringLiteral("フレキシブルジョイント"), QStringLiteral("SUS ベローズ形 10K"), QStringLiteral("フランジ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(FlangeSizes, 21500, 1.22, 0.30, 1.15), 1, 0, 0, QStringLiteral("0"), QStringLiteral("0.05")},
        {QStringLiteral("伸縮管継手"), QStringLiteral("単式 ベローズ形 10K"), QStringLiteral("フランジ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(FlangeSizes, 68200, 1.20, 0.45, 1.15), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("防振継手"), QStringLiteral("合成ゴム製 球形 10K"), QStringLiteral("フランジ接合"),
         QStringLiteral("支持金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(FlangeSizes, 15800, 1.24, 0.30, 1.15), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
    };
    return {valves, joints};
}

std::vector<SampleFile> spiralSampleFiles()
{
    QStringList specs;
    // 13 diameters in steps of 25 up to 400, then 16 in steps of 50, which makes 29 specs.
    for (int d : {100, 125, 150, 175, 200, 225, 250, 275, 300, 325,  350,  375,  400,  450, 500,
                  550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1050, 1100, 1150, 1200})
        specs << QStringLiteral("φ%1").arg(d);
    // Named as slot 1 of the spiral layout that writeConfig writes.
    SampleFile duct{QStringLiteral("dx_data/spilal1.dxa"), {}};
    duct.materials = {
        {QStringLiteral("スパイラルダクト"), QStringLiteral("亜鉛鉄板 0.5t"), QStringLiteral("差込接合"),
         QStringLiteral("吊り金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("ｍ"),
         pipeSizes(specs, 980, 1.09, 0.05, 1.06), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
    };
    return {duct};
}

std::vector<SampleFile> ductFixtureSampleFiles()
{
    const QStringList squareSizes{QStringLiteral("200x200"), QStringLiteral("250x250"), QStringLiteral("300x300"),
                                  QStringLiteral("400x300"), QStringLiteral("500x400"), QStringLiteral("600x500"),
                                  QStringLiteral("800x600")};
    const QStringList neckSizes{QStringLiteral("#15"), QStringLiteral("#20"), QStringLiteral("#25"),
                                QStringLiteral("#30"), QStringLiteral("#35"), QStringLiteral("#40")};
    SampleFile fixtures{QStringLiteral("dx_data/kigu1.dxa"), {}};
    // The anemostat outlet alone uses labour mode 1 and an other-cost rate of 0.05.
    fixtures.materials = {
        {QStringLiteral("ボリュームダンパー"), QStringLiteral("亜鉛鉄板 手動"), QStringLiteral("フランジ接合"),
         QStringLiteral("吊り金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("台"),
         pipeSizes(squareSizes, 12800, 1.22, 0.25, 1.15), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("防火ダンパー"), QStringLiteral("温度ヒューズ 72℃"), QStringLiteral("フランジ接合"),
         QStringLiteral("吊り金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("台"),
         pipeSizes(squareSizes, 24500, 1.20, 0.35, 1.15), 0, 0, 0, QStringLiteral("0"), QStringLiteral("0.1")},
        {QStringLiteral("アネモ型吹出口"), QStringLiteral("アルミ製 シャッター付"), QStringLiteral("ボックス接続"),
         QStringLiteral("取付金物"), QStringLiteral("運搬費"), QStringLiteral("標準品"), QStringLiteral("個"),
         pipeSizes(neckSizes, 8600, 1.25, 0.20, 1.10), 1, 0, 0, QStringLiteral("0"), QStringLiteral("0.05")},
    };
    return {fixtures};
}

} // namespace kolvat
