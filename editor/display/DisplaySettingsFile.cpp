/*
 * Finds, reads, checks and writes the display settings file. chooseFile picks the family's
 * settings file or the default file for the screen size. read loads at most MaximumFileSize bytes,
 * and parse hands each line to parseLine, which stores every recognised key in optional Values, so
 * a key the file lacks stays unset. applyTo puts those values over the settings it is given and
 * replaces sizes that are zero or less, or larger than the screen, with design values. format and
 * write produce the whole file anew from a DisplaySettings and never reuse read bytes.
 */
#include "editor/display/DisplaySettingsFile.h"

#include "core/InputFile.h"
#include "core/StagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace kolvat {

namespace {

// A non-integer width value still sets the key, so applyTo uses this fallback rather than keeping
// the given setting.
constexpr int NotIntegerWidth = 100;
constexpr int NotIntegerHeight = 296;

const QByteArray TreeWidthKey = "[TREEVIEW_WIDTH]";
const QByteArray TableHeightKey = "[StrColGrid1]";

QByteArray columnKey(int grid, int column)
{
    // columnKey(1, 0) gives "[StrColGrid1_Colwidths[0]]".
    return "[StrColGrid" + QByteArray::number(grid) + "_Colwidths[" + QByteArray::number(column) + "]]";
}

// The same keys made once, for the reader, which holds every width line
// against them.
const QByteArray &readColumnKey(int grid, int column)
{
    static_assert(DisplaySettings::PriceColumns <= DisplaySettings::LabourColumns);
    // The static is built once, on first use; each grid gets ten keys, and the static_assert
    // guarantees that the eight price columns fit among them.
    static const auto keys = [] {
        std::array<std::array<QByteArray, DisplaySettings::LabourColumns>, 3> k;
        for (int g = 0; g < 3; ++g)
            for (int c = 0; c < DisplaySettings::LabourColumns; ++c)
                k[size_t(g)][size_t(c)] = columnKey(g + 1, c);
        return k;
    }();
    // grid counts from 1; column must be below LabourColumns.
    return keys[size_t(grid - 1)][size_t(column)];
}

QByteArray barKey(const char *name)
{
    return QByteArray("[") + name + "_USE]";
}

int integerOr(const QByteArray &value, int fallback)
{
    bool ok = false;
    // Only base-10 text converts: "0x10" takes the fallback, while "-5" converts and is later
    // replaced by applyTo.
    const int v = value.trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

DisplaySettings layout(int treeWidth, int tableHeight, std::array<int, 10> labour, std::array<int, 8> unitPrice,
                       std::array<int, 8> composite)
{
    DisplaySettings s;
    s.treeWidth = treeWidth;
    s.labourTableHeight = tableHeight;
    s.labourColumnWidths = labour;
    s.unitPriceColumnWidths = unitPrice;
    s.compositeColumnWidths = composite;
    return s;
}

} // namespace

// The layouts shipped for the three screen sizes. 1280 x 1024 gives the
// labour table more height; 1024 x 768 narrows the columns so that every
// column of the labour table stays in view beside the tree and its rate panel.
const std::array<DisplaySettingsFile::ScreenDefault, 3> &DisplaySettingsFile::screenDefaults()
{
    static const std::array<ScreenDefault, 3> defaults{{
        {QSize(1280, 1024), "_sxga.dat",
         layout(200, 420, {35, 200, 80, 80, 80, 80, 80, 80, 80, 80}, {35, 80, 80, 80, 80, 81, 80, 80},
                {35, 80, 80, 80, 80, 80, 80, 80})},
        {QSize(1024, 768), "_xga.dat",
         layout(177, 230, {30, 130, 72, 72, 72, 56, 80, 80, 72, 56}, {30, 72, 72, 72, 72, 72, 72, 72},
                {30, 72, 72, 72, 72, 72, 72, 72})},
        {QSize(1280, 768), "_uvga.dat",
         layout(177, 240, {35, 200, 80, 80, 80, 80, 80, 80, 80, 80}, {35, 80, 80, 80, 80, 81, 80, 80},
                {35, 80, 80, 80, 80, 80, 80, 80})},
    }};
    return defaults;
}

QString DisplaySettingsFile::baseName(EditionFamily family)
{
    switch (family) {
    case EditionFamily::Piping: return QStringLiteral("kolvat_f");
    case EditionFamily::DuctFixture: return QStringLiteral("kolvat_kigu");
    case EditionFamily::SpiralDuct: return QStringLiteral("kolvat_spilal");
    }
    // Reached only by a value outside the three enumerators.
    return QStringLiteral("kolvat_f");
}

QString DisplaySettingsFile::settingsFileName(EditionFamily family)
{
    return baseName(family) + QStringLiteral(".disp");
}

std::optional<QString> DisplaySettingsFile::defaultFileName(EditionFamily family, QSize screen)
{
    // The size must match exactly, so a 1280 x 800 screen has no default file.
    for (const ScreenDefault &d : screenDefaults())
        if (d.screen == screen)
            return baseName(family) + QString::fromLatin1(d.suffix);
    return std::nullopt;
}

QString DisplaySettingsFile::chooseFile(const QString &folder, EditionFamily family, QSize screen)
{
    const QString settings = folder + QLatin1Char('/') + settingsFileName(family);
    // An existing settings file is chosen even when a default file for the screen also exists.
    if (QFileInfo::exists(settings))
        return settings;
    if (const auto name = defaultFileName(family, screen))
        return folder + QLatin1Char('/') + *name;
    return {};
}

bool DisplaySettingsFile::read(const QString &path)
{
    // Everything is reset first, so a failed or missing read leaves nothing from an earlier read.
    values_ = {};
    error_.clear();
    exists_ = false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // exists_ stays true when a later step fails, so a caller can tell a bad file from a missing
    // one.
    exists_ = true;
    // A pipe or device in place of the file would block or never end.
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path, reason);
        return false;
    }
    if (file.size() > MaximumFileSize) {
        error_ = QStringLiteral("表示設定ファイルが大きすぎます（%1 バイト）: %2").arg(file.size()).arg(path);
        return false;
    }
    // Asking for one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(MaximumFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n%2").arg(path, file.errorString());
        return false;
    }
    if (bytes.size() > MaximumFileSize) {
        error_ = QStringLiteral("表示設定ファイルが大きすぎます: %1").arg(path);
        return false;
    }
    parse(bytes);
    return true;
}

void DisplaySettingsFile::parse(const QByteArray &bytes)
{
    values_ = {};
    for (QByteArray line : bytes.split('\n')) {
        // Removing the CR makes files with LF-only and CR LF line ends parse alike.
        if (line.endsWith('\r'))
            line.chop(1);
        parseLine(line);
    }
}

void DisplaySettingsFile::parseLine(const QByteArray &line)
{
    const struct {
        const char *name;
        std::optional<bool> Values::*value;
    } bars[] = {{"TITLE", &Values::titleBar},
                {"TOP", &Values::topBar},
                {"TREE", &Values::treeList},
                {"STATUS", &Values::statusBar}};
    // The keys are only built for lines that may be theirs: a damaged file
    // of many lines stays quick to read.
    if (line.endsWith("_USE]=TRUE") || line.endsWith("_USE]=FALSE")) {
        for (const auto &bar : bars) {
            if (line == barKey(bar.name) + "=TRUE")
                values_.*bar.value = true;
            else if (line == barKey(bar.name) + "=FALSE")
                values_.*bar.value = false;
        }
    }

    // The line is not trimmed, so "[TREEVIEW_WIDTH] =200" has a key that matches nothing.
    const qsizetype eq = line.indexOf('=');
    const QByteArray key = eq < 0 ? QByteArray() : line.left(eq);
    const QByteArray value = eq < 0 ? QByteArray() : line.mid(eq + 1);
    if (key.isEmpty())
        return;
    if (key == TreeWidthKey) {
        values_.treeWidth = integerOr(value, NotIntegerWidth);
        return;
    }
    if (key == TableHeightKey) {
        values_.labourTableHeight = integerOr(value, NotIntegerHeight);
        return;
    }
    // This prefix test avoids comparing every other line against the column keys.
    if (!key.startsWith("[StrColGrid"))
        return;
    // The "[StrColGrid1_Colwidths[10]]" line that format writes is never read back, since c stops
    // at 9.
    for (int c = 0; c < DisplaySettings::LabourColumns; ++c)
        if (key == readColumnKey(1, c))
            values_.labourColumnWidths[size_t(c)] = integerOr(value, NotIntegerWidth);
    for (int c = 0; c < DisplaySettings::PriceColumns; ++c) {
        if (key == readColumnKey(2, c))
            values_.unitPriceColumnWidths[size_t(c)] = integerOr(value, NotIntegerWidth);
        if (key == readColumnKey(3, c))
            values_.compositeColumnWidths[size_t(c)] = integerOr(value, NotIntegerWidth);
    }
}

DisplaySettings DisplaySettingsFile::applyTo(DisplaySettings s, QSize screen, QStringList *mended) const
{
    const DisplaySettings design = DisplaySettings::design();
    // A size that hides its part, or does not fit on the screen, cannot be
    // meant; the part keeps its designed size so that the user can find it.
    auto take = [&](const std::optional<int> &read, int &target, int designValue, int screenLimit,
                    const QByteArray &key) {
        // An unread key leaves the target as given.
        if (!read)
            return;
        // A limit of 0 turns off the upper bound. A tree width of 2000 on a 1920-wide screen
        // becomes the design 177, and its key is added to *mended.
        const bool tooLarge = screenLimit > 0 && *read > screenLimit;
        if (*read <= 0 || tooLarge) {
            target = designValue;
            if (mended)
                *mended << QString::fromLatin1(key);
        } else {
            target = *read;
        }
    };
    // An empty screen size gives 0 limits, so only the zero-or-less test applies.
    const int screenWidth = screen.isEmpty() ? 0 : screen.width();
    const int screenHeight = screen.isEmpty() ? 0 : screen.height();

    if (values_.titleBar)
        s.titleBar = *values_.titleBar;
    if (values_.topBar)
        s.topBar = *values_.topBar;
    if (values_.treeList)
        s.treeList = *values_.treeList;
    if (values_.statusBar)
        s.statusBar = *values_.statusBar;
    // Each column width is checked on its own against the full screen width, not their sum.
    take(values_.treeWidth, s.treeWidth, design.treeWidth, screenWidth, TreeWidthKey);
    take(values_.labourTableHeight, s.labourTableHeight, design.labourTableHeight, screenHeight, TableHeightKey);
    for (size_t c = 0; c < s.labourColumnWidths.size(); ++c)
        take(values_.labourColumnWidths[c], s.labourColumnWidths[c], design.labourColumnWidths[c], screenWidth,
             columnKey(1, int(c)));
    for (size_t c = 0; c < s.unitPriceColumnWidths.size(); ++c) {
        take(values_.unitPriceColumnWidths[c], s.unitPriceColumnWidths[c], design.unitPriceColumnWidths[c], screenWidth,
             columnKey(2, int(c)));
        take(values_.compositeColumnWidths[c], s.compositeColumnWidths[c], design.compositeColumnWidths[c], screenWidth,
             columnKey(3, int(c)));
    }
    return s;
}

QByteArray DisplaySettingsFile::format(const DisplaySettings &s)
{
    QByteArray out;
    auto line = [&out](const QByteArray &key, const QByteArray &value) { out += key + '=' + value + "\r\n"; };
    auto flag = [](bool on) { return on ? QByteArray("TRUE") : QByteArray("FALSE"); };
    // The version line is written for the file's form; parseLine does not read it.
    line("[Version]", "2.00");
    line(barKey("TITLE"), flag(s.titleBar));
    line(barKey("TOP"), flag(s.topBar));
    line(barKey("TREE"), flag(s.treeList));
    line(barKey("STATUS"), flag(s.statusBar));
    line(TreeWidthKey, QByteArray::number(s.treeWidth));
    line(TableHeightKey, QByteArray::number(s.labourTableHeight));
    for (size_t c = 0; c < s.labourColumnWidths.size(); ++c)
        line(columnKey(1, int(c)), QByteArray::number(s.labourColumnWidths[c]));
    // The eleventh labour-table line is written with the fixed unused width, whatever the settings
    // hold.
    line(columnKey(1, DisplaySettings::LabourColumns), QByteArray::number(UnusedLabourColumnWidth));
    for (size_t c = 0; c < s.unitPriceColumnWidths.size(); ++c)
        line(columnKey(2, int(c)), QByteArray::number(s.unitPriceColumnWidths[c]));
    for (size_t c = 0; c < s.compositeColumnWidths.size(); ++c)
        line(columnKey(3, int(c)), QByteArray::number(s.compositeColumnWidths[c]));
    return out;
}

bool DisplaySettingsFile::write(const QString &path, const DisplaySettings &settings, QString *error)
{
    const QByteArray data = format(settings);
    StagedFile file(path);
    if (!file.write(data)) {
        // error may be null, so a caller can write without wanting the reason.
        if (error) {
            *error = file.failedStep() == StagedFile::Step::Create
                ? QStringLiteral("ファイルを作成できません: %1\n%2").arg(path, file.reason())
                : QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, file.reason());
        }
        return false;
    }
    return true;
}

} // namespace kolvat
