/*
 * Tests Cp932 with table-driven gtest cases. They cover encoding with a success flag, encoding cut
 * to a byte budget, the cut length on raw bytes, and decoding with a success flag. They also cover
 * the lists and messages that name characters code page 932 cannot hold, and the lead-byte test.
 * Expected bytes are written as hex and compared as hex, so a failure prints readable byte values.
 */
#include "core/Cp932.h"

#include <gtest/gtest.h>

using kolvat::Cp932;

namespace {

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

struct EncodeCase {
    const char16_t *text;
    const char *bytesHex;
    bool ok;
};

void PrintTo(const EncodeCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString();
}

class Cp932Encode : public ::testing::TestWithParam<EncodeCase> { };

TEST_P(Cp932Encode, GivesCodePageBytes)
{
    const EncodeCase &c = GetParam();
    // The flag starts opposite to the expected result, so a call that never writes it makes the
    // test fail.
    bool ok = !c.ok;
    EXPECT_EQ(Cp932::encode(QStringView(c.text), &ok).toHex(), hex(c.bytesHex).toHex());
    EXPECT_EQ(ok, c.ok);
}

// Each character without a code page 932 form becomes one "?" byte and makes the flag false. The
// emoji is two UTF-16 units but still gives a single byte, so "a", emoji, "b" yields three bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Encode,
    ::testing::Values(EncodeCase{u"20A", "323041", true}, EncodeCase{u"弁類", "95d997de", true},
                      EncodeCase{u"ｽﾊﾟｲﾗﾙ", "bdcadfb2d7d9", true}, // half-width katakana: one byte each
                      EncodeCase{u"～－", "8160817c", true},       // the Windows variants of wave dash and minus
                      EncodeCase{u"①", "8740", true}, EncodeCase{u"", "", true},
                      // No code page 932 form: "?" per character, reported.
                      EncodeCase{u"a\U0001F600b", "613f62", false}, EncodeCase{u"¥", "3f", false}));

struct CutCase {
    const char16_t *text;
    int maxBytes;
    const char *bytesHex;
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString() << " " << c.maxBytes;
}

class Cp932Cut : public ::testing::TestWithParam<CutCase> { };

// encodeCut returns the longest prefix of whole characters whose bytes fit maxBytes. Three
// double-byte characters with a budget of 5 stop at 4 bytes. A budget of 0 or 1 leaves a lone
// double-byte character out entirely.
TEST_P(Cp932Cut, NeverSplitsADoubleByteCharacter)
{
    const CutCase &c = GetParam();
    EXPECT_EQ(Cp932::encodeCut(QStringView(c.text), c.maxBytes).toHex(), hex(c.bytesHex).toHex());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Cut,
    ::testing::Values(CutCase{u"本本本", 6, "967b967b967b"},
                      CutCase{u"本本本", 5, "967b967b"}, // the third 本 would be split: cut before it
                      CutCase{u"a本", 2, "61"}, CutCase{u"ab本", 4, "6162967b"},
                      CutCase{u"ｍ", 4, "828d"}, // full-width m is double-byte
                      CutCase{u"abcdef", 4, "61626364"}, CutCase{u"本", 0, ""}, CutCase{u"本", 1, ""}));

// cutLength works on already-encoded bytes. It gives the largest length within maxBytes that ends
// on a character boundary, never after a lead byte without its trail. For "5c955c" with 2, the
// second byte is a lead, so the result is 1. For "955c5c", the first two bytes form one character,
// so 2 is kept.
TEST(Cp932Cut, CutLengthOnRawBytesTreatsATrailingLeadByteAsIncomplete)
{
    EXPECT_EQ(Cp932::cutLength(hex("6162"), 10), 2);
    EXPECT_EQ(Cp932::cutLength(hex("61967b"), 2), 1);
    EXPECT_EQ(Cp932::cutLength(hex("6196"), 10), 1); // lone lead byte at the end
    // 0x5C and 0x7E may be trail bytes (表 = 955c): a cut counts them with their lead.
    EXPECT_EQ(Cp932::cutLength(hex("955c5c"), 2), 2);
    EXPECT_EQ(Cp932::cutLength(hex("5c955c"), 2), 1);
}

struct DecodeCase {
    const char *bytesHex;
    const char16_t *text; // expected when ok
    bool ok;
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.bytesHex;
}

class Cp932Decode : public ::testing::TestWithParam<DecodeCase> { };

// The text is compared only for decodable input. For bad bytes only the false flag is checked.
TEST_P(Cp932Decode, ReportsUndecodableBytes)
{
    const DecodeCase &c = GetParam();
    bool ok = !c.ok;
    const QString text = Cp932::decode(hex(c.bytesHex), &ok);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(text, QString::fromUtf16(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp932Decode,
                         ::testing::Values(DecodeCase{"95d997de", u"弁類", true}, DecodeCase{"955c", u"表", true},
                                           DecodeCase{"bdcadfb2d7d9", u"ｽﾊﾟｲﾗﾙ", true}, DecodeCase{"", u"", true},
                                           DecodeCase{"82", nullptr, false},   // lone lead byte at the end
                                           DecodeCase{"817f", nullptr, false}, // 0x7F is no trail byte
                                           DecodeCase{"a0", nullptr, false},   // unassigned single byte
                                           DecodeCase{"fd", nullptr, false}));

TEST(Cp932, CanEncode)
{
    EXPECT_TRUE(Cp932::canEncode(u"継ぎ手類 SUS"));
    EXPECT_FALSE(Cp932::canEncode(u"\U0001F600"));
}

// One case: the text, the characters expected to be named as unconvertible, and the bytes expected
// from encode.
struct UnconvertedCase {
    const char *name;
    const char16_t *text;
    QStringList unconverted;
    QByteArray bytes;
};

void PrintTo(const UnconvertedCase &c, std::ostream *os)
{
    *os << c.name;
}

class Cp932Unconverted : public ::testing::TestWithParam<UnconvertedCase> { };

// The list is prefilled so the test proves encode replaces its contents rather than appending, and
// unconvertible must name the same characters. Each character is named once, in order of first
// appearance, while every occurrence still becomes one "?". "€1€" followed by the emoji gives four
// bytes and two names.
TEST_P(Cp932Unconverted, AreNamedOnceInOrderAndWrittenAsQuestionMarks)
{
    const UnconvertedCase &c = GetParam();
    QStringList unconverted{QStringLiteral("left over")};
    EXPECT_EQ(Cp932::encode(c.text, &unconverted), c.bytes);
    EXPECT_EQ(unconverted, c.unconverted);
    EXPECT_EQ(Cp932::unconvertible(c.text), c.unconverted);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp932Unconverted,
                         ::testing::Values(UnconvertedCase{"allConvert",
                                                           u"弁A",
                                                           {},
                                                           QByteArray("\x95\xd9"
                                                                      "A")},
                                           UnconvertedCase{"euro", u"a€b", {QStringLiteral("€")}, QByteArray("a?b")},
                                           UnconvertedCase{"emojiIsOneCharacter",
                                                           u"x\U0001F600",
                                                           {QStringLiteral("\U0001F600")},
                                                           QByteArray("x?")},
                                           UnconvertedCase{"kanjiVariantOutsideThePage",
                                                           u"\U00020BB7野家",
                                                           {QStringLiteral("\U00020BB7")},
                                                           QByteArray("?\x96\xec\x89\xc6")},
                                           UnconvertedCase{"eachNamedOnce",
                                                           u"€1€\U0001F600",
                                                           {QStringLiteral("€"), QStringLiteral("\U0001F600")},
                                                           QByteArray("?1??")}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// refusal is empty when every character encodes. Otherwise it is one message quoting each
// unconvertible character once, in order.
TEST(Cp932, RefusalNamesTheCharactersAFileCannotKeep)
{
    EXPECT_EQ(Cp932::refusal(u"継手"), QString());
    EXPECT_EQ(Cp932::refusal(u"価格€"), QStringLiteral("「€」はこのファイルに保存できません"));
    EXPECT_EQ(Cp932::refusal(u"€\U0001F600€"), QStringLiteral("「€」「\U0001F600」はこのファイルに保存できません"));
}

// True is expected at 0x81, 0x9F, 0xE0 and 0xFC, and false at the neighbouring 0x80, 0xA0, 0xDF
// and 0xFD. This fixes both ends of the two lead-byte ranges.
TEST(Cp932, LeadBytes)
{
    EXPECT_FALSE(Cp932::isLeadByte(0x80));
    EXPECT_TRUE(Cp932::isLeadByte(0x81));
    EXPECT_TRUE(Cp932::isLeadByte(0x9F));
    EXPECT_FALSE(Cp932::isLeadByte(0xA0));
    EXPECT_FALSE(Cp932::isLeadByte(0xDF));
    EXPECT_TRUE(Cp932::isLeadByte(0xE0));
    EXPECT_TRUE(Cp932::isLeadByte(0xFC));
    EXPECT_FALSE(Cp932::isLeadByte(0xFD));
}

} // namespace
