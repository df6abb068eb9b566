/*
 * Builds the display strings of a print job: the material name with its second name after a
 * full-width space, and the two date forms.
 */
#include "tools/quillet/PrintJob.h"

namespace kolvat {

QString PrintJob::materialName() const
{
    return secondName.isEmpty() ? name : name + QStringLiteral("　") + secondName;
}

QString PrintJob::gregorianDate() const
{
    return QStringLiteral("%1年%2月%3日（%4）").arg(year, month, day, weekday);
}

QString PrintJob::japaneseDate() const
{
    return QStringLiteral("%1年%2月%3日").arg(eraYear, month, day);
}

} // namespace kolvat
