// CSV fields and lines as RFC 4180 has them, written and read back.

#include "tools/kolvat/CsvText.h"

#include <gtest/gtest.h>

using namespace kolvat;

namespace {

// An empty field stays bare. A field is quoted when it holds the separator, a quote, a line break
// or a leading space, and each quote inside is doubled.
TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt)
{
    struct Case {
        const char *text;
        const char *written;
    };
    const Case cases[] = {
        {"20A", "20A"},
        {"", ""},
        {"15A, 20A", "\"15A, 20A\""},
        {"弁\"A\"", "\"弁\"\"A\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {" padded", "\" padded\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvText::field(QString::fromUtf8(c.text)).toStdString(), c.written) << c.text;
    // line joins the fields with the separator and ends with CR LF, so a trailing empty field
    // leaves a trailing comma.
    EXPECT_EQ(CsvText::line({"a", "b,c", ""}).toStdString(), "a,\"b,c\",\r\n");
    // With tab as the separator, a tab inside a field is what forces the quotes.
    EXPECT_EQ(CsvText::field("a\tb", QLatin1Char('\t')).toStdString(), "\"a\tb\"");
}

TEST(CsvText, ReadsQuotedFieldsLineEndsAndLineNumbers)
{
    // Mixes CR LF and bare LF line ends; the quoted field of record 2 holds its own line break.
    const QString text = QString::fromUtf8("品名,定価\r\n"
                                           "\"仕切弁, 青銅\",\"1,200\"\n"
                                           "\"二行\n目\",\"say \"\"hi\"\"\"\r\n"
                                           "\r\n"
                                           "last,");
    std::vector<CsvText::Record> records;
    QString problem;
    int line = 0;
    ASSERT_TRUE(CsvText::parse(text, QLatin1Char(','), &records, &problem, &line)) << problem.toStdString();
    // Five records: the heading, three data lines and the empty line; the last line needs no line
    // end.
    ASSERT_EQ(records.size(), 5u);
    // Each record keeps the line it starts on, counted from 1.
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields, (QStringList{QString::fromUtf8("仕切弁, 青銅"), "1,200"}));
    EXPECT_EQ(records[2].line, 3);
    EXPECT_EQ(records[2].fields, (QStringList{QString::fromUtf8("二行\n目"), "say \"hi\""}));
    EXPECT_EQ(records[3].line, 5); // the empty line, after the quoted line break
    EXPECT_EQ(records[4].line, 6);
    EXPECT_EQ(records[4].fields, (QStringList{"last", ""}));

    // What CsvText::line writes reads back as the same fields.
    const QStringList fields{"a,b", "\"q\"", " s ", "x\r\ny"};
    // The fields hold a separator, quotes, leading and trailing spaces and CR LF, and each must
    // come back unchanged.
    ASSERT_TRUE(CsvText::parse(CsvText::line(fields), QLatin1Char(','), &records, &problem, &line));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, fields);
}

TEST(CsvText, RefusesBrokenQuotingWithItsLine)
{
    struct Case {
        const char *text;
        int line;
    };
    const Case cases[] = {{"a,b\r\nc,\"open\r\nd,e\r\n", 2}, {"a,\"b\"c\r\n", 1}};
    for (const Case &c : cases) {
        std::vector<CsvText::Record> records;
        QString problem;
        int line = 0;
        EXPECT_FALSE(CsvText::parse(QString::fromUtf8(c.text), QLatin1Char(','), &records, &problem, &line)) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_FALSE(problem.isEmpty());
    }
}

TEST(CsvText, DetectsTabOrComma)
{
    // The tab wins even though an unquoted comma sits inside 1,200.
    EXPECT_EQ(CsvText::detectSeparator("a\tb\t1,200\r\n"), QLatin1Char('\t'));
    // A tab inside quotes is not counted.
    EXPECT_EQ(CsvText::detectSeparator("a,b,\"x\ty\"\r\n"), QLatin1Char(','));
    // A leading empty line does not decide the separator; the first line with text does.
    EXPECT_EQ(CsvText::detectSeparator("\r\nname,size,1200\n"), QLatin1Char(','));
}

} // namespace
