#include "fitdialog/RemovalSettings.h"

#include "core/KeyValueFile.h"
#include "fitdialog/LaunchParameter.h"

namespace kolvat {

namespace {
__extension__ typedef __int128 Int128;

Int128 powerOfTen(int exponent)
{
    Int128 p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}
} // namespace

bool RemovalSettings::read(const QString &path)
{
    error_.clear();
    KeyValueFile file;
    const bool ok = file.read(path);
    if (!file.exists())
        return true;
    // Lines in any order, the last of a repeated key winning; a KETA or
    // CUTLEVEL that is not an integer reads as 1.
    for (const auto &[key, value] : file.entries()) {
        if (key == QLatin1String(RemovalKey))
            removalFactor = value;
        else if (key == QLatin1String(RecycleKey))
            reuseFactor = value;
        else if (key == QLatin1String(KetaKey))
            keta = LaunchParameter::integerOr(value, 1);
        else if (key == QLatin1String(CutLevelKey))
            cutLevel = LaunchParameter::integerOr(value, 1);
    }
    if (!ok)
        error_ = file.errorString();
    return ok;
}

bool RemovalSettings::write(const QString &path)
{
    error_.clear();
    const QList<KeyValueFile::Entry> lines = {
        {QLatin1String(RemovalKey), removalFactor},
        {QLatin1String(RecycleKey), reuseFactor},
        {QLatin1String(KetaKey), QString::number(keta)},
        {QLatin1String(CutLevelKey), QString::number(cutLevel)},
    };
    return KeyValueFile::write(path, lines, &error_);
}

std::optional<Fixed> RemovalSettings::factorValue(const QString &text)
{
    return Fixed::fromText(text.trimmed());
}

std::optional<Fixed> RemovalSettings::adjust(Fixed productivity, Fixed factor, int keta, int cutLevel)
{
    if (keta < 1 || keta > 3)
        keta = 1;
    // c in units of 1/10,000.
    const Int128 c = cutLevel == RoundHalfUp ? 5000 : cutLevel == RoundUp ? 9000 : 0;
    // With F = f x 10^4 and P = p x 10^4:
    //   X = trunc(f x p x 10^K + c) = trunc((F x P x 10^K + c x 10^4 x 10^4) / 10^8)
    // and the stored result X / 10^K is X x 10^(4-K) units. Everything is a
    // whole number, so the result is the exact decimal one: a product that is
    // exactly at a rounding step never slips below it.
    Int128 product = 0;
    if (__builtin_mul_overflow(Int128(factor.raw()), Int128(productivity.raw()), &product))
        return std::nullopt;
    Int128 scaled = 0;
    if (__builtin_mul_overflow(product, powerOfTen(keta), &scaled))
        return std::nullopt;
    Int128 sum = 0;
    if (__builtin_add_overflow(scaled, c * 10000, &sum))
        return std::nullopt;
    const Int128 x = sum / powerOfTen(8); // truncates toward zero
    const Int128 raw = x * powerOfTen(4 - keta);
    if (raw > Int128(INT64_MAX) || raw < Int128(INT64_MIN))
        return std::nullopt;
    return Fixed::fromRaw(std::int64_t(raw));
}

} // namespace kolvat
