#include "core/JapaneseEra.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace kolvat {

namespace {

// The date formatted with an ICU pattern in the Japanese calendar. The date is
// taken at noon UTC and formatted in UTC, so the machine's time zone cannot
// move it to another day.
QString formatJapanese(QDate date, const char16_t *pattern)
{
    if (!date.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    gregorian.clear();
    gregorian.set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
    const UDate instant = gregorian.getTime(status);
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), icu::Locale("ja_JP@calendar=japanese"), status);
    if (U_FAILURE(status))
        return {};
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(instant, text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

QString JapaneseEra::eraYear(QDate date)
{
    return formatJapanese(date, u"Gyy");
}

} // namespace kolvat
