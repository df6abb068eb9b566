#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace kolvat {

// CSV as RFC 4180 has it: fields separated by "," (or a tab), a field that
// holds the separator, a double quote, CR or LF, or that starts or ends with
// a space, is written in double quotes with its quotes doubled. Reading
// accepts quoted fields that span lines, CR LF and bare LF line ends.
class CsvText {
public:
    static QString field(const QString &text, QChar separator = QLatin1Char(','));
    // The fields joined by the separator, ended by CR LF.
    static QString line(const QStringList &fields, QChar separator = QLatin1Char(','));

    struct Record {
        int line = 0; // number of the line the record starts on (1-based)
        QStringList fields;
    };
    // Splits text into records. False with *problem and *problemLine for a
    // quote that is never closed or text after a closing quote.
    static bool parse(const QString &text, QChar separator, std::vector<Record> *records, QString *problem,
                      int *problemLine);

    // Tab when the first line that holds either has more tabs than commas
    // outside quotes, else ",".
    static QChar detectSeparator(const QString &text);
};

} // namespace kolvat
