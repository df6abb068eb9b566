// The editor's display settings file ("kolvat_f.disp", "kolvat_kigu.disp",
// "kolvat_spilal.disp"): "[KEY]=value" lines with the bars shown and the
// sizes of the tree, the labour table and the table columns. The first byte
// picks the family and the screen the settings are applied for.
#include "editor/display/DisplaySettingsFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

const QSize Screens[] = {QSize(), QSize(1280, 1024), QSize(1024, 768), QSize(1280, 768), QSize(1920, 1080)};

// Every value different from the design, the bars turned over.
DisplaySettings turnedOver()
{
    DisplaySettings s = DisplaySettings::design();
    s.titleBar = !s.titleBar;
    s.topBar = !s.topBar;
    s.treeList = !s.treeList;
    s.statusBar = !s.statusBar;
    s.treeWidth += 1;
    s.labourTableHeight += 1;
    for (int &w : s.labourColumnWidths)
        w += 1;
    for (int &w : s.unitPriceColumnWidths)
        w += 1;
    for (int &w : s.compositeColumnWidths)
        w += 1;
    return s;
}

QByteArray columnKey(int grid, std::size_t column)
{
    return "[StrColGrid" + QByteArray::number(grid) + "_Colwidths[" + QByteArray::number(column) + "]]";
}

// One value applied to two different states: either the file set it (the
// same in both, and its key stands in the file) or it did not (each state
// keeps its own).
template <typename T>
void checkTaken(T fromA, T fromB, T baseA, T baseB, const QByteArray &bytes, const QByteArray &key)
{
    if (fromA == fromB)
        FUZZ_CHECK(bytes.contains(key));
    else
        FUZZ_CHECK(fromA == baseA && fromB == baseB);
}

void checkSize(int value, int limit)
{
    FUZZ_CHECK(value > 0);
    if (limit > 0)
        FUZZ_CHECK(value <= limit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto family = static_cast<EditionFamily>(data[0] % 3);
    const QSize screen = Screens[(data[0] >> 2) % std::size(Screens)];
    const QByteArray bytes = bytesOf(data + 1, size - 1);

    const FuzzFolder &folder = FuzzFolder::instance();
    const QString name = DisplaySettingsFile::settingsFileName(family);
    folder.write(name, bytes);
    const QString path = DisplaySettingsFile::chooseFile(folder.path(), family, screen);
    FUZZ_CHECK(path == folder.filePath(name));

    // A file beyond the size limit is refused whole: an error, and nothing
    // of it changes the settings.
    DisplaySettingsFile file;
    if (bytes.size() > DisplaySettingsFile::MaximumFileSize) {
        FUZZ_CHECK(!file.read(path) && file.exists() && file.hasError());
        FUZZ_CHECK(file.applyTo(turnedOver(), screen) == turnedOver());
        return 0;
    }
    FUZZ_CHECK(file.read(path) && file.exists() && !file.hasError());
    DisplaySettingsFile parsed;
    parsed.parse(bytes);

    const DisplaySettings baseA = DisplaySettings::design();
    const DisplaySettings baseB = turnedOver();
    QStringList mended;
    const DisplaySettings a = file.applyTo(baseA, screen, &mended);
    const DisplaySettings b = file.applyTo(baseB, screen);
    FUZZ_CHECK(parsed.applyTo(baseB, screen) == b);

    // Each value comes from the file only when its line is there.
    checkTaken(a.titleBar, b.titleBar, baseA.titleBar, baseB.titleBar, bytes, "[TITLE_USE]=");
    checkTaken(a.topBar, b.topBar, baseA.topBar, baseB.topBar, bytes, "[TOP_USE]=");
    checkTaken(a.treeList, b.treeList, baseA.treeList, baseB.treeList, bytes, "[TREE_USE]=");
    checkTaken(a.statusBar, b.statusBar, baseA.statusBar, baseB.statusBar, bytes, "[STATUS_USE]=");
    checkTaken(a.treeWidth, b.treeWidth, baseA.treeWidth, baseB.treeWidth, bytes, "[TREEVIEW_WIDTH]=");
    checkTaken(a.labourTableHeight, b.labourTableHeight, baseA.labourTableHeight, baseB.labourTableHeight, bytes,
               "[StrColGrid1]=");
    for (std::size_t c = 0; c < a.labourColumnWidths.size(); ++c)
        checkTaken(a.labourColumnWidths[c], b.labourColumnWidths[c], baseA.labourColumnWidths[c],
                   baseB.labourColumnWidths[c], bytes, columnKey(1, c) + '=');
    for (std::size_t c = 0; c < a.unitPriceColumnWidths.size(); ++c) {
        checkTaken(a.unitPriceColumnWidths[c], b.unitPriceColumnWidths[c], baseA.unitPriceColumnWidths[c],
                   baseB.unitPriceColumnWidths[c], bytes, columnKey(2, c) + '=');
        checkTaken(a.compositeColumnWidths[c], b.compositeColumnWidths[c], baseA.compositeColumnWidths[c],
                   baseB.compositeColumnWidths[c], bytes, columnKey(3, c) + '=');
    }

    // No size hides its part or leaves the screen; the mended ones are named
    // once each, by a key that stands in the file.
    const int width = screen.isEmpty() ? 0 : screen.width();
    const int height = screen.isEmpty() ? 0 : screen.height();
    for (const DisplaySettings &s : {a, b}) {
        checkSize(s.treeWidth, width);
        checkSize(s.labourTableHeight, height);
        for (int w : s.labourColumnWidths)
            checkSize(w, width);
        for (int w : s.unitPriceColumnWidths)
            checkSize(w, width);
        for (int w : s.compositeColumnWidths)
            checkSize(w, width);
    }
    FUZZ_CHECK(mended.removeDuplicates() == 0);
    for (const QString &key : mended)
        FUZZ_CHECK(bytes.contains(key.toLatin1() + '='));

    // Written and read again: the same settings, nothing to mend, and the
    // same bytes when written once more.
    QString error;
    FUZZ_CHECK(DisplaySettingsFile::write(path, a, &error));
    const QByteArray written = folder.read(name);
    FUZZ_CHECK(written == DisplaySettingsFile::format(a));
    DisplaySettingsFile reread;
    FUZZ_CHECK(reread.read(path) && !reread.hasError());
    QStringList mendedAgain;
    FUZZ_CHECK(reread.applyTo(baseB, screen, &mendedAgain) == a);
    FUZZ_CHECK(mendedAgain.isEmpty());
    FUZZ_CHECK(DisplaySettingsFile::format(reread.applyTo(baseB, screen)) == written);
    return 0;
}
