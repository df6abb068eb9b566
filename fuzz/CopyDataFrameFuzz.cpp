// The copy-data bus frame reader: the bytes another process writes to a
// window's socket, arriving in pieces of any size.
#include "fuzz/FuzzCheck.h"
#include "platform/CopyDataFrame.h"

#include <cstring>

using namespace kolvat;
using namespace kolvat::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream = bytesOf(data + 1, size - 1);

    CopyDataFrameReader whole;
    const CopyDataFrameReader::State wholeState = whole.feed(stream);

    // The same bytes in pieces (sizes from the first input byte) reach the
    // same outcome.
    CopyDataFrameReader pieces;
    CopyDataFrameReader::State pieceState = CopyDataFrameReader::State::NeedMore;
    qsizetype at = 0;
    unsigned seed = data[0];
    while (at < stream.size() && pieceState == CopyDataFrameReader::State::NeedMore) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype piece = 1 + qsizetype((seed >> 16) % 64);
        pieceState = pieces.feed(stream.mid(at, piece));
        at += piece;
    }
    FUZZ_CHECK(pieceState == wholeState);

    if (wholeState == CopyDataFrameReader::State::Complete) {
        const CopyDataMessage &message = whole.message();
        FUZZ_CHECK(message.senderHandle.isEmpty() || CopyDataFrame::isValidHandle(message.senderHandle));
        FUZZ_CHECK(message.data.size() <= qsizetype(CopyDataFrame::MaxDataLength));
        // The frame read is exactly the start of the stream, byte for byte.
        const QByteArray frame = CopyDataFrame::encodeRequest(message.senderHandle, message.dwData, message.data);
        FUZZ_CHECK(stream.startsWith(frame));
        FUZZ_CHECK(pieces.message().senderHandle == message.senderHandle);
        FUZZ_CHECK(pieces.message().dwData == message.dwData);
        FUZZ_CHECK(pieces.message().data == message.data);
    } else if (wholeState == CopyDataFrameReader::State::Invalid) {
        FUZZ_CHECK(!whole.errorString().isEmpty());
    } else {
        // Waiting for more: the bytes so far start a frame within the limits.
        FUZZ_CHECK(stream.size()
                   < 8 + qsizetype(CopyDataFrame::MaxHandleLength) + 8 + qsizetype(CopyDataFrame::MaxDataLength));
    }
    // A reader that has finished stays finished.
    if (wholeState != CopyDataFrameReader::State::NeedMore)
        FUZZ_CHECK(whole.feed(QByteArrayLiteral("CDAT")) == wholeState);

    // The answer frame.
    if (stream.size() >= 8) {
        std::int64_t result = 0;
        std::memcpy(&result, stream.constData(), 8);
        FUZZ_CHECK(CopyDataFrame::decodeAnswer(CopyDataFrame::encodeAnswer(result)) == result);
    }
    FUZZ_CHECK(!CopyDataFrame::decodeAnswer(stream).has_value() || stream.startsWith("CRES"));
    return 0;
}
