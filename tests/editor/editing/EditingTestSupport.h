#pragma once

#include "core/PriceDocument.h"
#include "core/PriceFile.h"
#include "core/PriceRecord.h"
#include "editor/editing/MaterialEditor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace kolvat::test {

inline Fixed F(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// The 8 bytes of the fixed-point field at offset of a record.
inline QByteArray fieldBytes(const PriceRecord &r, int offset)
{
    return r.toBytes().mid(offset, 8);
}

// Where two records differ, for failure messages: "same" or the first
// differing byte offset with both values.
inline std::string firstDifference(const PriceRecord &a, const PriceRecord &b)
{
    for (int i = 0; i < PriceRecord::Size; ++i)
        if (a.bytes()[i] != b.bytes()[i])
            return "first difference at byte 0x" + QString::number(i, 16).toStdString() + ": "
                + std::to_string(a.bytes()[i]) + " vs " + std::to_string(b.bytes()[i]);
    return "same";
}

// The bytes a snapshot file holds for the given records.
inline QByteArray bytesOf(const std::vector<PriceRecord> &records)
{
    QByteArray out;
    for (const PriceRecord &r : records)
        out += r.toBytes();
    return out;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Modes of a material's settings row, as the basic data dialog stores them.
struct MaterialModes {
    int extra1 = 0;
    int extra2 = 0;
    int labour = 0;
    bool useRates = false;
};

// Fills the N records of a material with values that differ in every field
// (seed tells materials apart): texts, spec, code, unit, reserved fields,
// prices, cost elements and some stale derived values; the settings row
// holds the modes, rates, rounding choices and base labour costs.
inline void fillMaterial(std::span<PriceRecord> m, int seed, const MaterialModes &modes)
{
    const int n = int(m.size());
    for (int r = 1; r < n; ++r) {
        PriceRecord &rec = m[r - 1];
        rec.setInt32At(PriceRecord::ReservedAOffset, seed * 100 + r);
        rec.setInt32At(PriceRecord::ReservedBOffset, seed * 200 + r);
        rec.setInt32At(PriceRecord::ReservedCOffset, seed * 300 + r);
        rec.setText(r == 1 ? QStringLiteral("仕切弁%1").arg(seed) : QStringLiteral("text%1-%2").arg(seed).arg(r));
        rec.setSpec(QStringLiteral("%1A").arg(10 + r + seed));
        rec.setCode(QStringLiteral("C%1").arg(seed));
        rec.setUnit(QStringLiteral("個"));
        rec.setListPrice(Fixed::fromInt(1000 * r + seed));
        rec.setCostPrice(Fixed::fromInt(600 * r + seed));
        for (int k = 1; k <= 5; ++k)
            rec.setLevelPrice(k, Fixed::fromInt(900 * r - 10 * k + seed));
        rec.setMaterialQty(Fixed::fromRaw(10000 + 100 * seed));
        for (int k = 1; k <= 7; ++k) {
            rec.setExtra1(k, Fixed::fromInt(10 * k + r + seed));
            rec.setExtra2(k, Fixed::fromInt(20 * k + r + seed));
            rec.setLabourPrice(k, Fixed::fromInt(300 * k + r + seed));
        }
        rec.setLabourProd(Fixed::fromRaw(1000 * r + seed));
        rec.setOtherRate(Fixed::fromRaw(500 + seed));
        rec.setComposite(1, Fixed::fromInt(77)); // stale, replaced by the calculation
    }
    PriceRecord &s = m[n - 1];
    s.setInt32At(PriceRecord::ReservedAOffset, seed * 100 + n);
    s.setCode(QStringLiteral("S%1").arg(seed));
    s.setUnit(QStringLiteral("本"));
    for (int k = 1; k <= 6; ++k) {
        s.setRate(k, Fixed::fromInt(70 + k + seed));
        s.setBaseLabourCost(k, Fixed::fromInt(20000 + 1000 * k + seed));
    }
    s.setLevelDigitMode(Fixed::fromInt(10));
    s.setFractionOffset(F("0.5"));
    s.setDigitOffset(F("0.9"));
    s.setUseRates(modes.useRates);
    s.setExtra1Mode(Fixed::fromInt(modes.extra1));
    s.setExtra2Mode(Fixed::fromInt(modes.extra2));
    s.setLabourMode(Fixed::fromInt(modes.labour));
    s.setAdoptedDigitMode(Fixed::fromInt(100));
    s.setAdoptedOffset(F("0.5"));
    s.setElementOffset(F("0.5"));
    s.setElementDecimals(Fixed::fromInt(2));
}

// A price file of N records per material on a temporary program folder, with
// materials 3 and 7 filled (seeds 3 and 7) and the others blank, loaded into
// a document with material 3 on screen.
class EditingBench {
public:
    // programSubfolder: a folder below the temporary one that does not exist,
    // so that no undo snapshot can be written.
    explicit EditingBench(int rowsPerMaterial = 15, const MaterialModes &modes = {}, const MaterialModes &modes7 = {},
                          const QString &programSubfolder = {})
        : n(rowsPerMaterial),
          doc(rowsPerMaterial, programSubfolder.isEmpty() ? dir.path() : dir.filePath(programSubfolder))
    {
        PriceFile file(rowsPerMaterial);
        fillMaterial(file.material(3), 3, modes);
        fillMaterial(file.material(7), 7, modes7);
        filePath = dir.filePath(QStringLiteral("slot1.FDB"));
        ok = file.save(filePath) && doc.loadPriceFile(filePath);
        // Selecting a material recalculates it into the table; both filled
        // materials start out that way, so that selecting them again later
        // changes nothing.
        doc.selectMaterial(7);
        doc.selectMaterial(3);
    }

    const PriceRecord &tableRow(int material, int r) const { return doc.file().material(material)[r - 1]; }
    std::vector<PriceRecord> table() const { return doc.file().records(); }
    std::vector<PriceRecord> materialRecords(int m) const
    {
        const auto span = doc.file().material(m);
        return {span.begin(), span.end()};
    }
    bool snapshotExists() const { return QFile::exists(doc.undoPath()); }
    // Working size rows 1..N-1 equal the material's records in the table.
    // (The settings row is compared by the tests themselves: the
    // calculation may normalise the working copy of it only.)
    bool workingRowsMatchTable() const
    {
        for (int r = 1; r < n; ++r)
            if (!(doc.row(r).record == tableRow(doc.currentMaterial(), r)))
                return false;
        return true;
    }

    QTemporaryDir dir;
    int n;
    PriceDocument doc;
    MaterialEditor editor{doc};
    QString filePath;
    bool ok = false;
};

} // namespace kolvat::test
