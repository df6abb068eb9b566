#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kolvat {

// Windows code page 932 (the Japanese "Shift-JIS" of the price files and
// settings files). Widths in the file formats count bytes, so every cut to a
// width happens on the encoded bytes and never splits a double-byte character.
class Cp932 {
public:
    // Encodes text. A character the code page cannot represent becomes "?"
    // and *ok (when given) is set to false; otherwise *ok is true.
    static QByteArray encode(QStringView text, bool *ok = nullptr);

    // Encodes text and cuts the result to at most maxBytes bytes. The cut
    // falls before a double-byte character that would not fit whole.
    static QByteArray encodeCut(QStringView text, qsizetype maxBytes, bool *ok = nullptr);

    // Decodes bytes. Bytes that are not valid code page 932 (a lone lead
    // byte, an unassigned code) set *ok to false; the text returned then
    // holds a substitute for them and must not be trusted for writing back.
    static QString decode(QByteArrayView bytes, bool *ok = nullptr);

    // True when every character of text has a code page 932 form.
    static bool canEncode(QStringView text);

    // Encodes text like encode() and reports what could not be converted:
    // each character without a code page 932 form once, in the order of its
    // first appearance (a surrogate pair is one character), so the caller
    // can say which ones a file cannot keep.
    static QByteArray encode(QStringView text, QStringList *unconverted);

    // The characters of text that have no code page 932 form, as above.
    static QStringList unconvertible(QStringView text);

    // The message that refuses text naming those characters,
    // "「€」はこのファイルに保存できません"; empty when text can be stored.
    static QString refusal(QStringView text);

    // First byte of a double-byte character: 0x81..0x9F or 0xE0..0xFC.
    static constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

    // The longest prefix length <= maxBytes of encoded bytes that ends on a
    // character boundary (a lead byte whose trail byte would be cut off is
    // left out too).
    static qsizetype cutLength(QByteArrayView encoded, qsizetype maxBytes);
};

} // namespace kolvat
