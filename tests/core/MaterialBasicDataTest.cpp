/*
 * Tests MaterialBasicData, which holds a material's eight texts, its unit, one size per size row
 * and a set of numeric options, and moves them to and from one material's PriceRecord rows.
 * storeInto writes text i into row i, the unit into every row, sizes into all rows but the last,
 * and options into the last row only. Each field is cut to its byte width in code page 932 without
 * splitting a character. fromRows reads the same fields back. choiceIndex, optionChoices and
 * builtInChoice map an option's stored value to a list of captioned choices.
 */
#include "core/MaterialBasicData.h"
#include "core/Cp932.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using kolvat::BasicOption;
using kolvat::Fixed;
using kolvat::MaterialBasicData;
using kolvat::PriceRecord;
using kolvat::WorkingRow;
using kolvat::test::raw64At;

namespace {

// Blank working rows; the tests use materials of 15 or 30 rows, the last being the settings row.
std::vector<WorkingRow> rowsOf(int n)
{
    // One WorkingRow per row, default-built, so every record starts empty.
    return std::vector<WorkingRow>(size_t(n));
}

// Fills every field: eight texts, one unit, n-1 sizes (5A, 10A, ...) so each row but the last gets
// one, and seven options whose raw stored values are checked at fixed record offsets below.
MaterialBasicData sampleData(int n)
{
    MaterialBasicData d;
    d.texts = {"仕切弁", "JIS10K", "ねじ接合", "本館", "12", "運搬費", "雑材", "ABC工業"};
    d.unit = "本";
    for (int r = 1; r < n; ++r)
        d.sizes.append(QString::number(r * 5) + "A");
    d.setOption(BasicOption::RoundingUnit, Fixed::fromInt(100));
    d.setOption(BasicOption::DigitRounding, Fixed::fromRaw(5000));
    d.setOption(BasicOption::DecimalRounding, Fixed::fromRaw(9000));
    d.setOption(BasicOption::ElementRounding, Fixed::fromInt(2));
    d.setOption(BasicOption::Extra1Method, Fixed::fromInt(1));
    d.setOption(BasicOption::Extra2Method, Fixed::fromInt(2));
    d.setOption(BasicOption::Labour, Fixed::fromInt(1));
    return d;
}

TEST(MaterialBasicData, StoreIntoRowsByField)
{
    for (int n : {15, 30}) {
        auto rows = rowsOf(n);
        // A size text in row N must not survive: that row gets the empty cell.
        rows[size_t(n - 1)].record.setSpec(u"stale");
        rows[9].record.setText(u"row 10 text"); // beyond row 8: not a material text
        // Both row counts are run so that the size rows and the settings row move with n.
        sampleData(n).storeInto(rows);
        const QByteArray first = rows[0].record.toBytes();
        // Row 1: text "仕切弁" (6 bytes), unit "本" (2 bytes), size "5A".
        EXPECT_EQ(first.mid(PriceRecord::TextOffset, 7), QByteArray("\x06\x8e\x64\x90\xd8\x95\xd9"));
        EXPECT_EQ(first.mid(PriceRecord::UnitOffset, 5), QByteArray("\x02\x96\x7b\0\0", 5));
        EXPECT_EQ(first.mid(PriceRecord::SpecOffset, 3),
                  QByteArray("\x02"
                             "5A"));
        EXPECT_EQ(rows[7].record.text(), "ABC工業");
        EXPECT_EQ(rows[9].record.text(), "row 10 text");
        // The last size lands in the row just before the settings row.
        EXPECT_EQ(rows[size_t(n - 2)].record.spec(), QString::number((n - 1) * 5) + "A");
        for (int r = 0; r < n; ++r)
            EXPECT_EQ(rows[size_t(r)].record.unit(), "本") << "row " << r + 1;
        const QByteArray s = rows[size_t(n - 1)].record.toBytes();
        EXPECT_EQ(s.at(PriceRecord::SpecOffset), 0);
        // These offsets hold raw fixed-point values in ten-thousandths: 100 is stored as 1000000,
        // 0.5 as 5000, and 2 as 20000.
        EXPECT_EQ(raw64At(s, 0x158), 1000000); // adopted digit mode 100
        EXPECT_EQ(raw64At(s, 0x160), 5000);    // adopted rounding offset 0.5
        EXPECT_EQ(raw64At(s, 0x168), 9000);    // element rounding offset 0.9
        EXPECT_EQ(raw64At(s, 0x170), 20000);   // element decimals 2
        EXPECT_EQ(raw64At(s, 0x0E0), 10000);   // extra-1 mode 1
        EXPECT_EQ(raw64At(s, 0x118), 20000);   // extra-2 mode 2
        EXPECT_EQ(raw64At(s, 0x150), 10000);   // labour mode 1
        // Options go to the settings row only.
        EXPECT_EQ(raw64At(first, 0x158), 0);
    }
}

// A cut case names which field is overfilled, with what text, and the exact bytes that must be
// stored.
struct CutCase {
    const char *name;
    MaterialBasicData::TextRow row; // used when unit and size are not the field
    int field;                      // 0 text, 1 unit, 2 size
    QString text;
    QByteArray stored;
};

class MaterialBasicDataCut : public testing::TestWithParam<CutCase> { };

TEST_P(MaterialBasicDataCut, CutsAtFieldWidthWithoutSplitting)
{
    const CutCase &c = GetParam();
    auto rows = rowsOf(15);
    MaterialBasicData d = sampleData(15);
    if (c.field == 0)
        d.texts[size_t(c.row)] = c.text;
    else if (c.field == 1)
        d.unit = c.text;
    else
        d.sizes[0] = c.text;
    d.storeInto(rows);
    // A text is checked in the row of its own index. Unit and size are checked in the first row,
    // which holds the first size.
    const PriceRecord &rec = rows[c.field == 0 ? size_t(c.row) : 0].record;
    const QByteArray stored = c.field == 0 ? rec.textBytes() : c.field == 1 ? rec.unitBytes() : rec.specBytes();
    EXPECT_EQ(stored, c.stored);
}

QString repeated(const char *s, int count)
{
    return QString::fromUtf8(s).repeated(count);
}
QByteArray repeatedBytes(const char *s, int count)
{
    return QByteArray(s).repeated(count);
}

// The unit is cut to 4 bytes, name and maker to 80, and a size to 40. Each cut backs off to the
// last whole character. For example, "abc" plus a two-byte character is 5 bytes, and keeping 4
// would split it, so only 3 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialBasicDataCut,
    testing::Values(
        // "弁" is 0x95 0xD9: 41 of them are 82 bytes, cut to 40 (80 bytes).
        CutCase{"Name82BytesTo80", MaterialBasicData::Name, 0, repeated("弁", 41), repeatedBytes("\x95\xd9", 40)},
        // "a" + 40 x "弁" is 81 bytes: the last character would be split at
        // 80, so the cut falls before it (79 bytes).
        CutCase{"NameOddCutFallsBefore", MaterialBasicData::Name, 0, "a" + repeated("弁", 40),
                "a" + repeatedBytes("\x95\xd9", 39)},
        CutCase{"NameExactly80Kept", MaterialBasicData::Name, 0, repeated("x", 80), repeatedBytes("x", 80)},
        CutCase{"MakerCut", MaterialBasicData::Maker, 0, repeated("ｱ", 85), repeatedBytes("\xb1", 80)},
        CutCase{"Unit6BytesTo4", MaterialBasicData::Name, 1, "ｍｍｍ", "\x82\x8d\x82\x8d"},
        CutCase{"Unit5BytesTo3", MaterialBasicData::Name, 1, "abcｍ", "abc"},
        CutCase{"UnitFourBytesKept", MaterialBasicData::Name, 1, "kgｍ", "kg\x82\x8d"},
        CutCase{"Size42BytesTo40", MaterialBasicData::Name, 2, repeated("弁", 21), repeatedBytes("\x95\xd9", 20)}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(MaterialBasicData, FromRowsReadsWhatStoreWrote)
{
    auto rows = rowsOf(30);
    const MaterialBasicData d = sampleData(30);
    d.storeInto(rows);
    const MaterialBasicData back = MaterialBasicData::fromRows(rows);
    // Round trip: every field, the options included, comes back equal to what was stored.
    EXPECT_EQ(back.texts, d.texts);
    EXPECT_EQ(back.unit, d.unit);
    EXPECT_EQ(back.sizes, d.sizes);
    EXPECT_EQ(back.options, d.options);
}

TEST(MaterialBasicData, RoundingUnitNeverSetReadsAsOne)
{
    auto rows = rowsOf(15);
    const MaterialBasicData d = MaterialBasicData::fromRows(rows);
    // An all-zero record reads the rounding unit as 1, which is choice 0 of its list.
    EXPECT_EQ(d.option(BasicOption::RoundingUnit), Fixed::fromInt(1));
    EXPECT_EQ(kolvat::choiceIndex(BasicOption::RoundingUnit, d.option(BasicOption::RoundingUnit)), 0);
    // Reading changes nothing in the rows.
    EXPECT_EQ(rows[14].record, PriceRecord());
}

// Option, raw stored value, and the expected choice index, where -1 means no choice has exactly
// that value.
struct ChoiceCase {
    BasicOption option;
    qint64 raw;
    int index;
};

class OptionChoiceIndex : public testing::TestWithParam<ChoiceCase> { };

TEST_P(OptionChoiceIndex, MatchesStoredValueExactly)
{
    // The match is exact on the raw value: a value near a choice, such as 0.9999 for
    // DigitRounding, gives -1.
    EXPECT_EQ(kolvat::choiceIndex(GetParam().option, Fixed::fromRaw(GetParam().raw)), GetParam().index);
}

// Read from the raw values: rounding unit 1 is index 0, 1000 is index 3, 3 is index 4 and 4 is
// index 5. Digit rounding 0.9 is index 0, 0 is index 1 and 0.5 is index 2. Extra1Method has no
// choice for 2, while Extra2Method does.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionChoiceIndex,
    testing::Values(ChoiceCase{BasicOption::RoundingUnit, 10000, 0}, ChoiceCase{BasicOption::RoundingUnit, 10000000, 3},
                    ChoiceCase{BasicOption::RoundingUnit, 30000, 4}, ChoiceCase{BasicOption::RoundingUnit, 40000, 5},
                    ChoiceCase{BasicOption::RoundingUnit, 50000, -1}, ChoiceCase{BasicOption::DigitRounding, 9000, 0},
                    ChoiceCase{BasicOption::DigitRounding, 0, 1}, ChoiceCase{BasicOption::DigitRounding, 5000, 2},
                    ChoiceCase{BasicOption::DigitRounding, 9999, -1},
                    ChoiceCase{BasicOption::ElementRounding, 30000, 3}, ChoiceCase{BasicOption::Extra2Method, 20000, 2},
                    ChoiceCase{BasicOption::Extra1Method, 20000, -1}, ChoiceCase{BasicOption::Labour, 10000, 1}));

TEST(MaterialBasicData, BuiltInChoices)
{
    // builtInChoice gives each option's default as an index into its choice list, checked here
    // through the caption.
    EXPECT_EQ(
        kolvat::optionChoices(BasicOption::RoundingUnit)[kolvat::builtInChoice(BasicOption::RoundingUnit)].caption,
        "1000");
    EXPECT_EQ(
        kolvat::optionChoices(BasicOption::DigitRounding)[kolvat::builtInChoice(BasicOption::DigitRounding)].caption,
        "切り上げ");
    EXPECT_EQ(kolvat::optionChoices(BasicOption::Labour)[kolvat::builtInChoice(BasicOption::Labour)].caption,
              "歩掛を使用");
}

TEST(MaterialBasicData, UnencodableFieldsAreNamed)
{
    MaterialBasicData d = sampleData(15);
    // Fields that code page 932 cannot hold are named by their label, maker before sizes, with
    // size rows counted from 1, so sizes[2] is row 3.
    EXPECT_TRUE(d.unencodableFields().isEmpty());
    d.texts[MaterialBasicData::Maker] = QString::fromUtf8("Ａ社\xF0\x9F\x98\x80");
    d.sizes[2] = QString::fromUtf8("\xE2\x82\xAC"); // euro sign: not in the code page
    EXPECT_EQ(d.unencodableFields(), QStringList({"メーカー", "仕様 3 行目"}));
}

} // namespace
