// The window position file ("<edition>.ini"): an INI text whose section
// "[ftkolvat_f]" holds the window's placement; every other line is carried
// through a rewrite.
#include "editor/WindowPositionFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

#include <cstring>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// The lines that are not "Top=", "Left=", "Width=" or "Height=" lines (in
// any section: those of other sections are kept as they are, so dropping
// them on both sides hides nothing).
QList<QByteArray> withoutValueLines(const QList<QByteArray> &lines)
{
    QList<QByteArray> kept;
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = eq > 0 ? line.left(eq).trimmed().toLower() : QByteArray();
        if (key != "top" && key != "left" && key != "width" && key != "height")
            kept.append(line);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 16)
        return 0;
    WindowPositionFile::Placement placement;
    std::memcpy(&placement.top, data, 4);
    std::memcpy(&placement.left, data + 4, 4);
    std::memcpy(&placement.width, data + 8, 4);
    std::memcpy(&placement.height, data + 12, 4);

    const FuzzFolder &folder = FuzzFolder::instance();
    const QString name = QStringLiteral("kolvatf.ini");
    const QByteArray original = bytesOf(data + 16, size - 16);
    const QString path = folder.write(name, original);

    WindowPositionFile file(path);
    FUZZ_CHECK(file.read());
    const WindowPositionFile::Placement defaults{1, 2, 300, 400};
    const WindowPositionFile::Placement before = file.placement(defaults);

    // The placement written is the placement read back.
    FUZZ_CHECK(file.write(placement));
    const QByteArray written = folder.read(name);
    WindowPositionFile reread(path);
    FUZZ_CHECK(reread.read());
    FUZZ_CHECK(reread.placement(defaults) == placement);

    // Every line of the old file is still there, in order, but the lines
    // that held the four values; at most the section header and the value
    // lines are added.
    const QList<QByteArray> oldLines = withoutValueLines(linesOf(original));
    const QList<QByteArray> newLines = withoutValueLines(linesOf(written));
    if (newLines.size() == oldLines.size() + 1)
        FUZZ_CHECK(newLines.last() == "[ftkolvat_f]" && newLines.mid(0, oldLines.size()) == oldLines);
    else
        FUZZ_CHECK(newLines == oldLines);

    // Writing the old placement back and the new one again gives the same
    // bytes: a rewrite touches nothing but the values.
    FUZZ_CHECK(reread.write(before));
    FUZZ_CHECK(reread.write(placement));
    FUZZ_CHECK(folder.read(name) == written);

    // Whatever the file held, the window lands on the work area.
    const QRect workArea(0, 0, 1920, 1040);
    const WindowPositionFile::Placement placed = WindowPositionFile::placeOnWorkArea(placement, workArea, defaults);
    FUZZ_CHECK(placed.left >= workArea.x() && placed.left <= workArea.x() + workArea.width() - 100);
    FUZZ_CHECK(placed.top >= workArea.y() && placed.top <= workArea.y() + workArea.height() - 100);
    FUZZ_CHECK(placed.width >= 100 || placed.width == defaults.width);
    return 0;
}
