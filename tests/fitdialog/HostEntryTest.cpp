/*
 * Checks HostEntry, the record of one priced line that the dialog sends to a host. A fixture entry
 * is built from a PriceRecord whose raw bytes are set by hand. text() renders it as forty-two
 * semicolon-ended fields, and bytes() renders it as CP932 with one closing zero. Single fields are
 * read back through NthField. Parameterised suites cover how the work kind and the composite
 * option choose the prices, and how lineKind() derives field 13, while the static helpers for item
 * numbers and host window classes are checked on their own.
 */
#include "fitdialog/HostEntry.h"

#include "core/Cp932.h"
#include "core/NthField.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace kolvat;

namespace {

// Parses a decimal literal; the optional is dereferenced without a check, so every literal passed
// in must parse.
Fixed fx(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// A size record with distinct prices at the byte offsets the host reads, set
// through raw bytes so the record layout is checked too.
PriceRecord pricedRecord()
{
    // Record bytes not set below stay zero. Each price goes in as the little-endian 64-bit raw
    // value of a Fixed, eight bytes wide.
    QByteArray bytes(PriceRecord::Size, '\0');
    auto put = [&bytes](int offset, const char *value) {
        qToLittleEndian<qint64>(fx(value).raw(), bytes.data() + offset);
    };
    // Byte 148 holds the length of the unit text that follows it, here one character; the
    // semicolon test raises it to two.
    bytes[148] = 1;
    bytes[149] = 'm';
    put(160, "100"); // cost
    // Level prices sit eight bytes apart from 168, so level 3 is at 168 + 2 x 8 = 184.
    for (int l = 0; l < 5; ++l)
        put(168 + 8 * l, QByteArray::number(200 + l).constData()); // level 1..5
    put(208, "500.5");                                             // list
    put(336, "0.25");                                              // labour productivity
    put(408, "300");                                               // composite cost
    // Adopted prices likewise start at 464, so adopted 3 is at 464 + 16 = 480.
    for (int l = 0; l < 5; ++l)
        put(464 + 8 * l, QByteArray::number(400 + l).constData()); // adopted 1..5
    return PriceRecord::fromBytes(bytes);
}

HostEntry baseEntry()
{
    HostEntry e;
    e.materialName = QStringLiteral("仕切弁");
    e.sizeName = QStringLiteral("20A");
    e.record = pricedRecord();
    // The entry carries its own labour productivity, taken here from the record so that field 17
    // shows 0.25.
    e.labourProductivity = e.record.labourProd();
    // Equal whole quantities, no remark and caller mode 0 are what make field 13 read 10 below.
    e.costQuantity = fx("3");
    e.offerQuantity = fx("3");
    e.callerMode = QStringLiteral("0");
    e.itemNumber = 12035;
    return e;
}

QString field(const HostEntry &e, int n)
{
    // Fields count from 1; field 1 is the command word.
    return NthField(e.text(), n);
}

} // namespace

TEST(HostEntry, HasFortyTwoEndedFieldsWithTheFixedOnes)
{
    const HostEntry e = baseEntry();
    const QString text = e.text();
    EXPECT_TRUE(text.endsWith(QLatin1Char(';')));
    // Every field, the last included, ends in a semicolon, so the semicolon count is the field
    // count.
    EXPECT_EQ(text.count(QLatin1Char(';')), 42);
    EXPECT_EQ(e.fields().size(), 42);
    EXPECT_EQ(field(e, 1), QStringLiteral("WM_DATAWRITE"));
    EXPECT_EQ(field(e, 2), QStringLiteral("仕切弁"));
    EXPECT_EQ(field(e, 3), QStringLiteral("20A"));
    EXPECT_EQ(field(e, 4), QStringLiteral("m"));
    EXPECT_EQ(field(e, 5), QStringLiteral("100"));
    EXPECT_EQ(field(e, 6), QStringLiteral("200"));
    EXPECT_EQ(field(e, 9), QStringLiteral("3"));
    EXPECT_EQ(field(e, 11), QStringLiteral("300"));
    EXPECT_EQ(field(e, 12), QStringLiteral("400"));
    EXPECT_EQ(field(e, 13), QStringLiteral("10"));
    EXPECT_EQ(field(e, 14), QStringLiteral("12035"));
    EXPECT_EQ(field(e, 16), QStringLiteral("金 額"));
    EXPECT_EQ(field(e, 17), QStringLiteral("0.25"));
    EXPECT_EQ(field(e, 18), QStringLiteral("500.5"));
    // Everything from field 15 on, with 15 and 21 empty here.
    EXPECT_EQ(text.mid(text.indexOf(QStringLiteral(";12035;")) + 7),
              QStringLiteral(";金 額;0.25;500.5;0;2;;0;0;0;0;;0;;;0;0;5;0;0;0;0;0;0;0;0;0;0;"));
}

TEST(HostEntry, TravelsAsCp932WithAClosingZero)
{
    const HostEntry e = baseEntry();
    const QByteArray bytes = e.bytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.back(), '\0');
    // The only zero byte is the closing one; the text itself contributes none.
    EXPECT_EQ(bytes.count('\0'), 1);
    EXPECT_EQ(Cp932::decode(bytes.chopped(1)), e.text());
    // The name is compared as encoded bytes, so the CP932 conversion itself is checked and not
    // only the round trip.
    EXPECT_TRUE(bytes.startsWith("WM_DATAWRITE;\x8e\x64\x90\xd8\x95\xd9;"));
}

TEST(HostEntry, LevelThreeReadsBytes184And480)
{
    HostEntry e = baseEntry();
    // levelIndex counts from 0: index 2 selects level 3, whose prices the record holds at bytes
    // 184 and 480.
    e.levelIndex = 2;
    EXPECT_EQ(field(e, 6), QStringLiteral("202"));
    EXPECT_EQ(field(e, 12), QStringLiteral("402"));
    e.levelIndex = 4;
    EXPECT_EQ(field(e, 6), QStringLiteral("204"));
    e.levelIndex = -1; // no selection counts as LEVEL1
    EXPECT_EQ(field(e, 6), QStringLiteral("200"));
    EXPECT_EQ(field(e, 12), QStringLiteral("400"));
}

struct PriceCase {
    const char *name;
    HostEntry::Work work;
    bool useComposite;
    const char *cost;
    const char *level;
};

class HostEntryPrices : public ::testing::TestWithParam<PriceCase> { };

TEST_P(HostEntryPrices, WorkKindAndCompositeOptionChooseThePrices)
{
    const auto &c = GetParam();
    HostEntry e = baseEntry();
    e.levelIndex = 1;
    e.work = c.work;
    e.useComposite = c.useComposite;
    // Field 5 is the cost and field 6 the level price. General work without the option takes cost
    // 100 and level 2 price 201. Both removal kinds send 0 for each. With the option, both work
    // kinds take the composite cost 300 and the adopted price 401.
    EXPECT_EQ(field(e, 5), QString::fromLatin1(c.cost));
    EXPECT_EQ(field(e, 6), QString::fromLatin1(c.level));
    // Fields 11 and 12 carry the composite cost and the adopted price whatever the work kind or
    // the option.
    EXPECT_EQ(field(e, 11), QStringLiteral("300"));
    EXPECT_EQ(field(e, 12), QStringLiteral("401"));
}

INSTANTIATE_TEST_SUITE_P(Prices, HostEntryPrices,
                         ::testing::Values(PriceCase{"general", HostEntry::Work::General, false, "100", "201"},
                                           PriceCase{"removal", HostEntry::Work::Removal, false, "0", "0"},
                                           PriceCase{"reuse", HostEntry::Work::RemovalReuse, false, "0", "0"},
                                           PriceCase{"generalComposite", HostEntry::Work::General, true, "300", "401"},
                                           PriceCase{"removalComposite", HostEntry::Work::Removal, true, "300", "401"}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

struct LineKindCase {
    const char *cost;
    const char *offer;
    bool remark;
    const char *callerMode;
    int expected;
};

class HostEntryLineKind : public ::testing::TestWithParam<LineKindCase> { };

TEST_P(HostEntryLineKind, FromQuantitiesRemarkAndCaller)
{
    const auto &c = GetParam();
    EXPECT_EQ(HostEntry::lineKind(fx(c.cost), fx(c.offer), c.remark, QString::fromLatin1(c.callerMode)), c.expected);
}

// The line kind is built as 10, plus 10 when either quantity has a fraction (3.5, 0.0001, 1.5,
// -1.5), plus 5 with a remark, plus 100 when the caller mode is exactly "1". So 3 and 3 with a
// remark in mode 1 give 10 + 5 + 100 = 115, while mode "01" adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HostEntryLineKind,
    ::testing::Values(LineKindCase{"3", "3.5", false, "0", 20}, LineKindCase{"3", "3", false, "0", 10},
                      LineKindCase{"3", "3", true, "1", 115}, LineKindCase{"0.0001", "0", true, "0", 25},
                      LineKindCase{"2", "1.5", false, "1", 120}, LineKindCase{"0", "0", false, "01", 10},
                      LineKindCase{"-1.5", "1", true, "1", 125}, LineKindCase{"1", "1", true, "", 15}));

TEST(HostEntry, ItemNumberAndSystemIndexDecimal)
{
    // Each case fits 9001 + 3000a + 300b + 15c + d for the four arguments in order: (1, 0, 2, 4)
    // gives 9001 + 3000 + 30 + 4 = 12035.
    EXPECT_EQ(HostEntry::itemNumberOf(1, 0, 0, 0), 12001);
    EXPECT_EQ(HostEntry::itemNumberOf(1, 0, 2, 4), 12035);
    EXPECT_EQ(HostEntry::itemNumberOf(5, 9, 19, 13), 9001 + 15000 + 2700 + 285 + 13);
    HostEntry e = baseEntry();
    e.itemNumber = 12001;
    e.systemIndex = 3;
    // The system index is appended to the item number as its decimal part, and is also sent alone
    // in fields 19 and 27.
    EXPECT_EQ(field(e, 14), QStringLiteral("12001.3"));
    EXPECT_EQ(field(e, 19), QStringLiteral("3"));
    EXPECT_EQ(field(e, 27), QStringLiteral("3"));
}

TEST(HostEntry, ConstructionTypeAndRemarkFields)
{
    HostEntry e = baseEntry();
    e.constructionType = QStringLiteral("床下");
    e.remark = QStringLiteral("メモ");
    EXPECT_EQ(field(e, 15), QStringLiteral("床下"));
    EXPECT_EQ(field(e, 21), QString()); // remark only with the option
    EXPECT_EQ(field(e, 13), QStringLiteral("10"));
    // Checking the remark both fills field 21 and adds 5 to the line kind.
    e.remarkChecked = true;
    EXPECT_EQ(field(e, 21), QStringLiteral("メモ"));
    EXPECT_EQ(field(e, 13), QStringLiteral("15"));
}

TEST(HostEntry, SemicolonsInsideTextsNeverShiftTheFields)
{
    HostEntry e = baseEntry();
    e.materialName = QStringLiteral("弁;A");
    e.sizeName = QStringLiteral("20A;25A");
    e.remark = QStringLiteral("a;b;c");
    e.remarkChecked = true;
    e.constructionType = QStringLiteral("床;下");
    QByteArray record = e.record.toBytes();
    // The unit length byte is raised to two so that the unit reads ";m".
    record[148] = 2;
    record[149] = ';';
    record[150] = 'm';
    e.record = PriceRecord::fromBytes(record);
    // A NUL appended to the name must not reach bytes(), where a zero ends the message.
    e.materialName.append(QChar(0));

    EXPECT_EQ(e.text().count(QLatin1Char(';')), 42);
    // Each semicolon inside a text becomes a full-width semicolon and the NUL becomes a space, so
    // field 32 still holds 5.
    EXPECT_EQ(field(e, 2), QStringLiteral("弁；A "));
    EXPECT_EQ(field(e, 3), QStringLiteral("20A；25A"));
    EXPECT_EQ(field(e, 4), QStringLiteral("；m"));
    EXPECT_EQ(field(e, 15), QStringLiteral("床；下"));
    EXPECT_EQ(field(e, 21), QStringLiteral("a；b；c"));
    EXPECT_EQ(field(e, 32), QStringLiteral("5"));
    EXPECT_EQ(e.bytes().count('\0'), 1);
}

TEST(HostEntry, HostWindowByCallerMode)
{
    // Caller mode "1" has a host class of its own and "2" has none. Every other text, the empty
    // one included, falls back to the class of mode 0.
    EXPECT_EQ(HostEntry::hostWindowClass(QStringLiteral("0")), QStringLiteral("TFQUANTIX"));
    EXPECT_EQ(HostEntry::hostWindowClass(QString()), QStringLiteral("TFQUANTIX"));
    EXPECT_EQ(HostEntry::hostWindowClass(QStringLiteral("x")), QStringLiteral("TFQUANTIX"));
    EXPECT_EQ(HostEntry::hostWindowClass(QStringLiteral("1")), QStringLiteral("TFPICKUP"));
    EXPECT_TRUE(HostEntry::hostWindowClass(QStringLiteral("2")).isEmpty());
}
