#pragma once

#include <QDate>
#include <QString>

namespace kolvat {

// Dates in the Japanese calendar, taken from ICU's Japanese calendar so that a
// new era arrives with the system's ICU, not with a change of this program.
class JapaneseEra {
public:
    // The era name and the two-digit year of the era: "令和08" for a day of
    // 2026, "平成31" for 30 April 2019, "令和01" for 1 May 2019. Empty for an
    // invalid date or when ICU cannot give the calendar.
    static QString eraYear(QDate date);
};

} // namespace kolvat
