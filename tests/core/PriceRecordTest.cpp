/*
 * Checks that PriceRecord maps each field onto fixed byte offsets of its raw record and leaves
 * every other byte as it was, and that WorkingRow keeps per-kind amounts beside a record.
 * Fixed-point fields go through one parameterized test built from getter and setter lambdas plus
 * an expected offset, so the two instantiation tables also serve as a layout map. Text fields go
 * through a second parameterized test that covers the length byte, the byte maximum and cutting
 * before a double-byte character. Standalone tests cover out-of-range indexes, 32-bit fields, the
 * use-rates flag, round trips and undecodable text.
 */
#include "core/PriceRecord.h"
#include "core/WorkingRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using kolvat::Fixed;
using kolvat::KindAmounts;
using kolvat::PriceRecord;
using kolvat::WorkingRow;

namespace {

// Little-endian bytes of a fixed-point value, as the file holds them.
void putRaw64(QByteArray &b, int offset, std::int64_t raw)
{
    // Byte i takes bits 8i to 8i+7, so 0x0102030405060708 puts 08 at offset and 01 at offset+7.
    // The value is shifted as unsigned so that a negative raw does not sign-extend.
    for (int i = 0; i < 8; ++i)
        b[offset + i] = char((static_cast<std::uint64_t>(raw) >> (8 * i)) & 0xFF);
}

// A fixed-point field: the accessor pair under test and the offset the
// record layout gives it.
struct FieldCase {
    const char *name;
    // Byte offset of the first of the field's eight bytes within the raw record.
    int offset;
    std::function<Fixed(const PriceRecord &)> get;
    std::function<void(PriceRecord &, Fixed)> set;
};

// Lets gtest name each instance by its getter text in test output instead of printing the struct's
// bytes.
void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordFixedField : public ::testing::TestWithParam<FieldCase> { };

TEST_P(RecordFixedField, ReadsAndWritesItsOwnEightBytes)
{
    const FieldCase &c = GetParam();
    QByteArray bytes(PriceRecord::Size, '\xA5'); // every other byte is noise that must stay
    putRaw64(bytes, c.offset, -1234567891234);   // negative: sign and all eight bytes matter
    PriceRecord r = PriceRecord::fromBytes(bytes);
    EXPECT_EQ(c.get(r).raw(), -1234567891234);

    // Every byte of this value differs, so a swapped byte order or a shifted offset gives a
    // different byte image.
    c.set(r, Fixed::fromRaw(0x0102030405060708));
    QByteArray expected = bytes;
    putRaw64(expected, c.offset, 0x0102030405060708);
    // Only the field's eight bytes may differ from the input; the 0xA5 filler everywhere else
    // exposes any write that spills over.
    EXPECT_EQ(r.toBytes(), expected);
}

using R = PriceRecord;
// Builds a FieldCase from a getter expression and a setter expression that names its value v. The
// getter text is stringized into the case name, and v is the setter lambda's parameter.
#define FIELD(getter, setter, off)                                                                                     \
    FieldCase                                                                                                          \
    {                                                                                                                  \
#getter, off, [](const R &r) { return r.getter; }, [](R & r, Fixed v) { r.setter; }                            \
    }

// Price slots are eight bytes apart: levelPrice(k) sits at 160 + 8k (kind 1 at 168, kind 5 at 200)
// and extra1(k) at 216 + 8k (224 to 272). price(k) must reach the named slots: kind 6 the cost
// price at 160, kind 3 level 3 at 184, and kind 7 the list price at 208.
INSTANTIATE_TEST_SUITE_P(
    SizeRowFields, RecordFixedField,
    ::testing::Values(FIELD(recordKey(), setRecordKey(v), 128), FIELD(costPrice(), setCostPrice(v), 160),
                      FIELD(levelPrice(1), setLevelPrice(1, v), 168), FIELD(levelPrice(5), setLevelPrice(5, v), 200),
                      FIELD(listPrice(), setListPrice(v), 208), FIELD(materialQty(), setMaterialQty(v), 216),
                      FIELD(extra1(1), setExtra1(1, v), 224), FIELD(extra1(7), setExtra1(7, v), 272),
                      FIELD(extra2(1), setExtra2(1, v), 280), FIELD(extra2(7), setExtra2(7, v), 328),
                      FIELD(labourProd(), setLabourProd(v), 336), FIELD(labourPrice(1), setLabourPrice(1, v), 344),
                      FIELD(labourPrice(7), setLabourPrice(7, v), 392), FIELD(otherRate(), setOtherRate(v), 400),
                      FIELD(composite(6), setComposite(6, v), 408), FIELD(compositeLevel(1), setComposite(1, v), 416),
                      FIELD(compositeLevel(5), setComposite(5, v), 448),
                      FIELD(compositeList(), setComposite(7, v), 456), FIELD(adoptedLevel(1), setAdopted(1, v), 464),
                      FIELD(adoptedLevel(5), setAdopted(5, v), 496), FIELD(adoptedList(), setAdopted(7, v), 504),
                      FIELD(price(6), setPrice(6, v), 160), FIELD(price(3), setPrice(3, v), 184),
                      FIELD(price(7), setPrice(7, v), 208)));

// The settings row reads some size-row offsets under other names. rate(k) shares the level-price
// bytes (rate(1) at 168, rate(6) at 160), and the modes at 0x0E0, 0x118 and 0x150 fall on
// extra1(1), extra2(1) and labourProd. baseLabourCost(1..5) runs from 0x1A0 to 0x1C0, with kind 6
// just below and kind 7 just above.
INSTANTIATE_TEST_SUITE_P(
    SettingsRowFields, RecordFixedField,
    ::testing::Values(
        FIELD(rate(1), setRate(1, v), 168), FIELD(rate(5), setRate(5, v), 200), FIELD(rate(6), setRate(6, v), 160),
        FIELD(levelDigitMode(), setLevelDigitMode(v), 0x1D0), FIELD(fractionOffset(), setFractionOffset(v), 0x1D8),
        FIELD(digitOffset(), setDigitOffset(v), 0x1E0), FIELD(useRatesValue(), setFixedAt(0x1E8, v), 0x1E8),
        FIELD(baseLabourCost(1), setBaseLabourCost(1, v), 0x1A0),
        FIELD(baseLabourCost(5), setBaseLabourCost(5, v), 0x1C0),
        FIELD(baseLabourCost(6), setBaseLabourCost(6, v), 0x198),
        FIELD(baseLabourCost(7), setBaseLabourCost(7, v), 0x1C8), FIELD(extra1Mode(), setExtra1Mode(v), 0x0E0),
        FIELD(extra2Mode(), setExtra2Mode(v), 0x118), FIELD(labourMode(), setLabourMode(v), 0x150),
        FIELD(adoptedDigitMode(), setAdoptedDigitMode(v), 0x158), FIELD(adoptedOffset(), setAdoptedOffset(v), 0x160),
        FIELD(elementOffset(), setElementOffset(v), 0x168), FIELD(elementDecimals(), setElementDecimals(v), 0x170)));

#undef FIELD

TEST(PriceRecord, OutOfRangeIndexesReadZeroAndWriteNothing)
{
    QByteArray bytes(PriceRecord::Size, '\x11');
    PriceRecord r = PriceRecord::fromBytes(bytes);
    // Level prices are checked at 1 and 5, so 0 and 6 fall on either side of that range; extra1
    // has an index 7, and 8 must read zero.
    EXPECT_EQ(r.levelPrice(0).raw(), 0);
    EXPECT_EQ(r.levelPrice(6).raw(), 0);
    EXPECT_EQ(r.extra1(8).raw(), 0);
    EXPECT_EQ(r.adopted(6).raw(), 0); // kind 6 has no adopted price
    r.setLevelPrice(6, Fixed::fromInt(1));
    r.setExtra2(0, Fixed::fromInt(1));
    r.setAdopted(6, Fixed::fromInt(1));
    r.setComposite(8, Fixed::fromInt(1));
    r.setFixedAt(508, Fixed::fromInt(1)); // would run past the end
    // Every refused write must leave the 0x11 filler untouched, so the whole image still equals
    // the input.
    EXPECT_EQ(r.toBytes(), bytes);
}

TEST(PriceRecord, Int32FieldsAreLittleEndian)
{
    QByteArray bytes(PriceRecord::Size, '\0');
    bytes[144] = '\x78';
    bytes[145] = '\x56';
    bytes[146] = '\x34';
    bytes[147] = '\x92';
    const PriceRecord r = PriceRecord::fromBytes(bytes);
    // Bytes 78 56 34 92, read low byte first, give 0x92345678. Its top bit is set, so the expected
    // value is that pattern taken as a negative int32.
    EXPECT_EQ(r.reservedB(), std::int32_t(0x92345678));
    EXPECT_EQ(r.reservedA(), 0);
}

TEST(PriceRecord, UseRatesFlagReadsAnyNonZeroAsOn)
{
    PriceRecord r;
    // A default record is blank, so the flag starts off.
    EXPECT_FALSE(r.useRates());
    r.setUseRates(true);
    // Setting the flag writes raw 10000 into the 0x1E8 slot and clearing it writes raw 0. Reading
    // treats any non-zero raw as on, such as the raw of 2 below.
    EXPECT_EQ(r.fixedAt(0x1E8).raw(), 10000);
    r.setFixedAt(0x1E8, Fixed::fromInt(2));
    EXPECT_TRUE(r.useRates());
    r.setUseRates(false);
    EXPECT_EQ(r.fixedAt(0x1E8).raw(), 0);
}

// Texts: offset of the length byte, maximum bytes, accessors.
struct TextField {
    const char *name;
    int offset;
    int max;
    std::function<QString(const PriceRecord &)> get;
    std::function<QByteArray(const PriceRecord &)> getBytes;
    std::function<void(PriceRecord &, QStringView)> set;
};

void PrintTo(const TextField &c, std::ostream *os)
{
    *os << c.name;
}

class RecordTextField : public ::testing::TestWithParam<TextField> { };

TEST_P(RecordTextField, ReadsTheStoredLengthAndIgnoresTheRest)
{
    const TextField &f = GetParam();
    QByteArray bytes(PriceRecord::Size, '\0');
    // Length byte 4 covers exactly the four text bytes that follow.
    bytes[f.offset] = 4;
    bytes.replace(f.offset + 1, 4, QByteArray::fromHex("967b3230")); // "本20"
    bytes[f.offset + 5] = 'X';                                       // after the stored length: not significant
    const PriceRecord r = PriceRecord::fromBytes(bytes);
    EXPECT_EQ(f.get(r), QStringLiteral("本20"));
    EXPECT_EQ(r.toBytes(), bytes); // carried unchanged
}

TEST_P(RecordTextField, ALengthByteBeyondTheFieldIsHeldToTheField)
{
    const TextField &f = GetParam();
    QByteArray bytes(PriceRecord::Size, 'a');
    bytes[f.offset] = char(255);
    const PriceRecord r = PriceRecord::fromBytes(bytes);
    // A length of 255 exceeds every field's maximum, so the read is held to max bytes rather than
    // the 255 the byte claims.
    EXPECT_EQ(f.getBytes(r).size(), f.max);
}

TEST_P(RecordTextField, SettingCutsToTheMaximumBeforeADoubleByteCharacter)
{
    const TextField &f = GetParam();
    // "a" then enough 本 to overflow: a + 本 x k has 1 + 2k bytes; with an odd
    // count of bytes available after "a" the last 本 cannot fit whole.
    QString text = QStringLiteral("a");
    // Grows until the text needs at least max + 4 bytes. For code (max 6) this stops at "a" plus
    // four 本, which is 9 bytes.
    while (text.size() * 2 < f.max + 4)
        text += u'本';
    PriceRecord r;
    QByteArray before = r.toBytes();
    f.set(r, text);
    const QByteArray stored = f.getBytes(r);
    // For code this is 6 - 1 + 0 = 5 bytes: "a" and two 本, since a third 本 would need bytes 6 and
    // 7. Every max here is even, so the stored size is always max - 1.
    EXPECT_EQ(stored.size(), f.max - 1 + (f.max % 2)); // always odd: "a" + whole 本s
    EXPECT_LE(stored.size(), f.max);
    // For code, (5 - 1) / 2 = 2 double-byte characters follow "a", so the expected text is the
    // first three characters.
    EXPECT_EQ(f.get(r), text.left(1 + (stored.size() - 1) / 2));
    // Nothing outside the field changed.
    QByteArray after = r.toBytes();
    // A blank record is all zero, so zeroing the length byte and the max text bytes must restore
    // the blank image if nothing else was touched.
    after.replace(f.offset, f.max + 1, QByteArray(f.max + 1, '\0'));
    EXPECT_EQ(after, before);
}

TEST_P(RecordTextField, SettingAShorterTextClearsTheOldTail)
{
    const TextField &f = GetParam();
    PriceRecord r;
    f.set(r, QStringLiteral("abcd"));
    f.set(r, QStringLiteral("z"));
    EXPECT_EQ(f.get(r), QStringLiteral("z"));
    EXPECT_EQ(r.bytes()[f.offset], 1);
    // This text byte held "b" from "abcd"; setting a shorter text must zero it rather than leave
    // the old tail behind the new length.
    EXPECT_EQ(r.bytes()[f.offset + 2], 0);
}

// Text runs from 4 (80 bytes), spec from 85 (40), code from 136 (6) and unit from 148 (4), each
// led by its length byte. The text bytes therefore end at 84, just before spec's length byte.
INSTANTIATE_TEST_SUITE_P(Texts, RecordTextField,
                         ::testing::Values(TextField{"text", 4, 80, [](const R &r) { return r.text(); },
                                                     [](const R &r) { return r.textBytes(); },
                                                     [](R &r, QStringView value) { r.setText(value); }},
                                           TextField{"spec", 85, 40, [](const R &r) { return r.spec(); },
                                                     [](const R &r) { return r.specBytes(); },
                                                     [](R &r, QStringView value) { r.setSpec(value); }},
                                           TextField{"code", 136, 6, [](const R &r) { return r.code(); },
                                                     [](const R &r) { return r.codeBytes(); },
                                                     [](R &r, QStringView value) { r.setCode(value); }},
                                           TextField{"unit", 148, 4, [](const R &r) { return r.unit(); },
                                                     [](const R &r) { return r.unitBytes(); },
                                                     [](R &r, QStringView value) { r.setUnit(value); }}));

TEST(PriceRecord, UntouchedRecordRoundTripsByteForByte)
{
    QByteArray bytes(PriceRecord::Size, '\0');
    for (int i = 0; i < PriceRecord::Size; ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    const PriceRecord r = PriceRecord::fromBytes(bytes);
    EXPECT_EQ(r.toBytes(), bytes);
    // Checks the raw buffer behind constData as well as the copy that toBytes returns.
    EXPECT_EQ(std::memcmp(r.constData(), bytes.constData(), PriceRecord::Size), 0);
}

TEST(PriceRecord, GarbledTextDecodesWithoutCrashing)
{
    QByteArray bytes(PriceRecord::Size, '\0');
    bytes[4] = 3;
    bytes[5] = char(0x82); // lead byte followed by an invalid trail
    bytes[6] = char(0x7F);
    bytes[7] = char(0xFD);
    const PriceRecord r = PriceRecord::fromBytes(bytes);
    EXPECT_EQ(r.textBytes(), QByteArray::fromHex("827ffd"));
    // The three bytes are kept exactly as stored; the test requires only that decoding them
    // returns some non-empty text.
    EXPECT_FALSE(r.text().isEmpty());
}

TEST(PriceRecord, BlankRecordIsAllZero)
{
    EXPECT_EQ(PriceRecord().toBytes(), QByteArray(PriceRecord::Size, '\0'));
}

TEST(WorkingRow, AmountsPerKindAndOutOfRange)
{
    WorkingRow row;
    // amounts(k) returns a writable KindAmounts per kind: kind 3 keeps what was written while kind
    // 4 stays default.
    row.amounts(3).labour = Fixed::fromInt(5);
    EXPECT_EQ(row.amounts(3).labour, Fixed::fromInt(5));
    EXPECT_EQ(std::as_const(row).amounts(4), KindAmounts{});
    row.amounts(9).labour = Fixed::fromInt(7); // discarded
    EXPECT_EQ(std::as_const(row).amounts(9), KindAmounts{});
    // Kinds 9 and 0 both read as a default KindAmounts, and the write to 9 above left nothing
    // behind.
    EXPECT_EQ(std::as_const(row).amounts(0), KindAmounts{});

    PriceRecord rec;
    rec.setListPrice(Fixed::fromInt(100));
    // assignRecord copies the record and resets the amounts, so kind 3's labour of 5 is gone.
    row.assignRecord(rec);
    EXPECT_EQ(row.record, rec);
    EXPECT_EQ(row.amounts(3), KindAmounts{}); // amounts belonged to the old values

    row.amounts(1).material = Fixed::fromInt(1);
    // clear empties both the record and the amounts.
    row.clear();
    EXPECT_EQ(row.record, PriceRecord());
    EXPECT_EQ(row.amounts(1), KindAmounts{});
}

} // namespace
