#pragma once

#include "core/Fixed.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace kolvat {

// The text of a table cell made ready for conversion: every "," removed, an
// empty result turned into "0".
//
// Estimators often type numbers with the input method still in full-width
// mode ("１，２００"). Those characters mean the same number, so the full-width
// digits, "，", "．", "＋", "－" (and the minus sign U+2212) are read as their
// ASCII forms before the commas go, and blanks (half- or full-width) around
// the number are dropped. Anything else stays as typed, so that the
// conversion can report it.
QString NormalizeNumberText(QStringView text);

// A normalised cell text as a money value with four decimals (more decimals
// round to the nearest 1/10,000, ties to even). Not a number, or out of the
// fixed-point range: nullopt, and *error (when given) holds the conversion
// error message the window shows.
std::optional<Fixed> MoneyFromNumberText(QStringView normalized, QString *error = nullptr);

// True when a normalised text is a whole number: an optional sign followed
// by ASCII digits only ("1200", "-5"; not "12.5", not "12.0").
bool IsWholeNumberText(QStringView normalized);

// The conversion error message for a text that is not a number.
QString NotANumberMessage(QStringView text);

} // namespace kolvat
