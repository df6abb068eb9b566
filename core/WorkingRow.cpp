/*
 * Maps price kind 1..Count onto the zero-based amounts_ array (kind 3 to index 2). Any other kind
 * gets a shared zero set when read, or scratch_ when written.
 */
#include "core/WorkingRow.h"

namespace kolvat {

const KindAmounts &WorkingRow::amounts(int kind) const
{
    static const KindAmounts None{};
    return kind >= 1 && kind <= PriceKind::Count ? amounts_[std::size_t(kind - 1)] : None;
}

KindAmounts &WorkingRow::amounts(int kind)
{
    if (kind >= 1 && kind <= PriceKind::Count)
        return amounts_[std::size_t(kind - 1)];
    // scratch_ is reset on every call, so a value written through an earlier out-of-range call is
    // never read back.
    scratch_ = KindAmounts{};
    return scratch_;
}

void WorkingRow::clear()
{
    record.clear();
    clearAmounts();
}

} // namespace kolvat
