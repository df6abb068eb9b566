/*
 * Splits the start-up argument with NthField, counting fields from 1, and reads the numeric ones
 * through integerOr, so bad text takes a default.
 */
#include "fitdialog/LaunchParameter.h"

#include "core/NthField.h"

namespace kolvat {

int LaunchParameter::integerOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

LaunchParameter LaunchParameter::parse(const QString &parameter)
{
    LaunchParameter p;
    p.callerMode = NthField(parameter, 1);
    p.groupText = NthField(parameter, 2);
    p.groupNo = integerOr(p.groupText, 0);
    // Group "0" and non-numeric text both become group 1.
    if (p.groupNo == 0)
        p.groupNo = 1;
    p.levelIndex = integerOr(NthField(parameter, 3), 0);
    p.systemIndex = integerOr(NthField(parameter, 4), 0);
    p.systemName = NthField(parameter, 5);
    return p;
}

} // namespace kolvat
