/*
 * Wraps Qt's stateless "windows-31j" converter. The list-reporting encode does the real work, and
 * the other encode, unconvertible, refusal, canEncode and encodeCut all go through it. encodeCut
 * then trims the bytes with cutLength, which steps over lead bytes so a cut never splits a pair.
 * decode only passes on whether the decoder flagged an error.
 */
#include "core/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kolvat {

namespace {

constexpr const char *CodecName = "windows-31j";

} // namespace

QByteArray Cp932::encode(QStringView text, bool *ok)
{
    QStringList unconverted;
    QByteArray bytes = encode(text, &unconverted);
    if (ok)
        *ok = unconverted.isEmpty();
    return bytes;
}

QByteArray Cp932::encode(QStringView text, QStringList *unconverted)
{
    if (unconverted)
        unconverted->clear();
    // The whole text is tried first; the per-character path below runs only when this pass reports
    // an error.
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The codec's own substitute is a double-byte code; rebuild the text one
    // character at a time so that each unmappable one becomes "?" and is
    // named.
    bytes.clear();
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype len = 1;
        // A valid surrogate pair is encoded as one character, so a character outside the BMP
        // yields one "?" and one list entry, not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        const QStringView one = text.mid(i, len);
        // A fresh encoder per character keeps one character's error from marking the next.
        QStringEncoder single(CodecName, QStringConverter::Flag::Stateless);
        const QByteArray b = single.encode(one);
        // An empty result is treated as unmappable too.
        if (single.hasError() || b.isEmpty()) {
            bytes += '?';
            if (unconverted && !unconverted->contains(one.toString()))
                unconverted->append(one.toString());
        } else {
            bytes += b;
        }
        i += len;
    }
    return bytes;
}

QStringList Cp932::unconvertible(QStringView text)
{
    QStringList unconverted;
    encode(text, &unconverted);
    return unconverted;
}

QString Cp932::refusal(QStringView text)
{
    const QStringList unconverted = unconvertible(text);
    if (unconverted.isEmpty())
        return {};
    QString named;
    for (const QString &c : unconverted)
        named += QStringLiteral("「%1」").arg(c);
    return named + QStringLiteral("はこのファイルに保存できません");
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
        // Each step takes 2 bytes for a lead byte, else 1. With limit 3 and bytes lead, trail,
        // lead, i stops at 2 because 2 + 2 > 3.
        const qsizetype len = isLeadByte(static_cast<unsigned char>(encoded[i])) ? 2 : 1;
        if (i + len > limit)
            break;
        i += len;
    }
    // A negative maxBytes makes limit negative, so the loop never runs and 0 is returned.
    return std::max<qsizetype>(i, 0);
}

} // namespace kolvat
