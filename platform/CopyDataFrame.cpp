/*
 * Encodes and decodes the bus wire format and checks window handles. encodeRequest and
 * encodeAnswer build the frames. CopyDataFrameReader::feed collects stream bytes and checks each
 * length field as soon as it arrives, so it stops before buffering a frame that breaks the limits.
 */
#include "platform/CopyDataFrame.h"

#include <QtEndian>
#include <cstring>

namespace kolvat {

namespace {

// Writes the value as four little-endian bytes: 5 becomes 05 00 00 00.
void appendU32(QByteArray &out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

std::uint32_t readU32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

// These overloads let one template walk a QString (QChar) or a QByteArray (char). A char goes
// through unsigned char, so bytes from 0x80 up become codes 0x80 to 0xFF and fail the ASCII test
// instead of turning negative.
char16_t toCode(QChar ch)
{
    return ch.unicode();
}
char16_t toCode(char ch)
{
    return char16_t(static_cast<unsigned char>(ch));
}

template <typename Bytes> bool handleCharactersValid(const Bytes &handle)
{
    if (handle.isEmpty() || handle.size() > qsizetype(CopyDataFrame::MaxHandleLength))
        return false;
    // A leading dot is refused, which also rules out "." and ".." as names.
    if (handle.at(0) == '.')
        return false;
    for (auto ch : handle) {
        const char16_t c = toCode(ch);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

QByteArray CopyDataFrame::encodeRequest(const QString &senderHandle, std::uint32_t dwData, const QByteArray &data)
{
    const QByteArray handle = senderHandle.toLatin1();
    QByteArray out;
    // The fixed parts take 16 bytes: magic, handle length, dwData and data length. A handle "ab"
    // with three data bytes gives a 21-byte frame.
    out.reserve(16 + handle.size() + data.size());
    out.append(RequestMagic, 4);
    appendU32(out, std::uint32_t(handle.size()));
    out.append(handle);
    appendU32(out, dwData);
    appendU32(out, std::uint32_t(data.size()));
    out.append(data);
    return out;
}

QByteArray CopyDataFrame::encodeAnswer(std::int64_t result)
{
    QByteArray out(AnswerMagic, 4);
    char bytes[8];
    qToLittleEndian<qint64>(result, bytes);
    out.append(bytes, 8);
    return out;
}

std::optional<std::int64_t> CopyDataFrame::decodeAnswer(const QByteArray &bytes)
{
    if (bytes.size() < AnswerSize || std::memcmp(bytes.constData(), AnswerMagic, 4) != 0)
        return std::nullopt;
    return qFromLittleEndian<qint64>(bytes.constData() + 4);
}

bool CopyDataFrame::isValidHandle(const QString &handle)
{
    return handleCharactersValid(handle);
}

bool CopyDataFrame::isValidHandle(const QByteArray &handle)
{
    return handleCharactersValid(handle);
}

CopyDataFrameReader::State CopyDataFrameReader::fail(const QString &why)
{
    error_ = why;
    buffer_.clear();
    state_ = State::Invalid;
    return state_;
}

CopyDataFrameReader::State CopyDataFrameReader::feed(const QByteArray &bytes)
{
    // Once Complete or Invalid, the reader takes no more bytes and keeps its state.
    if (state_ != State::NeedMore)
        return state_;
    buffer_.append(bytes);

    // The magic is checked as soon as its first bytes are there, so a stray
    // client is turned away before it can make us buffer anything.
    const qsizetype magicSeen = qMin<qsizetype>(buffer_.size(), 4);
    // With only two bytes buffered, only two are compared, so "GE" fails at once while "CD" waits
    // for more.
    if (std::memcmp(buffer_.constData(), CopyDataFrame::RequestMagic, size_t(magicSeen)) != 0)
        return fail(QStringLiteral("フレームの先頭が正しくありません"));
    if (buffer_.size() < 8)
        return state_;

    const std::uint32_t handleLength = readU32(buffer_.constData() + 4);
    if (handleLength > CopyDataFrame::MaxHandleLength)
        return fail(QStringLiteral("送信元の名前が %1 バイトを超えています").arg(CopyDataFrame::MaxHandleLength));
    const qsizetype afterHandle = 8 + qsizetype(handleLength);
    // For handleLength 2 the handle ends at offset 10. dwData and the data length need bytes up to
    // offset 18, and the whole frame is 18 plus the data length.
    if (buffer_.size() < afterHandle + 8)
        return state_;

    const std::uint32_t dataLength = readU32(buffer_.constData() + afterHandle + 4);
    if (dataLength > CopyDataFrame::MaxDataLength)
        return fail(QStringLiteral("データ %1 バイトは上限 %2 バイトを超えています")
                        .arg(dataLength)
                        .arg(CopyDataFrame::MaxDataLength));
    const QByteArray handle = buffer_.mid(8, handleLength);
    // An empty handle is accepted: it means the sender has no window of its own.
    if (!handle.isEmpty() && !CopyDataFrame::isValidHandle(handle))
        return fail(QStringLiteral("送信元の名前がウィンドウ名ではありません"));
    const qsizetype frameSize = afterHandle + 8 + qsizetype(dataLength);
    if (buffer_.size() < frameSize)
        return state_;

    message_.senderHandle = QString::fromLatin1(handle);
    message_.dwData = readU32(buffer_.constData() + afterHandle);
    message_.data = buffer_.mid(afterHandle + 8, dataLength);
    // Any bytes past the end of the frame are dropped along with the buffer.
    buffer_.clear();
    state_ = State::Complete;
    return state_;
}

} // namespace kolvat
