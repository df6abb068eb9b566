// The print program's hand-off files, read together from one folder as the
// print program reads them: "Print.conf", "print_header.dat" and
// "print_data.dat". The input holds the three files one after another, each
// ended by the separator below; a file whose part is missing is not there.
//
// What is read is written back by the price editor's own writers (the
// key/value writer and the export text writer) and must read again to the
// same sheet. A read that fails gives the empty sheet and names the file.
#include "core/Cp932.h"
#include "core/ExportText.h"
#include "core/KeyValueFile.h"
#include "core/PrintHandOff.h"
#include "core/ProgramFolder.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "tools/quillet/HandOffReader.h"

#include <QDate>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

// Never in a hand-off file: 0xFF is no code page 932 byte.
const QByteArray Separator("\xFF\xFF\n", 3);

const QString FileNames[] = {QString::fromUtf16(PrintHandOff::ConfFileName),
                             QString::fromUtf16(PrintHandOff::HeaderFileName),
                             QString::fromUtf16(PrintHandOff::DataFileName)};

bool operator==(const PrintJob &a, const PrintJob &b)
{
    return a.applicationTitle == b.applicationTitle && a.dataTitle == b.dataTitle && a.year == b.year
        && a.eraYear == b.eraYear && a.month == b.month && a.day == b.day && a.weekday == b.weekday
        && a.buildingPage == b.buildingPage && a.labourCost == b.labourCost && a.costLabourCost == b.costLabourCost
        && a.extra1Name == b.extra1Name && a.extra2Name == b.extra2Name && a.name == b.name
        && a.secondName == b.secondName && a.maker == b.maker && a.rows == b.rows;
}

// The job as the editor's writers put it into the three files. The data file
// starts with a line that holds the material's texts and no size, so that
// they come back even when no size line does.
void writeBack(const QString &folder, const PrintJob &job)
{
    QString error;
    const QList<KeyValueFile::Entry> conf = {{QStringLiteral("[Version]"), QStringLiteral("2.00")},
                                             {QStringLiteral("[Application_Title]"), job.applicationTitle},
                                             {QStringLiteral("[DATA_Title]"), job.dataTitle}};
    FUZZ_CHECK(KeyValueFile::write(ProgramFolder::join(folder, PrintHandOff::ConfFileName), conf, &error));
    const QList<KeyValueFile::Entry> header = {
        {QStringLiteral("[ta]"), job.year},       {QStringLiteral("[tb]"), job.eraYear},
        {QStringLiteral("[tc]"), job.month},      {QStringLiteral("[td]"), job.day},
        {QStringLiteral("[te]"), job.weekday},    {QStringLiteral("[th]"), job.buildingPage},
        {QStringLiteral("[ti]"), job.labourCost}, {QStringLiteral("[tj]"), job.costLabourCost},
        {QStringLiteral("[tk]"), job.extra1Name}, {QStringLiteral("[tl]"), job.extra2Name}};
    FUZZ_CHECK(KeyValueFile::write(ProgramFolder::join(folder, PrintHandOff::HeaderFileName), header, &error));

    QStringList first(PrintJob::FieldCount);
    first[PrintJob::MaterialName] = job.name;
    first[PrintJob::SecondName] = job.secondName;
    first[PrintJob::Maker] = job.maker;
    QStringList lines{first.join(u';') + u';'};
    for (const QStringList &row : job.rows)
        lines << row.join(u';') + u';';
    FUZZ_CHECK(ExportText::writeFile(ProgramFolder::join(folder, PrintHandOff::DataFileName),
                                     lines.join(QStringLiteral("\r\n")), &error));
}

// The job as it reads after the writers stored line breaks as blanks.
PrintJob asWritten(PrintJob job)
{
    for (QString *value :
         {&job.applicationTitle, &job.dataTitle, &job.year, &job.eraYear, &job.month, &job.day, &job.weekday,
          &job.buildingPage, &job.labourCost, &job.costLabourCost, &job.extra1Name, &job.extra2Name})
        *value = withBlanksForLineBreaks(*value);
    return job;
}

void checkRead(const QByteArray &input)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    QList<QByteArray> parts;
    for (qsizetype from = 0; from <= input.size() && parts.size() < 3;) {
        const qsizetype end = input.indexOf(Separator, from);
        parts << input.mid(from, end < 0 ? -1 : end - from);
        if (end < 0)
            break;
        from = end + Separator.size();
    }
    for (qsizetype f = 0; f < 3; ++f) {
        if (f < parts.size())
            folder.write(FileNames[f], parts[f]);
        else
            folder.remove(FileNames[f]);
    }

    HandOffReader reader;
    if (!reader.read(folder.path())) {
        // Nothing half-read is given out, and the message names a file.
        FUZZ_CHECK(reader.job() == PrintJob{});
        const QString error = reader.errorString();
        FUZZ_CHECK(error.contains(FileNames[0]) || error.contains(FileNames[1]) || error.contains(FileNames[2]));
        return;
    }
    const PrintJob &job = reader.job();
    FUZZ_CHECK(parts.size() == 3);
    FUZZ_CHECK(!job.dataTitle.isEmpty());
    FUZZ_CHECK(job.year.size() == 4);
    const int month = job.month.toInt();
    const int day = job.day.toInt();
    FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= 31);
    // Every size line has its twenty fields, and none holds the separator or
    // a line break; no more size lines than lines in the file.
    FUZZ_CHECK(job.rows.size() <= parts[2].count('\n') + 1);
    for (const QStringList &row : job.rows) {
        FUZZ_CHECK(row.size() == PrintJob::FieldCount);
        for (const QString &field : row)
            FUZZ_CHECK(!field.contains(u';') && !field.contains(u'\n'));
    }

    // Written back and read again: the same sheet.
    writeBack(folder.path(), job);
    HandOffReader reread;
    FUZZ_CHECK(reread.read(folder.path()));
    FUZZ_CHECK(reread.job() == asWritten(job));
}

// The header the editor writes from any material texts: the building and page
// line never longer than its 165 bytes, cut on whole characters, and read by
// the print program as written.
void checkHeaderWriter(const QByteArray &input)
{
    const QString text = utf16Of(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()));
    const qsizetype half = text.size() / 2;
    PrintHandOff::HeaderValues values;
    values.buildingText = text.left(half);
    values.pageText = text.mid(half);
    values.kind = input.isEmpty() ? 1 : 1 + std::uint8_t(input[0]) % 7;
    values.extra1Name = QStringLiteral("支持金物");
    values.extra2Name = QStringLiteral("運搬費");
    const QList<KeyValueFile::Entry> lines = PrintHandOff::headerLines(values, QDate(2026, 12, 12));
    const QByteArray bytes = KeyValueFile::format(lines);

    KeyValueFile parsed;
    parsed.parse(bytes);
    FUZZ_CHECK(!parsed.hasError());
    const std::optional<QString> th = parsed.value(QStringLiteral("[th]"));
    FUZZ_CHECK(th.has_value());
    qsizetype thLines = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.startsWith("[th]="))
            continue;
        ++thLines;
        FUZZ_CHECK(line.endsWith('\r') && line.size() - 1 <= 165);
        bool decoded = false;
        FUZZ_CHECK(Cp932::decode(line.chopped(1), &decoded) == QStringLiteral("[th]=") + *th && decoded);
    }
    FUZZ_CHECK(thLines == 1);

    const FuzzFolder &folder = FuzzFolder::instance();
    folder.write(FileNames[0], KeyValueFile::format(PrintHandOff::confLines(QStringLiteral("Teskora"), folder.path())));
    folder.write(FileNames[1], bytes);
    folder.write(FileNames[2], "a;b;c;;;0;0;0;0;0;;0;0;;0;0;0;0;0;0;\r\n");
    HandOffReader reader;
    FUZZ_CHECK(reader.read(folder.path()));
    FUZZ_CHECK(reader.job().buildingPage == *th);
    FUZZ_CHECK(reader.job().labourCost.endsWith(PrintHandOff::kindLabel(values.kind)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input = bytesOf(data + 1, size - 1);
    if (data[0] == 'H')
        checkHeaderWriter(input);
    else
        checkRead(input);
    return 0;
}
