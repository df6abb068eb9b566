// Selecting a material in the price editor: copy of its rows, recalculation
// and refresh of the three tables, on a 29-size spiral-duct material.
#include "controls/JapaneseFonts.h"
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "editor/TftankaRegist.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Set in main before any benchmark runs: from KOLVAT_SAMPLES_DIR, or else the samples folder
// beside the executable's folder.
QString samplesDir;

void BM_SelectSpiralMaterial(benchmark::State &state)
{
    QTemporaryDir dir;
    // The trailing "/." copies the contents of the spiral sample folder, not the folder itself,
    // into the temporary folder. The window then works on a throwaway copy.
    QProcess::execute(QStringLiteral("cp"),
                      {QStringLiteral("-r"), samplesDir + QStringLiteral("/spiral/."), dir.path()});
    // Points the program folder at the copy before the window and configuration are built.
    qputenv("KOLVAT_PROGRAM_DIR", dir.path().toLocal8Bit());
    const kolvat::Edition edition(4);
    kolvat::DataConfig config(edition.family(), dir.path());
    TftankaRegist window(edition, config, QStringLiteral("1;1;0;"));
    config.load();
    window.show();
    // Lets showing and the first layout and paint finish before timing. The same call inside the
    // loop makes the table refresh part of each measured selection.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.SelectMaterial(0);
        QCoreApplication::processEvents();
    }
    window.document().setDirty(false);
}
BENCHMARK(BM_SelectSpiralMaterial)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kolvat::registerJapaneseFontSubstitutes();
    samplesDir = QString::fromLocal8Bit(qgetenv("KOLVAT_SAMPLES_DIR"));
    if (samplesDir.isEmpty())
        samplesDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../samples");
    // Runs after QApplication so that Qt has already taken its own options out of argc and argv.
    // The benchmark library then parses only what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
