#pragma once

#include "controls/NValEditBase.h"

// Numeric edit field whose Value is an extended-precision (80-bit) floating
// point number; the rate and level fields of the price editor.
class TNValEdit : public kolvat::NValEditBase {
    Q_OBJECT
    Q_PROPERTY(long double Value READ Value WRITE setValue)

public:
    explicit TNValEdit(QWidget *parent = nullptr);

    long double Value() const;
    // Normalises (sign, limits of MaxDigits and FixDecimal) and shows.
    void setValue(long double value);
};
