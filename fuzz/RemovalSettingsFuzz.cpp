// "kolvat_f.adv", the fitting dialog's removal-work settings, and the
// adjustment of a productivity by its factors.
#include "fitdialog/RemovalSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

#include <cmath>
#include <cstring>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

void checkAdjust(Fixed productivity, Fixed factor, int keta, int cutLevel)
{
    const std::optional<Fixed> adjusted = RemovalSettings::adjust(productivity, factor, keta, cutLevel);
    const int kept = keta >= 1 && keta <= 3 ? keta : 1;
    const long double exact = factor.toLongDouble() * productivity.toLongDouble();
    if (!adjusted) {
        // Refused only when the result is beyond the fixed-point range.
        FUZZ_CHECK(std::fabs(exact) > 9.0e14L);
        return;
    }
    // Kept to KETA decimals, and within one step of them of the exact
    // product; within two for a negative product, where the offset (at most
    // 0.9 of a step) is added before the truncation toward zero moves it up
    // to one more step. The long double product is close enough for the
    // bound.
    const std::int64_t step = kept == 1 ? 1000 : kept == 2 ? 100 : 10;
    FUZZ_CHECK(adjusted->raw() % step == 0);
    const long double steps = exact >= 0 ? 1.0L : 2.0L;
    const long double tolerance = steps / std::pow(10.0L, kept) + std::fabs(exact) * 1e-15L + 1e-12L;
    if (std::fabs(adjusted->toLongDouble() - exact) > tolerance) {
        std::fprintf(stderr, "adjust(%s, %s, %d, %d) = %s\n", qPrintable(productivity.toText()),
                     qPrintable(factor.toText()), keta, cutLevel, qPrintable(adjusted->toText()));
        FUZZ_CHECK(std::fabs(adjusted->toLongDouble() - exact) <= tolerance);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= 18) {
        std::int64_t p = 0;
        std::int64_t f = 0;
        std::memcpy(&p, data, 8);
        std::memcpy(&f, data + 8, 8);
        checkAdjust(Fixed::fromRaw(p), Fixed::fromRaw(f), int(std::int8_t(data[16])), int(std::int8_t(data[17])));
    }

    const FuzzFolder &folder = FuzzFolder::instance();
    const QString name = QString::fromLatin1(RemovalSettings::FileName);
    const QString path = folder.write(name, bytesOf(data, size));
    RemovalSettings settings;
    settings.read(path);

    // Written and read again: the same four values, and the same bytes on
    // a second write.
    FUZZ_CHECK(settings.write(path));
    const QByteArray written = folder.read(name);
    FUZZ_CHECK(written.count("\r\n") == 4);
    RemovalSettings reread;
    FUZZ_CHECK(reread.read(path));
    FUZZ_CHECK(reread.removalFactor == withBlanksForLineBreaks(settings.removalFactor));
    FUZZ_CHECK(reread.reuseFactor == withBlanksForLineBreaks(settings.reuseFactor));
    FUZZ_CHECK(reread.keta == settings.keta);
    FUZZ_CHECK(reread.cutLevel == settings.cutLevel);
    FUZZ_CHECK(reread.write(path));
    FUZZ_CHECK(folder.read(name) == written);

    // The factors of the file applied to a productivity from the input.
    if (size >= 8) {
        std::int64_t p = 0;
        std::memcpy(&p, data + size - 8, 8);
        for (const QString &factorText : {settings.removalFactor, settings.reuseFactor}) {
            if (const std::optional<Fixed> factor = RemovalSettings::factorValue(factorText))
                checkAdjust(Fixed::fromRaw(p), *factor, settings.keta, settings.cutLevel);
        }
    }
    return 0;
}
