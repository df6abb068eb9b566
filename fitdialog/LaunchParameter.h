#pragma once

#include <QString>

namespace kolvat {

// The one command-line argument the host starts the dialog with: five fields,
// each ended by ";": caller mode, price group, level index, system index and
// system name ("0;3;2;4;系統A;"). Missing or malformed fields never stop the
// start-up; each takes its default.
struct LaunchParameter {
    QString callerMode;  // "0" main entry window, "1" pick-up window
    QString groupText;   // field 2 as it stands, handed on to the price manager
    int groupNo = 1;     // field 2 as a number; not a number or 0 gives 1
    int levelIndex = 0;  // field 3; outside 0..4 leaves the level list unselected
    int systemIndex = 0; // field 4; not a number gives 0
    QString systemName;  // field 5

    static LaunchParameter parse(const QString &parameter);

    // The integer value of a field as the dialog reads numbers: optional sign
    // and decimal digits, surrounding blanks allowed; anything else gives
    // `fallback`.
    static int integerOr(const QString &text, int fallback);
};

} // namespace kolvat
