// The fixed-point text parser: every money, rate and quantity typed or read
// from a text file goes through Fixed::fromText.
#include "core/Fixed.h"
#include "fuzz/FuzzCheck.h"

#include <QRegularExpression>
#include <charconv>
#include <cstring>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

// An independent reading of the plain form "[+-]digits[.up to 4 digits]":
// the digits with the decimals padded to four, as one integer.
std::optional<std::int64_t> plainRaw(const QString &text)
{
    // \A and \z: "$" would also match before a last line feed.
    static const QRegularExpression plain(QStringLiteral("\\A([+-]?)([0-9]*)(?:\\.([0-9]{0,4}))?\\z"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const std::string digits = (m.captured(2) + m.captured(3).leftJustified(4, u'0')).toStdString();
    std::int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt; // beyond 64 bits
    return m.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

void checkPrintsBack(Fixed value)
{
    const QString text = value.toText();
    FUZZ_CHECK(value.textLength() == text.size());
    const std::optional<Fixed> back = Fixed::fromText(text);
    FUZZ_CHECK(back && *back == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every stored value prints and parses back to itself.
    if (size >= 8) {
        std::int64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkPrintsBack(Fixed::fromRaw(raw));
    }

    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Fixed> value = Fixed::fromText(text);
    if (value)
        checkPrintsBack(*value);

    // The plain form with at most four decimals is read exactly, and a value
    // that does not fit 64 bits is refused.
    if (const std::optional<std::int64_t> expected = plainRaw(text))
        FUZZ_CHECK(value && value->raw() == *expected);

    // Only an ASCII sign, ASCII digits and one point make a number.
    static const QRegularExpression shape(QStringLiteral("\\A[+-]?[0-9]*(\\.[0-9]*)?\\z"));
    if (value)
        FUZZ_CHECK(shape.match(text).hasMatch());

    // The same text as UTF-16 (full-width digits and the like are no digits).
    const QString wide = utf16Of(data, size);
    if (const std::optional<Fixed> wideValue = Fixed::fromText(wide)) {
        FUZZ_CHECK(shape.match(wide).hasMatch());
        checkPrintsBack(*wideValue);
    }
    return 0;
}
