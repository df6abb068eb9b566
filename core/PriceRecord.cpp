/*
 * Reads and writes the typed fields of a 512-byte record at fixed byte offsets in its raw array.
 * Named and indexed accessors turn a field and a 1-based index into an offset through indexed or
 * priceOffset, compositeOffset and adoptedOffset. The generic offset routines check bounds, so an
 * index out of range becomes offset -1, reads as zero or empty and writes nothing. Texts pass
 * through Cp932 between QString and the stored length-prefixed bytes.
 */
#include "core/PriceRecord.h"

#include "core/Cp932.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kolvat {

// The file stores little-endian integers; the record copies them as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

// Offsets of the indexed fields; an index out of range gives -1.
int indexed(int base, int index, int count)
{
    // Each slot is 8 bytes: level 3 from 0xA8 is 0xB8, while level 0 or 6 of a 5-slot field gives
    // -1.
    return index >= 1 && index <= count ? base + 8 * (index - 1) : -1;
}

} // namespace

PriceRecord PriceRecord::fromBytes(QByteArrayView bytes)
{
    PriceRecord r;
    // Bytes past a short input stay zero from the constructor; an empty view skips the copy
    // altogether.
    if (!bytes.isEmpty())
        std::memcpy(r.bytes_.data(), bytes.data(), std::size_t(std::min<qsizetype>(bytes.size(), Size)));
    return r;
}

QByteArray PriceRecord::toBytes() const
{
    return QByteArray(constData(), Size);
}

Fixed PriceRecord::fixedAt(int offset) const
{
    // Offset -1 from indexed() fails the first test and yields a default Fixed, so bad indices
    // read as zero.
    if (offset < 0 || offset + 8 > Size)
        return Fixed();
    std::int64_t v;
    // memcpy avoids unaligned access, and the little-endian static_assert makes the raw copy match
    // the file.
    std::memcpy(&v, bytes_.data() + offset, sizeof v);
    return Fixed::fromRaw(v);
}

void PriceRecord::setFixedAt(int offset, Fixed value)
{
    if (offset < 0 || offset + 8 > Size)
        return;
    const std::int64_t v = value.raw();
    std::memcpy(bytes_.data() + offset, &v, sizeof v);
}

std::int32_t PriceRecord::int32At(int offset) const
{
    if (offset < 0 || offset + 4 > Size)
        return 0;
    std::uint32_t v = 0;
    // Bytes are combined from offset + 3 down to offset, so the file's order holds on any host: 01
    // 00 00 00 reads as 1.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes_[std::size_t(offset + i)];
    return static_cast<std::int32_t>(v);
}

void PriceRecord::setInt32At(int offset, std::int32_t value)
{
    if (offset < 0 || offset + 4 > Size)
        return;
    auto v = static_cast<std::uint32_t>(value);
    // The low byte goes first, mirroring int32At.
    for (int i = 0; i < 4; ++i, v >>= 8)
        bytes_[std::size_t(offset + i)] = static_cast<std::uint8_t>(v & 0xFF);
}

QByteArray PriceRecord::shortStringAt(int offset, int maxBytes) const
{
    // A field takes 1 + maxBytes bytes: text at 4 with 80 ends at 85, where the spec field begins.
    if (offset < 0 || offset + 1 + maxBytes > Size)
        return {};
    // A length byte beyond the field (a damaged file) is held to the field.
    const int len = std::min<int>(bytes_[std::size_t(offset)], maxBytes);
    return QByteArray(constData() + offset + 1, len);
}

void PriceRecord::setShortStringAt(int offset, int maxBytes, QByteArrayView bytes)
{
    if (offset < 0 || offset + 1 + maxBytes > Size)
        return;
    // The cut length never exceeds maxBytes (at most 80), so it fits in the length byte.
    const auto len = static_cast<int>(Cp932::cutLength(bytes, maxBytes));
    bytes_[std::size_t(offset)] = static_cast<std::uint8_t>(len);
    if (len > 0)
        std::memcpy(bytes_.data() + offset + 1, bytes.data(), std::size_t(len));
    // Bytes past the new length are zeroed, so a shorter text leaves none of the old one behind; a
    // text of full length leaves an empty range.
    std::fill(bytes_.begin() + offset + 1 + len, bytes_.begin() + offset + 1 + maxBytes, 0);
}

QString PriceRecord::text() const
{
    // Only the stored length is decoded, not the whole field.
    return Cp932::decode(textBytes());
}
QString PriceRecord::spec() const
{
    return Cp932::decode(specBytes());
}
QString PriceRecord::code() const
{
    return Cp932::decode(codeBytes());
}
QString PriceRecord::unit() const
{
    return Cp932::decode(unitBytes());
}
void PriceRecord::setText(QStringView t)
{
    setTextBytes(Cp932::encode(t));
}
void PriceRecord::setSpec(QStringView t)
{
    setSpecBytes(Cp932::encode(t));
}
void PriceRecord::setCode(QStringView t)
{
    setCodeBytes(Cp932::encode(t));
}
void PriceRecord::setUnit(QStringView t)
{
    setUnitBytes(Cp932::encode(t));
}

Fixed PriceRecord::levelPrice(int k) const
{
    return fixedAt(indexed(LevelPriceOffset, k, 5));
}
void PriceRecord::setLevelPrice(int k, Fixed v)
{
    setFixedAt(indexed(LevelPriceOffset, k, 5), v);
}
Fixed PriceRecord::extra1(int i) const
{
    return fixedAt(indexed(Extra1Offset, i, 7));
}
void PriceRecord::setExtra1(int i, Fixed v)
{
    setFixedAt(indexed(Extra1Offset, i, 7), v);
}
Fixed PriceRecord::extra2(int i) const
{
    return fixedAt(indexed(Extra2Offset, i, 7));
}
void PriceRecord::setExtra2(int i, Fixed v)
{
    setFixedAt(indexed(Extra2Offset, i, 7), v);
}
Fixed PriceRecord::labourPrice(int i) const
{
    return fixedAt(indexed(LabourPriceOffset, i, 7));
}
void PriceRecord::setLabourPrice(int i, Fixed v)
{
    setFixedAt(indexed(LabourPriceOffset, i, 7), v);
}
Fixed PriceRecord::compositeLevel(int k) const
{
    return fixedAt(indexed(CompositeLevelOffset, k, 5));
}
Fixed PriceRecord::adoptedLevel(int k) const
{
    return fixedAt(indexed(AdoptedLevelOffset, k, 5));
}

// Kinds 1..5 map to the level slots through indexed, because Level1 is 1; kind 2 gives 0xB0, and
// kinds outside 1..7 give -1.
int PriceRecord::priceOffset(int kind)
{
    if (kind == PriceKind::Cost)
        return CostPriceOffset;
    if (kind == PriceKind::List)
        return ListPriceOffset;
    return indexed(LevelPriceOffset, kind, 5);
}

int PriceRecord::compositeOffset(int kind)
{
    if (kind == PriceKind::Cost)
        return CompositeCostOffset;
    if (kind == PriceKind::List)
        return CompositeListOffset;
    return indexed(CompositeLevelOffset, kind, 5);
}

// Kind 6 has no adopted field: indexed(…, 6, 5) gives -1, so adopted(6) reads zero and
// setAdopted(6, …) writes nothing.
int PriceRecord::adoptedOffset(int kind)
{
    if (kind == PriceKind::List)
        return AdoptedListOffset;
    return indexed(AdoptedLevelOffset, kind, 5);
}

Fixed PriceRecord::price(int kind) const
{
    return fixedAt(priceOffset(kind));
}
void PriceRecord::setPrice(int kind, Fixed v)
{
    setFixedAt(priceOffset(kind), v);
}
Fixed PriceRecord::composite(int kind) const
{
    return fixedAt(compositeOffset(kind));
}
void PriceRecord::setComposite(int kind, Fixed v)
{
    setFixedAt(compositeOffset(kind), v);
}
Fixed PriceRecord::adopted(int kind) const
{
    return fixedAt(adoptedOffset(kind));
}
void PriceRecord::setAdopted(int kind, Fixed v)
{
    setFixedAt(adoptedOffset(kind), v);
}

} // namespace kolvat
