#pragma once

#include "core/Fixed.h"

#include <QString>

namespace kolvat {

// Money as the price tables show it: rounded to whole yen (the yen has no
// minor unit), halves away from zero, thousands grouped with "," and no
// currency sign. A negative amount keeps its "-" in front: 1,200,000 and
// -1,200,000.
QString FormatMoney(Fixed value);

} // namespace kolvat
