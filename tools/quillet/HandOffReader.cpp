/*
 * Loads a print job from the three hand-off files in a folder. read clears the job, then reads the
 * configuration, the header and the size lines in that order, stopping at the first failure; each
 * step fills its own part of job_. Every file first passes readText, which refuses a missing,
 * unreadable, undecodable or blank file. fail stores the message and resets job_, so after a false
 * return job() is empty and errorString() names the file.
 */
#include "tools/quillet/HandOffReader.h"

#include "core/Cp932.h"
#include "core/InputFile.h"
#include "core/KeyValueFile.h"
#include "core/PrintHandOff.h"
#include "core/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kolvat {

namespace {

// Reads a whole hand-off file and checks that it is code page 932 text. On a
// missing, unreadable, empty or garbled file false, and *error says which.
bool readText(const QString &path, QString *text, QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("印刷ファイル %1 がありません。").arg(path);
        return false;
    }
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        *error = QStringLiteral("印刷ファイル %1 を読み込めません: %2").arg(path, reason);
        return false;
    }
    *bytes = file.readAll();
    // readAll gives no error of its own, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("印刷ファイル %1 を読み込めません: %2").arg(path, file.errorString());
        return false;
    }
    bool ok = true;
    *text = Cp932::decode(*bytes, &ok);
    if (!ok) {
        *error =
            QStringLiteral("印刷ファイル %1 の文字が化けています (Shift-JIS として読めない文字があります)。").arg(path);
        return false;
    }
    if (text->trimmed().isEmpty()) {
        *error = QStringLiteral("印刷ファイル %1 が空です。").arg(path);
        return false;
    }
    return true;
}

// A "key=value" hand-off file, read and checked as readText does.
bool readKeyValues(const QString &path, KeyValueFile &file, QString *error)
{
    QString text;
    QByteArray bytes;
    if (!readText(path, &text, &bytes, error))
        return false;
    // KeyValueFile gets the raw bytes; the decoded text was needed only for the checks.
    file.parse(bytes);
    return true;
}

bool isNumberBetween(const QString &text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= low && v <= high;
}

// A field that shows nothing: empty, or a zero in any of the export's forms.
bool isZeroOrEmpty(const QString &field)
{
    return field.isEmpty() || field == QStringLiteral("0");
}

} // namespace

bool HandOffReader::fail(const QString &message)
{
    error_ = message;
    job_ = PrintJob{};
    return false;
}

bool HandOffReader::read(const QString &folder)
{
    job_ = PrintJob{};
    error_.clear();
    // The && chain stops at the first failing file, so later files are not read; fail has already
    // reset job_.
    return readConf(ProgramFolder::join(folder, PrintHandOff::ConfFileName))
        && readHeader(ProgramFolder::join(folder, PrintHandOff::HeaderFileName))
        && readData(ProgramFolder::join(folder, PrintHandOff::DataFileName));
}

bool HandOffReader::readConf(const QString &path)
{
    KeyValueFile file;
    QString error;
    if (!readKeyValues(path, file, &error))
        return fail(error);
    // [Version] only has to be present; its value is not used.
    if (!file.value(QStringLiteral("[Version]")))
        return fail(
            QStringLiteral("印刷ファイル %1 に「[Version]」の行がありません (印刷設定のファイルではありません)。")
                .arg(path));
    job_.applicationTitle = file.value(QStringLiteral("[Application_Title]")).value_or(QString());
    job_.dataTitle = file.value(QStringLiteral("[DATA_Title]")).value_or(QString());
    if (job_.dataTitle.isEmpty())
        job_.dataTitle = QStringLiteral("複合単価表");
    return true;
}

bool HandOffReader::readHeader(const QString &path)
{
    KeyValueFile file;
    QString error;
    if (!readKeyValues(path, file, &error))
        return fail(error);
    struct Slot {
        const char16_t *key;
        QString *value;
    };
    // Every key in this table must be present, and its text is copied into the matching job_
    // field; the loop stops at the first missing key.
    const Slot keys[] = {{u"[ta]", &job_.year},       {u"[tb]", &job_.eraYear},        {u"[tc]", &job_.month},
                         {u"[td]", &job_.day},        {u"[te]", &job_.weekday},        {u"[th]", &job_.buildingPage},
                         {u"[ti]", &job_.labourCost}, {u"[tj]", &job_.costLabourCost}, {u"[tk]", &job_.extra1Name},
                         {u"[tl]", &job_.extra2Name}};
    for (const Slot &s : keys) {
        const QString key = QString::fromUtf16(s.key);
        const auto value = file.value(key);
        if (!value)
            return fail(
                QStringLiteral("印刷ファイル %1 に「%2」の行がありません (ファイルが壊れているか、別のファイルです)。")
                    .arg(path, key));
        *s.value = *value;
    }
    // Year, month and day are each checked only against their own range; the year must also be
    // four characters, so "0999" passes and "999" does not. Era year and weekday are not checked.
    if (job_.year.size() != 4 || !isNumberBetween(job_.year, 1, 9999) || !isNumberBetween(job_.month, 1, 12)
        || !isNumberBetween(job_.day, 1, 31))
        return fail(QStringLiteral("印刷ファイル %1 の日付 (%2 年 %3 月 %4 日) が正しくありません。")
                        .arg(path, job_.year, job_.month, job_.day));
    return true;
}

bool HandOffReader::readData(const QString &path)
{
    QString text;
    QByteArray bytes;
    QString error;
    if (!readText(path, &text, &bytes, &error))
        return fail(error);

    // Lines are split on LF with a trailing CR dropped, so CR LF and LF files read alike; trailing
    // empty lines are removed, but a blank line inside the file fails the field check.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringList fields = lines[n].split(QLatin1Char(';'));
        // Every field is ended by ";", so the piece after the last one is empty.
        const bool ended = fields.size() > 1 && fields.last().isEmpty();
        if (ended)
            fields.removeLast();
        // A material whose labour mode is neither productivity nor unit price
        // has no labour fields.
        if (ended && fields.size() == PrintJob::FieldCount - 2) {
            // Labour is inserted first: in an 18-field line Other sits at Labour's index, and
            // shifting it makes the next insert at LabourAmount land just before OtherAmount,
            // giving the 20 fields in file order.
            fields.insert(PrintJob::Labour, QString());
            fields.insert(PrintJob::LabourAmount, QString());
        }
        // The count in the message is the number of ";"-ended fields: "a;b" is not ended and
        // reports 1, and a line with no ";" is never ended.
        if (!ended || fields.size() != PrintJob::FieldCount)
            return fail(QStringLiteral("印刷ファイル %1 の %2 行目は項目の数が正しくありません "
                                       "(%3 個の「;」で終わる項目のはずが、%4 個です)。")
                            .arg(path)
                            .arg(n + 1)
                            .arg(int(PrintJob::FieldCount))
                            .arg(ended ? fields.size() : fields.size() - 1));
        // A line is kept when it has a spec or any non-zero field from Adopted on; name, second
        // name, maker and unit alone do not keep it.
        const bool holdsSomething = !fields[PrintJob::Spec].isEmpty()
            || !std::all_of(fields.cbegin() + qsizetype(PrintJob::Adopted), fields.cend(), isZeroOrEmpty);
        if (holdsSomething)
            job_.rows << fields;
    }
    // The texts of the material stand on every line; the first line holds
    // them even when no size does.
    const QStringList first = lines.first().split(QLatin1Char(';'));
    // Every line passed the field check and readText refused blank text, so a first line exists,
    // and these three fields come before Labour and need no insertion.
    job_.name = first.value(PrintJob::MaterialName);
    job_.secondName = first.value(PrintJob::SecondName);
    job_.maker = first.value(PrintJob::Maker);
    return true;
}

} // namespace kolvat
