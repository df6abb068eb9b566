// The data folder configuration ("kolvat_f.conf", "kolvat_dk.conf",
// "kolvat_ds.conf"), read by the price manager and, for its own group, by the
// fitting dialog.
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "fitdialog/FileSlots.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

QList<std::pair<QString, QString>> withBlanks(QList<std::pair<QString, QString>> lines)
{
    for (auto &[key, value] : lines)
        value = withBlanksForLineBreaks(value);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const EditionFamily family = static_cast<EditionFamily>(data[0] % 3);
    const FuzzFolder &folder = FuzzFolder::instance();
    const QString name = Edition::configFileName(family);
    folder.write(name, bytesOf(data + 1, size - 1));

    DataConfig config(family, folder.path());
    config.load();
    const QList<std::pair<QString, QString>> lines = config.lines();
    FUZZ_CHECK(lines.size() == DataConfig::LineCount);

    // Saved and loaded again: the same values, and the same bytes when saved
    // once more.
    FUZZ_CHECK(config.save());
    const QByteArray saved = folder.read(name);
    FUZZ_CHECK(saved.count("\r\n") == DataConfig::LineCount);
    DataConfig reloaded(family, folder.path());
    FUZZ_CHECK(reloaded.load());
    FUZZ_CHECK(reloaded.lines() == withBlanks(lines));
    FUZZ_CHECK(reloaded.save());
    FUZZ_CHECK(folder.read(name) == saved);

    // The fitting dialog reads the piping configuration's slots of a group
    // as the price manager does.
    if (family == EditionFamily::Piping) {
        folder.write(name, bytesOf(data + 1, size - 1));
        for (int group = 1; group <= DataConfig::GroupCount; ++group) {
            FileSlots fileSlots;
            fileSlots.load(folder.path(), group);
            for (int j = 1; j <= DataConfig::SlotsPerGroup; ++j) {
                FUZZ_CHECK(fileSlots.slot(j - 1).caption == config.slotName(group, j));
                FUZZ_CHECK(fileSlots.slot(j - 1).path == config.slotPath(group, j));
            }
        }
    }
    folder.remove(name);
    return 0;
}
