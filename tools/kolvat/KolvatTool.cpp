/*
 * Carries out the kolvat command line on price files. run() picks a command from the first
 * argument; each command parses its own options, settles the rows per material with rowsOf(),
 * reads the file and writes its text into the out_ and err_ byte buffers instead of the streams.
 * Return values are exit statuses: most commands give 2 for argument problems and 1 when a file
 * fails. diff and import go to RevisionCommands, which shares the terminal and both buffers.
 * print() uses encoding_, which only show sets here, while printMessage() and error() use the
 * terminal's encoding.
 */
#include "tools/kolvat/KolvatTool.h"

#include "core/Cp932.h"
#include "core/ExportText.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "core/StagedFile.h"
#include "tools/kolvat/BatchFileWriter.h"
#include "tools/kolvat/OutputGuard.h"
#include "tools/kolvat/PriceFileCheck.h"
#include "tools/kolvat/PriceKindName.h"
#include "tools/kolvat/RevisionCommands.h"
#include "tools/kolvat/ToolArguments.h"

#include <QFileInfo>
#include <optional>
#include <vector>

namespace kolvat {

namespace {

// Printed for kolvat --help, and added to the error output after a missing or unknown command.
const QString Usage =
    QStringLiteral("Usage: kolvat COMMAND [OPTIONS] FILE...\n"
                   "\n"
                   "Commands:\n"
                   "  new     [--rows 15|30] FILE          create a blank price file\n"
                   "  show    FILE [--material M] [--kind K] [--utf8 | --cp932]\n"
                   "                                       list the 20 materials, or show one material\n"
                   "  recalc  FILE...                      recalculate every material and save in place\n"
                   "  export  FILE --material M --kind L [--heading] [--results] [--print] [--utf8]\n"
                   "          [-o OUT [--force]]\n"
                   "                                       the export lines of one material and price kind\n"
                   "  check   FILE...                      check length, record keys and settings values\n"
                   "  diff    OLD NEW [--kind K] [--csv]   every value that differs between two price files\n"
                   "  import  FILE PRICELIST.csv [--dry-run] [--columns NAME,SIZE,LIST[,COST]]\n"
                   "                                       set list prices from a maker's price list\n"
                   "\n"
                   "The rows per material (15, or 30 for spiral duct) follow from the file length\n"
                   "(153,600 or 307,200 bytes) unless --rows is given. Text for the terminal follows\n"
                   "the locale's character set; files for Windows programs (export) are written in\n"
                   "code page 932 unless --utf8 is given. 'kolvat COMMAND --help' describes a command.\n");

// Each command prints its own usage text for --help and does nothing else.
const QString UsageNew =
    QStringLiteral("Usage: kolvat new [--rows 15|30] FILE\n"
                   "Creates FILE as a blank price file (every number 0, every text empty, record keys\n"
                   "1, 2, 3 ...): 15 rows per material by default. An existing file is not replaced.\n");
const QString UsageShow =
    QStringLiteral("Usage: kolvat show FILE [--material M] [--kind K] [--rows 15|30] [--utf8 | --cp932]\n"
                   "Without --material: the names of the 20 materials (0..19).\n"
                   "With --material M: the material's texts, its settings and, for every size row, the\n"
                   "inputs and the recalculated composite and adopted prices of price kind K (1..7:\n"
                   "LEVEL1..LEVEL5, cost, list price; all kinds when not given). The file is not changed.\n"
                   "The text follows the locale's character set; --utf8 writes UTF-8 and --cp932 code\n"
                   "page 932 whatever the locale.\n");
const QString UsageRecalc =
    QStringLiteral("Usage: kolvat recalc [--rows 15|30] FILE...\n"
                   "Recalculates every material of each file and saves the file in place (written to a\n"
                   "temporary file and renamed). A file that fails is reported and the others go on.\n"
                   "With --rows, a file whose length is not that of the given rows is left alone.\n");
const QString UsageExport =
    QStringLiteral("Usage: kolvat export FILE --material M --kind L [--heading] [--results] [--print]\n"
                   "                    [--rows 15|30] [--utf8] [-o OUT [--force]]\n"
                   "The lines the price editor exports for material M (0..19) and price kind L (1..5:\n"
                   "LEVEL1..LEVEL5, 6: cost). --heading adds the heading line, --results writes the\n"
                   "computed amounts instead of the inputs, --print writes the print program's form.\n"
                   "A field holding \",\" or '\"' (money such as 1,200) is quoted: \"1,200\". In the print\n"
                   "form a \";\" inside a text is written as the full-width \"；\".\n"
                   "Written to OUT, or to standard output, in code page 932 unless --utf8. OUT is never\n"
                   "the input file, and an existing price file is only replaced with --force.\n");
const QString UsageCheck =
    QStringLiteral("Usage: kolvat check [--rows 15|30] FILE...\n"
                   "Checks each file's length, record keys and the settings of every material; prints\n"
                   "one line per finding. Exit status 1 when anything was found.\n");

// The material's rows recalculated; *overflowRow (when given) is the first
// size row whose results leave the fixed-point range, or 0.
std::vector<WorkingRow> workingRowsOf(const PriceFile &file, int m, int *overflowRow = nullptr)
{
    // The records are copied into working rows, so recalculating here never changes the file.
    const auto records = file.material(m);
    std::vector<WorkingRow> rows(records.begin(), records.end());
    const int row = PriceCalc::RecalcMaterial(rows);
    if (overflowRow)
        *overflowRow = row;
    return rows;
}

QString overflowText(const QString &path, int m, int row)
{
    // The limit in the message is the 64-bit integer range with four decimal places.
    return QStringLiteral("%1: material %2 row %3: a result exceeds the fixed-point range (±922337203685477.5807)")
        .arg(path)
        .arg(m)
        .arg(row);
}

} // namespace

int KolvatTool::run(const QStringList &arguments)
{
    // No command at all: the usage goes to the error output and the status is 2.
    if (arguments.isEmpty()) {
        error(QStringLiteral("kolvat: no command given"));
        err_ += Usage.toUtf8();
        return 2;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") || command == QStringLiteral("help")) {
        printMessage(Usage);
        return 0;
    }
    if (command == QStringLiteral("new"))
        return commandNew(rest);
    if (command == QStringLiteral("show"))
        return commandShow(rest);
    if (command == QStringLiteral("recalc"))
        return commandRecalc(rest);
    if (command == QStringLiteral("export"))
        return commandExport(rest);
    if (command == QStringLiteral("check"))
        return commandCheck(rest);
    // A fresh RevisionCommands is made per call and writes into this tool's buffers.
    if (command == QStringLiteral("diff"))
        return RevisionCommands(terminal_, out_, err_).diff(rest);
    if (command == QStringLiteral("import"))
        return RevisionCommands(terminal_, out_, err_).import(rest);
    error(QStringLiteral("kolvat: unknown command %1").arg(command));
    err_ += Usage.toUtf8();
    return 2;
}

int KolvatTool::commandNew(const QStringList &args)
{
    // The first list names options without a value, read with has(); the second names options that
    // take one, read from values.
    const Arguments a = parse(args, {QStringLiteral("--help")}, {QStringLiteral("--rows")});
    if (a.has(QStringLiteral("--help"))) {
        printMessage(UsageNew);
        return 0;
    }
    // A parse problem is reported before a wrong file count; both give status 2.
    if (!a.problem.isEmpty() || a.files.size() != 1) {
        error(QStringLiteral("kolvat new: %1").arg(a.problem.isEmpty() ? QStringLiteral("give one FILE") : a.problem));
        return 2;
    }
    const QString path = a.files.first();
    int rows = 15;
    // rowsOf() is asked only when --rows is given: the file does not exist yet, so no length can
    // decide the rows.
    if (a.values.contains(QStringLiteral("--rows"))) {
        QString problem;
        const auto r = rowsOf(path, a, &problem);
        if (!r) {
            error(QStringLiteral("kolvat new: %1").arg(problem));
            return 2;
        }
        rows = *r;
    }
    // An existing file is refused with 1 and left as it is; this check comes after the arguments
    // were found valid.
    if (QFileInfo::exists(path)) {
        error(QStringLiteral("kolvat new: %1 already exists; it was not changed").arg(path));
        return 1;
    }
    PriceFile file(rows);
    file.fillBlank();
    if (!file.save(path)) {
        error(QStringLiteral("kolvat new: %1").arg(file.errorString()));
        return 1;
    }
    printMessage(
        QStringLiteral("%1: created, %2 rows per material, %3 bytes\n").arg(path).arg(rows).arg(file.fileSize()));
    return 0;
}

int KolvatTool::commandShow(const QStringList &args)
{
    const Arguments a = parse(args, {QStringLiteral("--help"), QStringLiteral("--utf8"), QStringLiteral("--cp932")},
                              {QStringLiteral("--material"), QStringLiteral("--kind"), QStringLiteral("--rows")});
    if (a.has(QStringLiteral("--help"))) {
        printMessage(UsageShow);
        return 0;
    }
    if (!a.problem.isEmpty() || a.files.size() != 1) {
        error(QStringLiteral("kolvat show: %1").arg(a.problem.isEmpty() ? QStringLiteral("give one FILE") : a.problem));
        return 2;
    }
    if (a.has(QStringLiteral("--utf8")) && a.has(QStringLiteral("--cp932"))) {
        error(QStringLiteral("kolvat show: give --utf8 or --cp932, not both"));
        return 2;
    }
    // Neither flag leaves the output in the terminal's character set.
    encoding_ = a.has(QStringLiteral("--utf8")) ? OutputEncoding::Utf8
        : a.has(QStringLiteral("--cp932"))      ? OutputEncoding::Cp932
                                                : OutputEncoding::Terminal;
    std::optional<int> material;
    if (a.values.contains(QStringLiteral("--material"))) {
        // The accepted range is 0..MaterialsPerFile - 1, which the message gives as 0..19.
        material = wholeNumber(a.values.value(QStringLiteral("--material")), 0, PriceFile::MaterialsPerFile - 1);
        if (!material) {
            error(QStringLiteral("kolvat show: --material must be 0..19"));
            return 2;
        }
    }
    // Without --kind every price kind from 1 to PriceKind::Count is shown; with it, only that one.
    int firstKind = 1, lastKind = PriceKind::Count;
    if (a.values.contains(QStringLiteral("--kind"))) {
        const auto kind = wholeNumber(a.values.value(QStringLiteral("--kind")), 1, PriceKind::Count);
        if (!kind) {
            error(QStringLiteral("kolvat show: --kind must be 1..7"));
            return 2;
        }
        firstKind = lastKind = *kind;
    }

    const QString path = a.files.first();
    QString problem;
    const auto rows = rowsOf(path, a, &problem);
    if (!rows) {
        error(QStringLiteral("kolvat show: %1").arg(problem));
        return 2;
    }
    PriceFile file(*rows);
    if (!file.read(path)) {
        error(QStringLiteral("kolvat show: %1").arg(file.errorString()));
        return 1;
    }

    // Without --material only the names are listed: the first record's text of each material,
    // trimmed, with "----" for a blank one, and the number right-aligned in two places.
    if (!material) {
        print(QStringLiteral("%1: %2 rows per material\n").arg(path).arg(*rows));
        for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
            const QString name = file.material(m).front().text().trimmed();
            print(QStringLiteral("%1  %2\n").arg(m, 2).arg(name.isEmpty() ? QStringLiteral("----") : name));
        }
        return 0;
    }

    int overflowRow = 0;
    const auto wrows = workingRowsOf(file, *material, &overflowRow);
    // Shown all the same, so that the damaged row can be found; the values at
    // the limit are not prices.
    if (overflowRow)
        error(QStringLiteral("kolvat show: %1").arg(overflowText(a.files.first(), *material, overflowRow)));
    // The last working row is the material's settings row; t(r) gives the text of row r counted
    // from 1.
    const PriceRecord &s = wrows.back().record;
    const auto t = [&](int r) { return wrows[r - 1].record.text(); };
    print(QStringLiteral("Material %1: %2\n").arg(*material).arg(t(1)));
    print(QStringLiteral("  名称2: %1\n  名称3: %2\n  材料単価建物: %3\n  ページ: %4\n  付帯単価名1: %5\n"
                         "  付帯単価名2: %6\n  メーカー: %7\n  単位: %8\n  コード: %9\n")
              .arg(t(2), t(3), t(4), t(5), t(6), t(7), t(8), s.unit(), s.code()));
    QStringList rates;
    for (int k = 1; k <= 6; ++k)
        rates << s.rate(k).toText();
    QStringList bases;
    for (int k = 1; k <= 7; ++k)
        bases << s.baseLabourCost(k).toText();
    // The first arg() fills %1..%9 and the second fills %10..%13.
    print(QStringLiteral("Settings:\n  use rates %1; rates LEVEL1..5, cost (%): %2\n"
                         "  level digit mode %3, fraction offset %4, digit offset %5\n"
                         "  extra 1 mode %6, extra 2 mode %7, labour mode %8\n"
                         "  adopted digit mode %9, adopted offset %10, element offset %11, element decimals %12\n"
                         "  base labour costs LEVEL1..5, cost, list: %13\n")
              .arg(s.useRatesValue().toText(), rates.join(QLatin1Char(' ')), s.levelDigitMode().toText(),
                   s.fractionOffset().toText(), s.digitOffset().toText(), s.extra1Mode().toText(),
                   s.extra2Mode().toText(), s.labourMode().toText(), s.adoptedDigitMode().toText())
              .arg(s.adoptedOffset().toText(), s.elementOffset().toText(), s.elementDecimals().toText(),
                   bases.join(QLatin1Char(' '))));

    // r runs from 1 to size - 1, so the settings row at the end is never printed as a size row.
    for (int r = 1; r < int(wrows.size()); ++r) {
        const PriceRecord &rec = wrows[r - 1].record;
        print(QStringLiteral("Row %1 %2 [%3]: qty %4, labour productivity %5, other %6\n")
                  .arg(r)
                  .arg(rec.spec(), rec.unit(), rec.materialQty().toText(), rec.labourProd().toText(),
                       rec.otherRate().toText()));
        // The cost kind has no adopted price, so its line ends after the composite.
        for (int k = firstKind; k <= lastKind; ++k) {
            const KindAmounts &am = wrows[r - 1].amounts(k);
            print(QStringLiteral("  %1: price %2, extra 1 %3, extra 2 %4, labour price %5 | "
                                 "material %6, extra 1 %7, extra 2 %8, labour %9, other %10, composite %11%12\n")
                      .arg(priceKindName(k), rec.price(k).toText(), rec.extra1(k).toText(), rec.extra2(k).toText(),
                           rec.labourPrice(k).toText(), am.material.toText(), am.extra1.toText(), am.extra2.toText(),
                           am.labour.toText())
                      .arg(am.other.toText(), rec.composite(k).toText(),
                           k == PriceKind::Cost ? QString()
                                                : QStringLiteral(", adopted %1").arg(rec.adopted(k).toText())));
        }
    }
    // An overflow still prints every row but makes the status 1.
    return overflowRow ? 1 : 0;
}

int KolvatTool::commandRecalc(const QStringList &args)
{
    const Arguments a = parse(args, {QStringLiteral("--help")}, {QStringLiteral("--rows")});
    if (a.has(QStringLiteral("--help"))) {
        printMessage(UsageRecalc);
        return 0;
    }
    if (!a.problem.isEmpty() || a.files.isEmpty()) {
        error(QStringLiteral("kolvat recalc: %1")
                  .arg(a.problem.isEmpty() ? QStringLiteral("give at least one FILE") : a.problem));
        return 2;
    }
    // status keeps the worst outcome: 2 set for a row problem stays, since later failures only
    // raise it to 1 through std::max.
    int status = 0;
    // Every file that passes is staged here and all of them are replaced together by commit()
    // after the loop.
    BatchFileWriter writer;
    for (const QString &path : a.files) {
        QString problem;
        const auto rows = rowsOf(path, a, &problem);
        if (!rows) {
            error(QStringLiteral("kolvat recalc: %1").arg(problem));
            status = 2;
            continue;
        }
        PriceFile file(*rows);
        // The file is rewritten whole: with --rows naming the other edition
        // it would be cut to the table's length (or read with the wrong
        // settings rows), so only a file of exactly that length is taken.
        const qint64 length = QFileInfo(path).size();
        // Only a regular file is measured here; a missing path is left for read() to report. A
        // 153,600-byte file run with --rows 30 (307,200 bytes) is refused.
        if (QFileInfo(path).isFile() && length != file.fileSize()) {
            error(QStringLiteral("kolvat recalc: %1: length %2 bytes does not fit %3 rows per material (%4 bytes); "
                                 "the file was not changed")
                      .arg(path)
                      .arg(length)
                      .arg(*rows)
                      .arg(file.fileSize()));
            status = 2;
            continue;
        }
        if (!file.read(path)) {
            error(QStringLiteral("kolvat recalc: %1").arg(file.errorString()));
            status = std::max(status, 1);
            continue;
        }
        // Temporaries of an interrupted run are cleared only after the file was read, and before
        // this run stages its own.
        for (const QString &stale : StagedFile::removeStaleTemporaries(path))
            printMessage(QStringLiteral("%1: removed %2, left by an interrupted run\n").arg(path, stale));
        bool fits = true;
        for (int m = 0; m < PriceFile::MaterialsPerFile; ++m) {
            std::vector<WorkingRow> wrows(file.material(m).begin(), file.material(m).end());
            // A saturated result is a wrong price: such a material fails and
            // its file stays as it is.
            if (const int row = PriceCalc::RecalcMaterial(wrows)) {
                error(QStringLiteral("kolvat recalc: %1").arg(overflowText(path, m, row)));
                fits = false;
                continue;
            }
            auto records = file.material(m);
            // The settings row is never recalculated: only size rows go back.
            for (int r = 0; r + 1 < int(wrows.size()); ++r)
                records[r] = wrows[r].record;
        }
        if (!fits) {
            error(QStringLiteral("kolvat recalc: %1: the file was not changed").arg(path));
            status = std::max(status, 1);
            continue;
        }
        // A file that cannot be staged is reported and left out of commit(); the other files go
        // on.
        if (!writer.stage(path, file.savedBytes(), &problem)) {
            error(QStringLiteral("kolvat recalc: %1").arg(problem));
            status = std::max(status, 1);
        }
    }
    // One result per staged file: "recalculated" on success, otherwise the error with status at
    // least 1.
    for (const BatchFileWriter::Result &result : writer.commit()) {
        if (result.error.isEmpty()) {
            printMessage(QStringLiteral("%1: recalculated\n").arg(result.path));
        } else {
            error(QStringLiteral("kolvat recalc: %1").arg(result.error));
            status = std::max(status, 1);
        }
    }
    return status;
}

int KolvatTool::commandExport(const QStringList &args)
{
    const Arguments a =
        parse(args,
              {QStringLiteral("--help"), QStringLiteral("--utf8"), QStringLiteral("--heading"),
               QStringLiteral("--results"), QStringLiteral("--print"), QStringLiteral("--force")},
              {QStringLiteral("--material"), QStringLiteral("--kind"), QStringLiteral("--rows"), QStringLiteral("-o")});
    if (a.has(QStringLiteral("--help"))) {
        printMessage(UsageExport);
        return 0;
    }
    if (!a.problem.isEmpty() || a.files.size() != 1) {
        error(
            QStringLiteral("kolvat export: %1").arg(a.problem.isEmpty() ? QStringLiteral("give one FILE") : a.problem));
        return 2;
    }
    // A missing --material or --kind fails here as well as a value out of range; kind stops at
    // PriceKind::Cost, the 1..6 of the message.
    const auto material = wholeNumber(a.values.value(QStringLiteral("--material")), 0, PriceFile::MaterialsPerFile - 1);
    const auto kind = wholeNumber(a.values.value(QStringLiteral("--kind")), 1, PriceKind::Cost);
    if (!material || !kind) {
        error(QStringLiteral("kolvat export: --material 0..19 and --kind 1..6 are required"));
        return 2;
    }
    const QString path = a.files.first();
    // The output path is checked before the input is read, so a refused -o reads nothing.
    if (a.values.contains(QStringLiteral("-o"))) {
        const QString refusal =
            OutputGuard::refusal(a.values.value(QStringLiteral("-o")), a.files, a.has(QStringLiteral("--force")));
        if (!refusal.isEmpty()) {
            error(QStringLiteral("kolvat export: %1").arg(refusal));
            return 2;
        }
    }
    QString problem;
    const auto rows = rowsOf(path, a, &problem);
    if (!rows) {
        error(QStringLiteral("kolvat export: %1").arg(problem));
        return 2;
    }
    PriceFile file(*rows);
    if (!file.read(path)) {
        error(QStringLiteral("kolvat export: %1").arg(file.errorString()));
        return 1;
    }

    ExportText::Options options;
    options.kind = *kind;
    options.target = a.has(QStringLiteral("--print")) ? ExportText::Target::Print : ExportText::Target::CsvFile;
    options.heading = a.has(QStringLiteral("--heading"));
    options.results = a.has(QStringLiteral("--results"));
    int overflowRow = 0;
    const auto wrows = workingRowsOf(file, *material, &overflowRow);
    // An overflowing material writes nothing at all, to the buffer or to OUT, and returns 1.
    if (overflowRow) {
        error(QStringLiteral("kolvat export: %1; nothing was written").arg(overflowText(path, *material, overflowRow)));
        return 1;
    }
    const QString text = ExportText::build(wrows, options);
    bool encoded = true;
    // The file write of the editor ends the text with one CR LF.
    const QByteArray bytes = a.has(QStringLiteral("--utf8")) ? QString(text + QStringLiteral("\r\n")).toUtf8()
                                                             : ExportText::fileBytes(text, &encoded);
    // Characters without a code page 932 form are only reported; the text is still written and the
    // status stays 0.
    if (!encoded)
        error(QStringLiteral("kolvat export: some characters have no code page 932 form and were written as \"?\""));

    // Without -o the bytes go to the standard output buffer unchanged.
    if (!a.values.contains(QStringLiteral("-o"))) {
        out_ += bytes;
        return 0;
    }
    const QString outPath = a.values.value(QStringLiteral("-o"));
    // Written through StagedFile, so an existing OUT is replaced whole or left as it was.
    StagedFile out(outPath);
    if (!out.write(bytes)) {
        error(QStringLiteral("kolvat export: cannot write %1: %2").arg(outPath, out.reason()));
        return 1;
    }
    return 0;
}

int KolvatTool::commandCheck(const QStringList &args)
{
    const Arguments a = parse(args, {QStringLiteral("--help")}, {QStringLiteral("--rows")});
    if (a.has(QStringLiteral("--help"))) {
        printMessage(UsageCheck);
        return 0;
    }
    if (!a.problem.isEmpty() || a.files.isEmpty()) {
        error(QStringLiteral("kolvat check: %1")
                  .arg(a.problem.isEmpty() ? QStringLiteral("give at least one FILE") : a.problem));
        return 2;
    }
    int status = 0;
    for (const QString &path : a.files) {
        QString problem;
        // Here a file that cannot be sized or read counts as a finding: its message goes to the
        // output and the status is 1, not 2.
        const auto rows = rowsOf(path, a, &problem);
        if (!rows) {
            printMessage(problem + QLatin1Char('\n'));
            status = 1;
            continue;
        }
        PriceFile file(*rows);
        if (!file.read(path)) {
            printMessage(file.errorString() + QLatin1Char('\n'));
            status = 1;
            continue;
        }
        const QStringList findings = PriceFileCheck::check(file);
        for (const QString &f : findings)
            printMessage(QStringLiteral("%1: %2\n").arg(path, f));
        // A clean file prints one "ok" line; any finding makes the status 1.
        if (findings.isEmpty())
            printMessage(QStringLiteral("%1: ok\n").arg(path));
        else
            status = 1;
    }
    return status;
}

void KolvatTool::print(const QString &text)
{
    // show's choice decides the encoding: the terminal's, UTF-8, or code page 932.
    switch (encoding_) {
    case OutputEncoding::Terminal: out_ += terminal_.encode(text); break;
    case OutputEncoding::Utf8: out_ += text.toUtf8(); break;
    case OutputEncoding::Cp932: out_ += Cp932::encode(text); break;
    }
}

void KolvatTool::printMessage(const QString &text)
{
    // Always the terminal's encoding, whatever --utf8 or --cp932 chose for print().
    out_ += terminal_.encode(text);
}

void KolvatTool::error(const QString &text)
{
    // Each error becomes one line of the error output, with its line break added here.
    err_ += terminal_.encode(text) + '\n';
}

} // namespace kolvat
