/*
 * Writes fields and lines of CSV text and reads it back into numbered records. field() quotes a
 * value only when it must, and line() joins quoted fields. parse() walks the text one character at
 * a time with two flags, inside a quoted field and just after one, and counts lines so that each
 * record knows where it starts. detectSeparator() picks tab or comma from the first line that
 * holds either.
 */
#include "tools/kolvat/CsvText.h"

namespace kolvat {

QString CsvText::field(const QString &text, QChar separator)
{
    // Leading or trailing white space also forces quotes, so that a reader that trims unquoted
    // fields keeps them: " x" is written as "\" x\"".
    const bool quote = text.contains(separator) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
        || text.contains(QLatin1Char('\n')) || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString quoted = text;
    // Inner quotes are doubled: a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvText::line(const QStringList &fields, QChar separator)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out << field(f, separator);
    return out.join(separator) + QStringLiteral("\r\n");
}

bool CsvText::parse(const QString &text, QChar separator, std::vector<Record> *records, QString *problem,
                    int *problemLine)
{
    records->clear();
    int line = 1;
    Record current{1, {}};
    QString value;
    bool inQuotes = false;
    bool afterQuote = false; // a quoted field was closed; only a separator or line end may follow
    int quoteLine = 0;
    const qsizetype n = text.size();
    // Closes the current field, stores the record and starts the next one; it is used at a line
    // end and once at the end of the text.
    auto endRecord = [&]() {
        current.fields << value;
        value.clear();
        records->push_back(current);
        current = Record{line, {}};
        afterQuote = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote character; any other quote
                // closes the field.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    value += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                // A line break inside quotes stays in the value but still counts as a line, so
                // later records keep their true line numbers.
                if (c == QLatin1Char('\n'))
                    ++line;
                value += c;
            }
            continue;
        }
        if (c == separator) {
            current.fields << value;
            value.clear();
            afterQuote = false;
        } else if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            continue; // the LF ends the record
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else if (c == QLatin1Char('"') && value.trimmed().isEmpty() && !afterQuote) {
            value.clear();
            inQuotes = true;
            quoteLine = line;
        } else if (afterQuote) {
            // White space between a closing quote and the next separator or line end is skipped;
            // anything else fails the parse.
            if (!c.isSpace()) {
                *problem = QStringLiteral("text after a closing quote");
                *problemLine = line;
                return false;
            }
        } else {
            value += c;
        }
    }
    if (inQuotes) {
        *problem = QStringLiteral("a quote is never closed");
        *problemLine = quoteLine;
        return false;
    }
    // A trailing field or record is closed only when something is pending: text ending in LF adds
    // no empty record, an empty text gives no records, and a final "" still gives one empty field.
    if (!value.isEmpty() || !current.fields.isEmpty() || afterQuote)
        endRecord();
    return true;
}

QChar CsvText::detectSeparator(const QString &text)
{
    int tabs = 0;
    int commas = 0;
    bool inQuotes = false;
    // Each quote flips the state, so a doubled quote flips it twice and leaves it as it was.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && c == QLatin1Char('\t'))
            ++tabs;
        else if (!inQuotes && c == QLatin1Char(','))
            ++commas;
        else if (!inQuotes && c == QLatin1Char('\n') && (tabs > 0 || commas > 0))
            break;
    }
    // A tie, and a text with neither, gives a comma.
    return tabs > commas ? QLatin1Char('\t') : QLatin1Char(',');
}

} // namespace kolvat
