#include "core/FormatMoney.h"

#include <cstdint>

namespace kolvat {

QString FormatMoney(Fixed value)
{
    const std::int64_t raw = value.raw();
    // Work on the magnitude as unsigned so that the most negative raw value
    // cannot overflow when its sign is dropped.
    const bool negative = raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const std::uint64_t scale = std::uint64_t(Fixed::Scale);
    std::uint64_t whole = magnitude / scale;
    if (magnitude % scale >= scale / 2)
        ++whole;

    const QString digits = QString::number(whole);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    if (negative && whole != 0)
        grouped.prepend(QLatin1Char('-'));
    return grouped;
}

} // namespace kolvat
