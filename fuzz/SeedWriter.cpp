// Seeds of the fuzz targets whose files the sample folders do not hold,
// written by the programs' own writers: the built-in word lists, the display
// settings of the design, and the print hand-off files of sample materials as
// the price editor writes them. Each seed starts with the target's selector
// byte.
//   fuzz_seed_writer SAMPLES_DIR CORPUS_DIR
#include "core/BasicDataWordLists.h"
#include "core/ExportText.h"
#include "core/KeyValueFile.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "core/PrintHandOff.h"
#include "editor/display/DisplaySettingsFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

using namespace kolvat;

namespace {

bool writeSeed(const QString &folder, const QString &name, char selector, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    const QByteArray seed = selector + bytes;
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(seed) == seed.size())
        return true;
    std::fprintf(stderr, "fuzz_seed_writer: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

// The three hand-off files of material m, as the editor writes them for
// price kind `kind`, in the print target's layout: the files one after the
// other, each ended by "\xFF\xFF\n".
QByteArray handOff(const QString &priceFile, int rowsPerMaterial, int m, int kind)
{
    PriceFile file(rowsPerMaterial);
    if (!file.read(priceFile))
        return {};
    const auto records = file.material(m);
    std::vector<WorkingRow> rows(records.begin(), records.end());
    PriceCalc::RecalcMaterial(rows);
    ExportText::Options options;
    options.target = ExportText::Target::Print;
    options.kind = kind;
    const ExportText::Texts texts = ExportText::textsOf(rows);
    const auto values = PrintHandOff::headerValues(rows, kind, texts.labourHeaders);
    const QByteArray separator("\xFF\xFF\n", 3);
    return KeyValueFile::format(
               PrintHandOff::confLines(QStringLiteral("Teskora（配管付属品・器具編）"), QStringLiteral("/opt/kolvat")))
        + separator + KeyValueFile::format(PrintHandOff::headerLines(values, QDate(2026, 12, 12))) + separator
        + ExportText::fileBytes(ExportText::build(rows, options, texts)) + separator;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer SAMPLES_DIR CORPUS_DIR\n");
        return 2;
    }
    const QString samples = QString::fromLocal8Bit(argv[1]);
    const QString corpus = QString::fromLocal8Bit(argv[2]);
    bool ok = true;

    // The word lists: selector family + 4 * list.
    for (int f = 0; f < 3; ++f) {
        for (int l = 0; l < BasicDataWordLists::Count; ++l) {
            const auto list = BasicDataWordLists::List(l);
            const QStringList entries = BasicDataWordLists::builtInEntries(list);
            if (!entries.isEmpty())
                ok = writeSeed(corpus + QStringLiteral("/word_list"), QStringLiteral("builtin-%1-%2").arg(f).arg(l),
                               char(f + 4 * l), WordList::format(entries))
                    && ok;
        }
    }

    // The display settings file of the design, for every family and screen.
    for (int f = 0; f < 3; ++f)
        ok = writeSeed(corpus + QStringLiteral("/display_settings"), QStringLiteral("design-%1").arg(f),
                       char(f + 4 * 4), DisplaySettingsFile::format(DisplaySettings::design()))
            && ok;

    // Print hand-offs of sample materials of both sizes.
    struct Source {
        const char *path;
        int rows;
        int material;
        int kind;
    };
    const Source sources[] = {{"piping/fdata1/ftanka1.FDB", 15, 0, 1},
                              {"piping/fdata1/ftanka2.FDB", 15, 1, 6},
                              {"spiral/dx_data/spilal1.dxa", 30, 0, 3}};
    for (const Source &s : sources) {
        const QByteArray bytes =
            handOff(samples + QLatin1Char('/') + QString::fromLatin1(s.path), s.rows, s.material, s.kind);
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "fuzz_seed_writer: cannot read %s\n", s.path);
            ok = false;
            continue;
        }
        ok = writeSeed(corpus + QStringLiteral("/quillet_handoff"),
                       QStringLiteral("%1-m%2").arg(QFileInfo(QString::fromLatin1(s.path)).baseName()).arg(s.material),
                       '\0', bytes)
            && ok;
    }
    return ok ? 0 : 1;
}
