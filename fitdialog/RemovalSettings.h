#pragma once

#include "core/Fixed.h"

#include <QString>
#include <optional>

namespace kolvat {

// The removal-work settings of the dialog, kept in "kolvat_f.adv" in the
// program folder: the factors applied to the plumber's labour productivity
// for removal (撤去) and removal-and-reuse (撤去再) work, and how the adjusted
// productivity is rounded.
class RemovalSettings {
public:
    static constexpr const char *FileName = "kolvat_f.adv";
    static constexpr const char *RemovalKey = "[REMOVAL]";
    static constexpr const char *RecycleKey = "[RECYCLE]";
    static constexpr const char *KetaKey = "[KETA]";
    static constexpr const char *CutLevelKey = "[CUTLEVEL]";

    // KETA: decimals kept after applying a factor (1, 2 or 3).
    // CUTLEVEL: 1 round half up, 2 round up (adds 0.9 of the last kept unit
    // before truncating), 3 truncate.
    enum CutLevel { RoundHalfUp = 1, RoundUp = 2, Truncate = 3 };

    // The factors stay texts as the user set them; they become numbers only
    // when an entry is sent.
    QString removalFactor = QStringLiteral("0.3");
    QString reuseFactor = QStringLiteral("0.4");
    int keta = 1;
    int cutLevel = RoundHalfUp;

    // Reads path over the current values. A missing file changes nothing and
    // is no error. Returns false with errorString() when the file cannot be
    // read or holds undecodable lines; the values of the good lines stay.
    bool read(const QString &path);

    // Rewrites path whole: the four lines in their fixed order, CR LF.
    bool write(const QString &path);

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // The adjusted productivity: trunc(f x p x 10^KETA + c) / 10^KETA with
    // c = 0.5, 0.9 or 0 for CUTLEVEL 1, 2 and 3 (any other CUTLEVEL: 0),
    // computed exactly on the scaled integers. A KETA outside 1..3 counts as
    // 1, as the plan dialog shows and writes it. nullopt when the result does
    // not fit the fixed-point range.
    static std::optional<Fixed> adjust(Fixed productivity, Fixed factor, int keta, int cutLevel);

    // A factor text as a fixed-point value: surrounding blanks allowed,
    // anything else that is not a decimal number gives nullopt.
    static std::optional<Fixed> factorValue(const QString &text);

private:
    QString error_;
};

} // namespace kolvat
