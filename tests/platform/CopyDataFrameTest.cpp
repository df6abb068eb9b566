/*
 * Tests the copy-data wire format. A request frame is the magic CDAT, a little-endian 32-bit
 * handle length, the handle bytes, a 32-bit dwData, and a 32-bit data length followed by the data.
 * An answer is a fixed-size record starting with CRES that must round-trip signed 64-bit results.
 * Each reader case is fed twice, once whole and once a byte at a time, and both feeds must end in
 * the same state, so the incremental reader cannot depend on how the bytes arrive. Handle names
 * are checked on their own against empty, path-like, spaced, full-width and overlong names.
 */
#include "platform/CopyDataFrame.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace kolvat;
using State = CopyDataFrameReader::State;

namespace {

// Four bytes, low byte first, whatever the host byte order; for example 14 gives 0e 00 00 00, as
// the request-layout test checks.
QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// A frame assembled field by field, so a case can break one field.
QByteArray rawFrame(const QByteArray &magic, quint32 handleLength, const QByteArray &handle, quint32 dwData,
                    quint32 dataLength, const QByteArray &data)
{
    // Fields are joined without any checks, so a case can declare a length that disagrees with the
    // bytes actually appended, as shortFrame does with 5 declared and 3 given.
    return magic + u32(handleLength) + handle + u32(dwData) + u32(dataLength) + data;
}

} // namespace

TEST(CopyDataFrame, RequestLayoutIsLittleEndianWithHandleAndData)
{
    // The handle has 14 characters, so the length field must read 14. The data keeps its trailing
    // NUL because the QByteArray is built with an explicit size of 3.
    const QByteArray frame = CopyDataFrame::encodeRequest(QStringLiteral("Th_fuzoku.12.1"), 1, QByteArray("A;\0", 3));
    EXPECT_EQ(frame, rawFrame("CDAT", 14, "Th_fuzoku.12.1", 1, 3, QByteArray("A;\0", 3)));
    // Checks byte order directly: right after the four magic bytes, the low byte of the length
    // comes first.
    EXPECT_EQ(frame.mid(4, 4), QByteArray("\x0e\x00\x00\x00", 4));
}

TEST(CopyDataFrame, AnswerRoundTripsNegativeAndLargeResults)
{
    // Zero, -1 (all bits set) and 2^40 (past 32 bits) cover the sign and the upper half of the
    // 64-bit result.
    for (std::int64_t value : {std::int64_t(0), std::int64_t(-1), std::int64_t(1) << 40}) {
        const QByteArray answer = CopyDataFrame::encodeAnswer(value);
        ASSERT_EQ(answer.size(), CopyDataFrame::AnswerSize);
        EXPECT_EQ(answer.left(4), QByteArray("CRES"));
        EXPECT_EQ(CopyDataFrame::decodeAnswer(answer), value);
    }
    // Built from a C string, this stops at the first NUL and holds only five bytes, so it must not
    // decode.
    EXPECT_FALSE(CopyDataFrame::decodeAnswer(QByteArray("CRES\1\0\0")));
    // Twelve bytes given explicitly, but the magic is wrong, so it must be rejected too.
    EXPECT_FALSE(CopyDataFrame::decodeAnswer(QByteArray("XRES\1\0\0\0\0\0\0\0", 12)));
}

// One reader case: the state the reader must end in and, for Complete cases, the handle and data
// size the decoded message must show.
struct ReaderCase {
    const char *name;
    QByteArray bytes;
    State expected;
    QString handle;
    qsizetype dataSize;
};

class CopyDataFrameReaderTest : public ::testing::TestWithParam<ReaderCase> { };

TEST_P(CopyDataFrameReaderTest, WholeFrameAndByteByByteAgree)
{
    const ReaderCase &c = GetParam();
    CopyDataFrameReader whole;
    EXPECT_EQ(whole.feed(c.bytes), c.expected);

    // The byte-by-byte feed stops at the first state other than NeedMore, so the reader is never
    // fed again after it finishes or fails.
    CopyDataFrameReader trickle;
    State last = State::NeedMore;
    for (char b : c.bytes) {
        last = trickle.feed(QByteArray(1, b));
        if (last != State::NeedMore)
            break;
    }
    EXPECT_EQ(last, c.expected);
    if (c.expected == State::Complete) {
        EXPECT_EQ(whole.message().senderHandle, c.handle);
        EXPECT_EQ(whole.message().data.size(), c.dataSize);
        EXPECT_EQ(trickle.message().data, whole.message().data);
        // Every Complete case is built with dwData 1, so the check uses a constant.
        EXPECT_EQ(whole.message().dwData, 1u);
    }
    if (c.expected == State::Invalid) {
        // A rejected frame must also carry a reason.
        EXPECT_FALSE(whole.errorString().isEmpty());
    }
}

// Limits: a 255-byte handle and 1048576 bytes of data pass, and one more of either fails. A length
// of 0xFFFFFFFF must be refused from the header alone, since no data follows it. shortFrame
// declares 5 data bytes but supplies 3, so the reader must keep waiting rather than fail. The HTTP
// line fails at the magic.
INSTANTIATE_TEST_SUITE_P(
    Frames, CopyDataFrameReaderTest,
    ::testing::Values(
        ReaderCase{"plain", rawFrame("CDAT", 4, "A.11", 1, 3, QByteArray("x;\0", 3)), State::Complete, "A.11", 3},
        ReaderCase{"noHandleNoData", rawFrame("CDAT", 0, "", 1, 0, ""), State::Complete, "", 0},
        ReaderCase{"handleOf255", rawFrame("CDAT", 255, QByteArray(255, 'h'), 1, 1, "z"), State::Complete,
                   QString(255, QLatin1Char('h')), 1},
        ReaderCase{"dataAtLimit", rawFrame("CDAT", 0, "", 1, 1048576, QByteArray(1048576, 'd')), State::Complete, "",
                   1048576},
        ReaderCase{"wrongMagic", rawFrame("CDAX", 0, "", 1, 0, ""), State::Invalid, "", 0},
        ReaderCase{"httpRequest", QByteArray("GET / HTTP/1.0\r\n\r\n"), State::Invalid, "", 0},
        ReaderCase{"handleOf256", rawFrame("CDAT", 256, QByteArray(256, 'h'), 1, 0, ""), State::Invalid, "", 0},
        ReaderCase{"dataOverLimit", rawFrame("CDAT", 0, "", 1, 1048577, ""), State::Invalid, "", 0},
        ReaderCase{"hugeLength", rawFrame("CDAT", 0, "", 1, 0xFFFFFFFFu, ""), State::Invalid, "", 0},
        ReaderCase{"handleWithSlash", rawFrame("CDAT", 8, "../x.1.1", 1, 0, ""), State::Invalid, "", 0},
        ReaderCase{"shortFrame", rawFrame("CDAT", 0, "", 1, 5, "abc"), State::NeedMore, "", 0}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// Accepted handles are dot-separated names of plain characters. Dot-only names, slashes, spaces,
// full-width characters and a 256-character name are refused, so a handle can never lead out of a
// single folder.
TEST(CopyDataFrame, HandleNamesStayInsideTheBusFolder)
{
    EXPECT_TRUE(CopyDataFrame::isValidHandle(QStringLiteral("TFQUANTIX.4711.1")));
    EXPECT_TRUE(CopyDataFrame::isValidHandle(QStringLiteral("Th_fuzoku.5120.1")));
    for (const char *bad : {"", ".", "..", "../TFQUANTIX.1.1", "a/b", "TF QUANTIX.1.1", "ＴＦ.1.1"})
        EXPECT_FALSE(CopyDataFrame::isValidHandle(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(CopyDataFrame::isValidHandle(QString(256, QLatin1Char('a'))));
}
