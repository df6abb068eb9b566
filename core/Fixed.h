#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace kolvat {

// A decimal with four places, stored as value x 10,000 in a signed 64-bit
// integer: the encoding of every money, rate, quantity and mode value in the
// price files. Conversions are explicit so that money never passes through
// binary floating point by accident.
class Fixed {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Fixed() = default;

    static constexpr Fixed fromRaw(std::int64_t raw)
    {
        Fixed f;
        f.raw_ = raw;
        return f;
    }
    static constexpr Fixed fromInt(std::int64_t whole) { return fromRaw(whole * Scale); }

    // Decimal text such as "1250", "-3.5", "0.125", "+2", ".5". More than four
    // decimals round to the nearest 1/10,000, ties to even. No grouping
    // separators, no blanks. Empty or malformed text, or a value outside the
    // 64-bit range, gives nullopt.
    static std::optional<Fixed> fromText(QStringView text);

    // Nearest 1/10,000, ties to even; saturates at the 64-bit range.
    static Fixed fromLongDouble(long double value);

    constexpr std::int64_t raw() const { return raw_; }
    long double toLongDouble() const { return static_cast<long double>(raw_) / Scale; }

    // Shortest decimal text: "1250", "0.125", "-3.5", "0".
    QString toText() const;

    // Number of characters of toText(), counted without building the text.
    int textLength() const;

    // Whole part, truncated toward zero.
    constexpr std::int64_t truncated() const { return raw_ / Scale; }
    constexpr bool isWhole() const { return raw_ % Scale == 0; }

    friend constexpr auto operator<=>(Fixed, Fixed) = default;
    friend constexpr bool operator==(Fixed, Fixed) = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace kolvat
