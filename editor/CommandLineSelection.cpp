/*
 * Reads the three fields with NthField, checks each one against its own range, and falls back to
 * the default for that field only, so one bad field does not reset the others.
 */
#include "editor/CommandLineSelection.h"

#include "core/NthField.h"

#include <QString>

namespace kolvat {

namespace {

int fieldOrDefault(QStringView parameter, int n, int low, int high, int fallback)
{
    bool ok = false;
    const int value = NthField(parameter, n).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

CommandLineSelection CommandLineSelection::parse(QStringView parameter)
{
    CommandLineSelection s;
    s.group = fieldOrDefault(parameter, 1, 0, 5, DefaultGroup);
    // Group 0 passes the range check but still means the default, so a parameter that starts "0;"
    // opens group 1.
    if (s.group == 0)
        s.group = DefaultGroup;
    s.slot = fieldOrDefault(parameter, 2, 1, 10, DefaultSlot);
    s.material = fieldOrDefault(parameter, 3, 0, 19, DefaultMaterial);
    return s;
}

} // namespace kolvat
