#pragma once

#include "controls/NValEditBase.h"
#include "core/Fixed.h"

// Numeric edit field whose Value is a fixed-point decimal with four places;
// the quantity and factor fields of the fitting dialog. MaxDigits goes up to
// 13, FixDecimal up to 4, and at most four decimals can be typed.
class TNValEditC : public kolvat::NValEditBase {
    Q_OBJECT
    Q_PROPERTY(kolvat::Fixed Value READ Value WRITE setValue)

public:
    explicit TNValEditC(QWidget *parent = nullptr);

    kolvat::Fixed Value() const;
    // Normalises (sign, limits of MaxDigits and FixDecimal) and shows.
    void setValue(kolvat::Fixed value);
};
