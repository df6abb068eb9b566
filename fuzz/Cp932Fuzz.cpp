// Code page 932: decoding any bytes, encoding any text, and the byte cut that
// every fixed-width text field of the price and settings files goes through.
#include "core/Cp932.h"
#include "fuzz/FuzzCheck.h"

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

// Whether pos is a character boundary of bytes, walking from the start by the
// lead-byte rule.
bool isBoundary(const QByteArray &bytes, qsizetype pos)
{
    qsizetype i = 0;
    while (i < pos)
        i += Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    return i == pos;
}

void checkCut(const QByteArray &bytes, qsizetype maxBytes)
{
    const qsizetype cut = Cp932::cutLength(bytes, maxBytes);
    FUZZ_CHECK(cut >= 0);
    FUZZ_CHECK(cut <= std::max<qsizetype>(0, std::min(maxBytes, bytes.size())));
    // Never inside a double-byte character.
    FUZZ_CHECK(isBoundary(bytes, cut));
    // And as long as it may be: the next character does not fit whole.
    if (cut < bytes.size() && maxBytes >= 0) {
        const qsizetype next = cut + (Cp932::isLeadByte(static_cast<unsigned char>(bytes[cut])) ? 2 : 1);
        FUZZ_CHECK(next > std::min(maxBytes, bytes.size()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype maxBytes = qsizetype(data[0]) - 8; // a few negative widths too
    const QByteArray bytes = bytesOf(data + 1, size - 1);

    checkCut(bytes, maxBytes);

    // Decoding never fails hard; a clean decode is stable: the text encodes
    // cleanly and its bytes decode to the same text again.
    bool decodedOk = false;
    const QString text = Cp932::decode(bytes, &decodedOk);
    if (decodedOk) {
        bool encodedOk = false;
        const QByteArray again = Cp932::encode(text, &encodedOk);
        FUZZ_CHECK(encodedOk);
        FUZZ_CHECK(Cp932::canEncode(text));
        bool redecodedOk = false;
        FUZZ_CHECK(Cp932::decode(again, &redecodedOk) == text);
        FUZZ_CHECK(redecodedOk);

        // A cut text is a prefix of the text, on whole characters.
        const QByteArray cutBytes = Cp932::encodeCut(text, maxBytes);
        checkCut(again, maxBytes);
        FUZZ_CHECK(cutBytes == again.left(Cp932::cutLength(again, maxBytes)));
        bool cutOk = false;
        const QString cutText = Cp932::decode(cutBytes, &cutOk);
        FUZZ_CHECK(cutOk);
        FUZZ_CHECK(text.startsWith(cutText));
    }

    // Any text (lone surrogates included): what is written once reads back
    // and writes again to the same bytes, and "?" stands in for what the code
    // page cannot hold.
    const QString typed = utf16Of(data + 1, size - 1);
    bool typedOk = false;
    const QByteArray written = Cp932::encode(typed, &typedOk);
    FUZZ_CHECK(typedOk == Cp932::canEncode(typed));
    bool readOk = false;
    const QString read = Cp932::decode(written, &readOk);
    FUZZ_CHECK(readOk);
    FUZZ_CHECK(Cp932::encode(read) == written);
    checkCut(written, maxBytes);
    return 0;
}
