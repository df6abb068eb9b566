// The price editor's save, over and over, for `make fault` (scripts/fault.sh),
// not a CTest test; the script kills it with kill -9 at random moments.
//   save_trial PASSES SETTINGS_FILE PRICE_FILE...
// The price files are of the piping editions (15 records a material). In
// every pass each price file is opened, changed and saved as the editor
// does it: the document loads the file, selects the first material, the cost
// price of its first size row is set to 4,321 and the row recalculated, and
// the document saves to the file's own path. After each save the display
// settings the editor writes at close go to SETTINGS_FILE (the design with a
// tree 250 wide). The change is the same in every pass, so a file holds its
// old bytes until its first save and its new bytes from then on, whichever
// pass a kill interrupts. Prints the number of saves; exits 1 on a failure.
#include "core/Fixed.h"
#include "core/PriceDocument.h"
#include "editor/display/DisplaySettingsFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace kolvat;

namespace {

constexpr int RowsPerMaterial = 15;

bool saveChanged(const QString &path)
{
    PriceDocument document(RowsPerMaterial, QFileInfo(path).absolutePath());
    if (!document.loadPriceFile(path)) {
        std::fprintf(stderr, "save_trial: %s\n", qPrintable(document.errorString()));
        return false;
    }
    document.selectMaterial(0);
    document.row(1).record.setCostPrice(Fixed::fromInt(4321));
    document.recalcRow(1);
    document.setDirty(true);
    if (document.savePriceFile(path) != PriceDocument::SaveResult::Saved) {
        std::fprintf(stderr, "save_trial: %s\n", qPrintable(document.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool passesOk = false;
    const int passes = args.size() >= 4 ? args.at(1).toInt(&passesOk) : 0;
    if (!passesOk || passes < 1) {
        std::fprintf(stderr, "usage: save_trial PASSES SETTINGS_FILE PRICE_FILE...\n");
        return 2;
    }
    const QString settingsPath = args.at(2);
    const QStringList files = args.mid(3);
    DisplaySettings settings = DisplaySettings::design();
    settings.treeWidth = 250;

    int saves = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const QString &path : files) {
            if (!saveChanged(path))
                return 1;
            QString error;
            if (!DisplaySettingsFile::write(settingsPath, settings, &error)) {
                std::fprintf(stderr, "save_trial: %s\n", qPrintable(error));
                return 1;
            }
            ++saves;
        }
    }
    std::printf("%d saves\n", saves);
    return 0;
}
