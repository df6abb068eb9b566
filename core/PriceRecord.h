#pragma once

#include "core/Fixed.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace kolvat {

// Price kinds 1..7: LEVEL1..LEVEL5, cost (原価), list price (定価).
namespace PriceKind {
inline constexpr int Level1 = 1;
inline constexpr int Level5 = 5;
inline constexpr int Cost = 6;
inline constexpr int List = 7;
inline constexpr int Count = 7;
} // namespace PriceKind

// One 512-byte record of a price file.
//
// The record keeps its raw bytes; the accessors read and write the fields at
// their offsets. Reserved fields, padding and the bytes after a text's stored
// length are therefore carried unchanged, and a record that is not touched is
// written back byte for byte.
//
// Encodings: fixed-point values are signed 64-bit little-endian (value x
// 10,000), integers 32-bit little-endian, texts a length byte followed by up
// to their maximum of code page 932 bytes.
//
// The last record of every material (row N) is the material settings row: it
// uses the price slots for the material's modes, rates and rounding choices.
// The settings accessors below name those meanings so that no caller needs to
// know which slot holds what.
class PriceRecord {
public:
    // ---- Layout of the record (offsets in bytes) ----
    static constexpr int Size = 512;

    static constexpr int ReservedAOffset = 0x000;      // int32, carried unchanged
    static constexpr int TextOffset = 0x004;           // string[80]
    static constexpr int SpecOffset = 0x055;           // string[40]
    static constexpr int RecordKeyOffset = 0x080;      // fixed
    static constexpr int CodeOffset = 0x088;           // string[6]
    static constexpr int ReservedBOffset = 0x090;      // int32, carried unchanged
    static constexpr int UnitOffset = 0x094;           // string[4]
    static constexpr int ReservedCOffset = 0x09C;      // int32, carried unchanged
    static constexpr int CostPriceOffset = 0x0A0;      // fixed
    static constexpr int LevelPriceOffset = 0x0A8;     // fixed[5]
    static constexpr int ListPriceOffset = 0x0D0;      // fixed
    static constexpr int MaterialQtyOffset = 0x0D8;    // fixed
    static constexpr int Extra1Offset = 0x0E0;         // fixed[7]
    static constexpr int Extra2Offset = 0x118;         // fixed[7]
    static constexpr int LabourProdOffset = 0x150;     // fixed
    static constexpr int LabourPriceOffset = 0x158;    // fixed[7]
    static constexpr int OtherRateOffset = 0x190;      // fixed
    static constexpr int CompositeCostOffset = 0x198;  // fixed
    static constexpr int CompositeLevelOffset = 0x1A0; // fixed[5]
    static constexpr int CompositeListOffset = 0x1C8;  // fixed
    static constexpr int AdoptedLevelOffset = 0x1D0;   // fixed[5]
    static constexpr int AdoptedListOffset = 0x1F8;    // fixed

    static constexpr int TextMax = 80;
    static constexpr int SpecMax = 40;
    static constexpr int CodeMax = 6;
    static constexpr int UnitMax = 4;

    // Settings-row slots that have no size-row field of their own.
    static constexpr int LevelDigitModeOffset = 0x1D0; // adopted_level[1]
    static constexpr int FractionOffsetOffset = 0x1D8; // adopted_level[2]
    static constexpr int DigitOffsetOffset = 0x1E0;    // adopted_level[3]
    static constexpr int UseRatesOffset = 0x1E8;       // adopted_level[4]

    static_assert(TextOffset + 1 + TextMax == SpecOffset);
    static_assert(SpecOffset + 1 + SpecMax + 2 == RecordKeyOffset);
    static_assert(CodeOffset + 1 + CodeMax + 1 == ReservedBOffset);
    static_assert(UnitOffset + 1 + UnitMax + 3 == ReservedCOffset);
    static_assert(LevelPriceOffset + 5 * 8 == ListPriceOffset);
    static_assert(Extra1Offset + 7 * 8 == Extra2Offset);
    static_assert(Extra2Offset + 7 * 8 == LabourProdOffset);
    static_assert(LabourPriceOffset + 7 * 8 == OtherRateOffset);
    static_assert(CompositeLevelOffset + 5 * 8 == CompositeListOffset);
    static_assert(AdoptedLevelOffset + 5 * 8 == AdoptedListOffset);
    static_assert(AdoptedListOffset + 8 == Size);

    // ---- Construction and raw bytes ----

    // A blank record: every byte 0 (every number 0, every text empty).
    PriceRecord() { bytes_.fill(0); }

    // A record from exactly Size bytes; shorter input is padded with zeros,
    // longer input is cut (callers check sizes before).
    static PriceRecord fromBytes(QByteArrayView bytes);

    QByteArray toBytes() const;
    const std::array<std::uint8_t, Size> &bytes() const { return bytes_; }
    const char *constData() const { return reinterpret_cast<const char *>(bytes_.data()); }

    // Every number 0, every text empty (all bytes 0).
    void clear() { bytes_.fill(0); }

    // Generic access by offset (offset + width must lie inside the record).
    Fixed fixedAt(int offset) const;
    void setFixedAt(int offset, Fixed value);
    std::int32_t int32At(int offset) const;
    void setInt32At(int offset, std::int32_t value);
    // The stored bytes of a short string, length byte clamped to maxBytes.
    QByteArray shortStringAt(int offset, int maxBytes) const;
    // Stores bytes (cut to maxBytes without splitting a double-byte
    // character) and zeroes the unused bytes of the field.
    void setShortStringAt(int offset, int maxBytes, QByteArrayView bytes);

    // ---- Fields common to all rows ----

    std::int32_t reservedA() const { return int32At(ReservedAOffset); }
    std::int32_t reservedB() const { return int32At(ReservedBOffset); }
    std::int32_t reservedC() const { return int32At(ReservedCOffset); }

    Fixed recordKey() const { return fixedAt(RecordKeyOffset); }
    void setRecordKey(Fixed key) { setFixedAt(RecordKeyOffset, key); }

    // Texts: raw bytes, and decoded / encoded QString. Setting a text longer
    // than its maximum cuts it to the maximum bytes, never inside a
    // double-byte character. Characters without a code page 932 form are
    // stored as "?". Decoding a garbled text gives substitutes, no crash.
    QByteArray textBytes() const { return shortStringAt(TextOffset, TextMax); }
    QString text() const;
    void setTextBytes(QByteArrayView b) { setShortStringAt(TextOffset, TextMax, b); }
    void setText(QStringView t);

    QByteArray specBytes() const { return shortStringAt(SpecOffset, SpecMax); }
    QString spec() const;
    void setSpecBytes(QByteArrayView b) { setShortStringAt(SpecOffset, SpecMax, b); }
    void setSpec(QStringView t);

    QByteArray codeBytes() const { return shortStringAt(CodeOffset, CodeMax); }
    QString code() const;
    void setCodeBytes(QByteArrayView b) { setShortStringAt(CodeOffset, CodeMax, b); }
    void setCode(QStringView t);

    QByteArray unitBytes() const { return shortStringAt(UnitOffset, UnitMax); }
    QString unit() const;
    void setUnitBytes(QByteArrayView b) { setShortStringAt(UnitOffset, UnitMax, b); }
    void setUnit(QStringView t);

    // ---- Size-row fields ----
    // Indexed accessors: level k = 1..5, per price kind i = 1..7. An index out
    // of range reads 0 and writes nothing.

    Fixed costPrice() const { return fixedAt(CostPriceOffset); }
    void setCostPrice(Fixed v) { setFixedAt(CostPriceOffset, v); }
    Fixed levelPrice(int k) const;
    void setLevelPrice(int k, Fixed v);
    Fixed listPrice() const { return fixedAt(ListPriceOffset); }
    void setListPrice(Fixed v) { setFixedAt(ListPriceOffset, v); }
    Fixed materialQty() const { return fixedAt(MaterialQtyOffset); }
    void setMaterialQty(Fixed v) { setFixedAt(MaterialQtyOffset, v); }
    Fixed extra1(int i) const;
    void setExtra1(int i, Fixed v);
    Fixed extra2(int i) const;
    void setExtra2(int i, Fixed v);
    Fixed labourProd() const { return fixedAt(LabourProdOffset); }
    void setLabourProd(Fixed v) { setFixedAt(LabourProdOffset, v); }
    Fixed labourPrice(int i) const;
    void setLabourPrice(int i, Fixed v);
    Fixed otherRate() const { return fixedAt(OtherRateOffset); }
    void setOtherRate(Fixed v) { setFixedAt(OtherRateOffset, v); }

    // Derived values (written by the calculation).
    Fixed compositeCost() const { return fixedAt(CompositeCostOffset); }
    Fixed compositeLevel(int k) const;
    Fixed compositeList() const { return fixedAt(CompositeListOffset); }
    Fixed adoptedLevel(int k) const;
    Fixed adoptedList() const { return fixedAt(AdoptedListOffset); }

    // By price kind i = 1..7: price (level k, cost, list), composite
    // (composite_level[k], composite_cost, composite_list) and adopted
    // (adopted_level[k], none for kind 6 -> 0 and ignored, adopted_list).
    Fixed price(int kind) const;
    void setPrice(int kind, Fixed v);
    Fixed composite(int kind) const;
    void setComposite(int kind, Fixed v);
    Fixed adopted(int kind) const;
    void setAdopted(int kind, Fixed v);

    // Byte offset of the price / composite / adopted field of a kind, or -1.
    static int priceOffset(int kind);
    static int compositeOffset(int kind);
    static int adoptedOffset(int kind);

    // ---- Material settings row (row N) meanings ----

    // Rate in percent for kind 1..5 (level rates r1..r5) or 6 (cost rate rN).
    Fixed rate(int kind) const { return kind >= 1 && kind <= 6 ? price(kind) : Fixed(); }
    void setRate(int kind, Fixed v)
    {
        if (kind >= 1 && kind <= 6)
            setPrice(kind, v);
    }

    // Level-price digit mode (1, 10, 100, 1000, 3, 4), fraction rounding
    // offset and digit rounding offset (0.9 up, 0 down, 0.5 half up).
    Fixed levelDigitMode() const { return fixedAt(LevelDigitModeOffset); }
    void setLevelDigitMode(Fixed v) { setFixedAt(LevelDigitModeOffset, v); }
    Fixed fractionOffset() const { return fixedAt(FractionOffsetOffset); }
    void setFractionOffset(Fixed v) { setFixedAt(FractionOffsetOffset, v); }
    Fixed digitOffset() const { return fixedAt(DigitOffsetOffset); }
    void setDigitOffset(Fixed v) { setFixedAt(DigitOffsetOffset, v); }

    // Use-rates flag ("単価に掛け率を使用"): stored 1 on, 0 off. Any value
    // other than 0 reads as on.
    Fixed useRatesValue() const { return fixedAt(UseRatesOffset); }
    bool useRates() const { return useRatesValue().raw() != 0; }
    void setUseRates(bool on) { setFixedAt(UseRatesOffset, Fixed::fromInt(on ? 1 : 0)); }

    // Base labour cost per unit of productivity of kind 1..7
    // (GPAYDAY1..GPAYDAY5 in composite_level, GPAYDAY_N in composite_cost,
    // kind 7 in composite_list).
    Fixed baseLabourCost(int kind) const { return composite(kind); }
    void setBaseLabourCost(int kind, Fixed v) { setComposite(kind, v); }

    // Extra-1 mode: 0 add the per-kind amount, 1 multiply the material amount.
    Fixed extra1Mode() const { return extra1(1); }
    void setExtra1Mode(Fixed v) { setExtra1(1, v); }
    // Extra-2 mode: 0 add, 1 multiply material, 2 multiply material + extra 1.
    Fixed extra2Mode() const { return extra2(1); }
    void setExtra2Mode(Fixed v) { setExtra2(1, v); }
    // Labour mode: 0 productivity x base labour cost, 1 labour unit price.
    Fixed labourMode() const { return labourProd(); }
    void setLabourMode(Fixed v) { setLabourProd(v); }

    // Adopted-price digit mode (1, 10, 100, 1000, 3, 4; 0 reads as 1) and
    // rounding offset; element rounding offset s and element decimals d (0..3).
    Fixed adoptedDigitMode() const { return labourPrice(1); }
    void setAdoptedDigitMode(Fixed v) { setLabourPrice(1, v); }
    Fixed adoptedOffset() const { return labourPrice(2); }
    void setAdoptedOffset(Fixed v) { setLabourPrice(2, v); }
    Fixed elementOffset() const { return labourPrice(3); }
    void setElementOffset(Fixed v) { setLabourPrice(3, v); }
    Fixed elementDecimals() const { return labourPrice(4); }
    void setElementDecimals(Fixed v) { setLabourPrice(4, v); }

    friend bool operator==(const PriceRecord &a, const PriceRecord &b) { return a.bytes_ == b.bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_;
};

static_assert(sizeof(PriceRecord) == PriceRecord::Size);

} // namespace kolvat
