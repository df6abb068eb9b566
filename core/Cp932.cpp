#include "core/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kolvat {

namespace {

constexpr const char *CodecName = "windows-31j";

} // namespace

QByteArray Cp932::encode(QStringView text, bool *ok)
{
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    bool clean = !encoder.hasError();
    if (!clean) {
        // The codec's own substitute is a double-byte code; rebuild the text
        // one character at a time so that each unmappable one becomes "?".
        bytes.clear();
        qsizetype i = 0;
        while (i < text.size()) {
            qsizetype len = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                len = 2;
            QStringEncoder one(CodecName, QStringConverter::Flag::Stateless);
            const QByteArray b = one.encode(text.mid(i, len));
            if (one.hasError() || b.isEmpty())
                bytes += '?';
            else
                bytes += b;
            i += len;
        }
    }
    if (ok)
        *ok = clean;
    return bytes;
}

QByteArray Cp932::encodeCut(QStringView text, qsizetype maxBytes, bool *ok)
{
    QByteArray bytes = encode(text, ok);
    bytes.truncate(cutLength(bytes, maxBytes));
    return bytes;
}

QString Cp932::decode(QByteArrayView bytes, bool *ok)
{
    QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    return text;
}

bool Cp932::canEncode(QStringView text)
{
    bool ok = false;
    encode(text, &ok);
    return ok;
}

qsizetype Cp932::cutLength(QByteArrayView encoded, qsizetype maxBytes)
{
    const qsizetype limit = std::min(maxBytes, encoded.size());
    qsizetype i = 0;
    while (i < limit) {
        const qsizetype len = isLeadByte(static_cast<unsigned char>(encoded[i])) ? 2 : 1;
        if (i + len > limit)
            break;
        i += len;
    }
    return std::max<qsizetype>(i, 0);
}

} // namespace kolvat
