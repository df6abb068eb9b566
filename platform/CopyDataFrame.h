#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kolvat {

// One copy-data message on the bus, as the receiving window sees it: the
// handle (socket name) of the sending window, the tag and the bytes.
struct CopyDataMessage {
    QString senderHandle; // empty when the sender has no window of its own
    std::uint32_t dwData = 0;
    QByteArray data;
};

// The wire format of the copy-data bus. All integers are unsigned
// little-endian:
//   "CDAT" | u32 h | h bytes sender handle (ASCII) | u32 dwData | u32 cbData | cbData bytes
// and the receiver's answer, written once the message has been handled:
//   "CRES" | i64 result
class CopyDataFrame {
public:
    static constexpr char RequestMagic[4] = {'C', 'D', 'A', 'T'};
    static constexpr char AnswerMagic[4] = {'C', 'R', 'E', 'S'};
    static constexpr std::uint32_t MaxHandleLength = 255;
    static constexpr std::uint32_t MaxDataLength = 1048576;
    static constexpr qsizetype AnswerSize = 4 + 8;

    // The bytes of a request frame. The caller checks the limits first
    // (isValidHandle, MaxDataLength); oversized parts are not cut here.
    static QByteArray encodeRequest(const QString &senderHandle, std::uint32_t dwData, const QByteArray &data);
    static QByteArray encodeAnswer(std::int64_t result);
    // nullopt for a wrong magic or a short buffer.
    static std::optional<std::int64_t> decodeAnswer(const QByteArray &bytes);

    // A window handle names a socket inside the bus folder: plain ASCII
    // letters, digits, "_", "-" and ".", not starting with "." and never
    // holding a "/", so a handle from another process cannot point outside
    // the folder.
    static bool isValidHandle(const QString &handle);
    static bool isValidHandle(const QByteArray &handle);
};

// Incremental reader of one request frame from a stream connection. Feed it
// whatever arrived; it says when the frame is complete or when the bytes can
// never form a valid frame (wrong magic, handle or data over the limit, a
// handle that is not a socket name), before anything big is buffered.
class CopyDataFrameReader {
public:
    enum class State { NeedMore, Complete, Invalid };

    State feed(const QByteArray &bytes);
    State state() const { return state_; }
    const CopyDataMessage &message() const { return message_; }
    QString errorString() const { return error_; }

private:
    State fail(const QString &why);

    QByteArray buffer_;
    State state_ = State::NeedMore;
    CopyDataMessage message_;
    QString error_;
};

} // namespace kolvat
