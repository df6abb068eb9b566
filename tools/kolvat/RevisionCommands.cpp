/*
 * Runs the two price revision commands on argument lists and collects everything they print in the
 * out_ and err_ buffers the caller owns. Each command parses its options with parse and returns
 * status 2 on wrong usage before any file is read. It then reads the price files through rowsOf
 * and PriceFile and hands the comparing or importing to PriceDiff or PriceListImport. diff exits 0
 * or 1 by whether the files are equal. import writes FILE back only when the report is valid, it
 * is not a dry run and there is something to change. Messages go to err_ in the terminal encoding;
 * reports go to out_ in the encoding the flags choose.
 */
#include "tools/kolvat/RevisionCommands.h"

#include "core/Cp932.h"
#include "core/InputFile.h"
#include "core/PriceFile.h"
#include "core/StagedFile.h"
#include "tools/kolvat/BatchFileWriter.h"
#include "tools/kolvat/OutputGuard.h"
#include "tools/kolvat/PriceDiff.h"
#include "tools/kolvat/PriceListImport.h"
#include "tools/kolvat/ToolArguments.h"

#include <QFile>
#include <QFileInfo>

namespace kolvat {

const QString RevisionCommands::UsageDiff =
    QStringLiteral("Usage: kolvat diff OLD NEW [--kind K[,K...]] [--csv] [--utf8 | --cp932] [--rows 15|30]\n"
                   "                  [-o OUT [--force]]\n"
                   "Every value that differs between two price files of the same size, material by\n"
                   "material (by position) and row by row: prices with old, new, difference and percent,\n"
                   "factors and texts with old and new; a summary per material and in total (rows\n"
                   "changed, largest rise and fall). --kind limits the price columns to the kinds given\n"
                   "(1..7: LEVEL1..LEVEL5, cost, list price). --csv writes the report as CSV for a\n"
                   "spreadsheet, in code page 932 unless --utf8; the text report follows the locale.\n"
                   "Exit status: 0 equal, 1 different, 2 trouble.\n");

const QString RevisionCommands::UsageImport =
    QStringLiteral("Usage: kolvat import FILE PRICELIST.csv [--dry-run] [--columns NAME,SIZE,LIST[,COST]]\n"
                   "                    [--rows 15|30] [--utf8 | --cp932]\n"
                   "Sets the list prices (and costs) of FILE from a maker's price list: CSV in code page\n"
                   "932 or UTF-8, \",\" or tab separated, with the columns name, size, list price and\n"
                   "optionally cost (a heading line is recognised by its texts). A row of FILE matches a\n"
                   "line when its material name and its size are the same after width folding\n"
                   "(\"ＪＩＳ\" = \"JIS\", \"ﾌﾚｷ\" = \"フレキ\"). Touched materials are recalculated (rates set\n"
                   "the level prices from the new list price) and FILE is replaced atomically.\n"
                   "--columns names the columns by number (1-based) or heading text; --dry-run writes\n"
                   "nothing and shows the same report. When a matched line is not valid nothing is\n"
                   "written (exit 1).\n");

namespace {

// Price kinds of the --kind option: "3" or "1,7".
std::optional<QSet<int>> kindsOf(const QString &text)
{
    // Each comma-separated part must be a whole number 1..7: "1,7" gives {1, 7} and "3,3" gives
    // {3}, while "1,,7" or "8" give nullopt because an empty or out-of-range part fails
    // wholeNumber.
    QSet<int> kinds;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const auto k = wholeNumber(part.trimmed(), 1, 7);
        if (!k)
            return std::nullopt;
        kinds.insert(*k);
    }
    return kinds;
}

std::optional<QByteArray> readBytes(const QString &path, QString *problem)
{
    // Existence is checked first so that a missing list gets its own message; the whole file is
    // then read into memory in one piece.
    const QFileInfo info(path);
    if (!info.exists()) {
        *problem = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        *problem = QStringLiteral("%1: %2").arg(path, reason);
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

void RevisionCommands::error(const QString &text)
{
    // Every message ends in a newline and is encoded for the terminal whatever --utf8 or --cp932
    // say, since those flags choose only the report's encoding.
    err_ += terminal_.encode(text) + '\n';
}

void RevisionCommands::printTerminal(const QString &text, bool utf8, bool cp932)
{
    // --utf8 takes precedence over --cp932, though both commands refuse the pair before reaching
    // this; without either the locale's encoding is used.
    out_ += utf8 ? text.toUtf8() : cp932 ? Cp932::encode(text) : terminal_.encode(text);
}

int RevisionCommands::diff(const QStringList &args)
{
    // --kind, --rows and -o take the next argument; any other argument starting with "-" (a lone
    // "-" excepted) leaves a.problem non-empty.
    const Arguments a = parse(args,
                              {QStringLiteral("--help"), QStringLiteral("--csv"), QStringLiteral("--utf8"),
                               QStringLiteral("--cp932"), QStringLiteral("--force")},
                              {QStringLiteral("--kind"), QStringLiteral("--rows"), QStringLiteral("-o")});
    if (a.has(QStringLiteral("--help"))) {
        out_ += terminal_.encode(UsageDiff);
        return 0;
    }
    // Wrong usage is reported before any file is touched; exactly two files, OLD then NEW, are
    // required.
    if (!a.problem.isEmpty() || a.files.size() != 2) {
        error(QStringLiteral("kolvat diff: %1")
                  .arg(a.problem.isEmpty() ? QStringLiteral("give OLD and NEW") : a.problem));
        return 2;
    }
    const bool utf8 = a.has(QStringLiteral("--utf8"));
    const bool cp932 = a.has(QStringLiteral("--cp932"));
    if (utf8 && cp932) {
        error(QStringLiteral("kolvat diff: give --utf8 or --cp932, not both"));
        return 2;
    }
    PriceDiff::Options options;
    // Without --kind, options.kinds stays as PriceDiff::Options sets it; an invalid list is
    // refused rather than ignored.
    if (a.values.contains(QStringLiteral("--kind"))) {
        const auto kinds = kindsOf(a.values.value(QStringLiteral("--kind")));
        if (!kinds) {
            error(QStringLiteral("kolvat diff: --kind takes price kinds 1..7, separated by \",\""));
            return 2;
        }
        options.kinds = *kinds;
    }
    const QString output = a.values.value(QStringLiteral("-o"));
    // The output path is checked against the input paths and --force before anything is read, so a
    // refused -o ends the run with nothing compared.
    if (!output.isEmpty()) {
        const QString refusal = OutputGuard::refusal(output, a.files, a.has(QStringLiteral("--force")));
        if (!refusal.isEmpty()) {
            error(QStringLiteral("kolvat diff: %1").arg(refusal));
            return 2;
        }
    }

    // Each file gets its own rows per material: from --rows when given (the same for both), else
    // from its own length.
    std::vector<PriceFile> files;
    for (const QString &path : a.files) {
        QString problem;
        const auto rows = rowsOf(path, a, &problem);
        if (!rows) {
            error(QStringLiteral("kolvat diff: %1").arg(problem));
            return 2;
        }
        files.emplace_back(*rows);
        if (!files.back().read(path)) {
            error(QStringLiteral("kolvat diff: %1").arg(files.back().errorString()));
            return 2;
        }
    }
    // Materials and rows are compared by position, which needs both files to have the same number
    // of rows per material.
    if (files[0].rowsPerMaterial() != files[1].rowsPerMaterial()) {
        error(QStringLiteral("kolvat diff: %1 has %2 rows per material and %3 has %4: price files of different "
                             "sizes cannot be compared")
                  .arg(a.files[0])
                  .arg(files[0].rowsPerMaterial())
                  .arg(a.files[1])
                  .arg(files[1].rowsPerMaterial()));
        return 2;
    }

    // --csv defaults to code page 932 and never uses the terminal encoding, so --cp932 changes
    // only the text report.
    const DiffReport report = PriceDiff::compare(files[0], files[1], options);
    QByteArray bytes;
    if (a.has(QStringLiteral("--csv"))) {
        // A file for a spreadsheet on Windows: code page 932 unless asked.
        const QString text = PriceDiff::csv(report);
        bytes = utf8 ? text.toUtf8() : Cp932::encode(text);
    } else {
        const QString text = PriceDiff::text(report);
        bytes = utf8 ? text.toUtf8() : cp932 ? Cp932::encode(text) : terminal_.encode(text);
    }
    // Without -o the bytes join out_; with -o they go to the file through StagedFile and nothing
    // reaches out_.
    if (output.isEmpty()) {
        out_ += bytes;
    } else {
        StagedFile out(output);
        if (!out.write(bytes)) {
            error(QStringLiteral("kolvat diff: cannot write %1: %2").arg(output, out.reason()));
            return 2;
        }
    }
    // Status 1 only means the files differ; the report has still been written in full.
    return report.equal() ? 0 : 1;
}

int RevisionCommands::import(const QStringList &args)
{
    // There is no -o or --force here, because FILE itself is what gets written.
    const Arguments a = parse(
        args,
        {QStringLiteral("--help"), QStringLiteral("--dry-run"), QStringLiteral("--utf8"), QStringLiteral("--cp932")},
        {QStringLiteral("--columns"), QStringLiteral("--rows")});
    if (a.has(QStringLiteral("--help"))) {
        out_ += terminal_.encode(UsageImport);
        return 0;
    }
    if (!a.problem.isEmpty() || a.files.size() != 2) {
        error(QStringLiteral("kolvat import: %1")
                  .arg(a.problem.isEmpty() ? QStringLiteral("give FILE and PRICELIST.csv") : a.problem));
        return 2;
    }
    const bool utf8 = a.has(QStringLiteral("--utf8"));
    const bool cp932 = a.has(QStringLiteral("--cp932"));
    if (utf8 && cp932) {
        error(QStringLiteral("kolvat import: give --utf8 or --cp932, not both"));
        return 2;
    }
    // A price file given as the list means the arguments were swapped; it is refused before FILE
    // is read.
    const QString path = a.files[0];
    const QString listPath = a.files[1];
    if (OutputGuard::isPriceFile(listPath)) {
        error(QStringLiteral("kolvat import: %1 is a price file, not a price list; give FILE first, then "
                             "PRICELIST.csv")
                  .arg(listPath));
        return 2;
    }
    QString problem;
    const auto rows = rowsOf(path, a, &problem);
    if (!rows) {
        error(QStringLiteral("kolvat import: %1").arg(problem));
        return 2;
    }
    PriceFile file(*rows);
    // With --rows the length has not been checked by rowsOf, so a file that does not fit the given
    // size is refused here before it is read; a missing FILE reaches this as length 0.
    if (QFileInfo(path).size() != file.fileSize()) {
        error(QStringLiteral("kolvat import: %1: length %2 bytes does not fit %3 rows per material; the file was "
                             "not changed")
                  .arg(path)
                  .arg(QFileInfo(path).size())
                  .arg(*rows));
        return 2;
    }
    if (!file.read(path)) {
        error(QStringLiteral("kolvat import: %1").arg(file.errorString()));
        return 2;
    }
    // The list is read only after FILE has passed all its checks.
    const auto listBytes = readBytes(listPath, &problem);
    if (!listBytes) {
        error(QStringLiteral("kolvat import: %1").arg(problem));
        return 2;
    }

    // apply works on the PriceFile read above; what reaches disk is file.savedBytes(), and only on
    // the last branch below.
    const PriceListImport::Report report =
        PriceListImport(a.values.value(QStringLiteral("--columns"))).apply(file, *listBytes);
    QString text = PriceListImport::text(report);
    // The branches are tried in this order, so a list with problems exits 1 even with --dry-run,
    // and a dry run is reported as such even when nothing would change.
    int status = 0;
    if (!report.ok()) {
        text += QStringLiteral("%1 was not changed\n").arg(path);
        status = 1;
    } else if (a.has(QStringLiteral("--dry-run"))) {
        text += QStringLiteral("dry run: %1 was not changed\n").arg(path);
    } else if (report.changes.equal()) {
        text += QStringLiteral("nothing to change: %1 was not written\n").arg(path);
    } else {
        // Temporaries left by an interrupted run are removed before staging, and each removal is
        // reported.
        for (const QString &stale : StagedFile::removeStaleTemporaries(path))
            text += QStringLiteral("%1: removed %2, left by an interrupted run\n").arg(path, stale);
        BatchFileWriter writer;
        QString writeError;
        if (!writer.stage(path, file.savedBytes(), &writeError)) {
            error(QStringLiteral("kolvat import: %1").arg(writeError));
            status = 1;
        } else {
            // Every commit result is checked: one failing result sets status 1, and the messages
            // of all of them go to err_.
            for (const BatchFileWriter::Result &result : writer.commit()) {
                if (!result.error.isEmpty()) {
                    error(QStringLiteral("kolvat import: %1").arg(result.error));
                    status = 1;
                }
            }
        }
        // The closing line follows status, so a failed stage or commit ends the report with "was
        // not changed".
        text +=
            status == 0 ? QStringLiteral("%1 written\n").arg(path) : QStringLiteral("%1 was not changed\n").arg(path);
    }
    // The report reaches out_ on every path that gets here, status 1 included.
    printTerminal(text, utf8, cp932);
    return status;
}

} // namespace kolvat
