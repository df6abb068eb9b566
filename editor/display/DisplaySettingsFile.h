#pragma once

#include "core/Edition.h"
#include "editor/display/DisplaySettings.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kolvat {

// The display settings file of an edition family ("kolvat_f.disp",
// "kolvat_kigu.disp", "kolvat_spilal.disp" in the program folder) and the
// read-only default files shipped for three screen sizes ("kolvat_f_sxga.dat"
// for 1280 x 1024, "_xga.dat" for 1024 x 768, "_uvga.dat" for 1280 x 768).
//
// The file is ASCII text, one "[KEY]=value" line each, CR LF line ends. The
// four bar lines count only when the whole line is exactly one of
// "[TITLE_USE]=TRUE" ... "[STATUS_USE]=FALSE". Width and height lines are split
// at the first "="; a value that is not a decimal integer reads as 100 (widths)
// or 296 (the labour table's height). Other lines, and lines whose bytes are
// not text at all, are ignored; the last of a repeated key wins. The reader
// works on the bytes, so nothing of a damaged file is ever decoded or written
// back: the writer writes the whole file from the window's state.
class DisplaySettingsFile {
public:
    // Files larger than this are no settings file and are not read.
    static constexpr qint64 MaximumFileSize = 64 * 1024;
    // Value of the unused "[StrColGrid1_Colwidths[10]]" line: the tables'
    // default column width.
    static constexpr int UnusedLabourColumnWidth = 64;

    // A default file: the exact screen size it is for, the end of its name,
    // and the layout it holds (the one the sample folders ship).
    struct ScreenDefault {
        QSize screen;
        const char *suffix;
        DisplaySettings layout;
    };
    // In the order the screen is tested against them.
    static const std::array<ScreenDefault, 3> &screenDefaults();

    // "kolvat_f", "kolvat_kigu" or "kolvat_spilal".
    static QString baseName(EditionFamily family);
    // baseName + ".disp".
    static QString settingsFileName(EditionFamily family);
    // The default file for a screen of exactly this size; nullopt for any
    // other size.
    static std::optional<QString> defaultFileName(EditionFamily family, QSize screen);
    // The file to read at start-up in the given folder: the settings file when
    // it exists, else the default file of the screen size; empty when the
    // screen has none of the three sizes. A chosen default file that is
    // missing gives the design values, as a missing settings file does.
    static QString chooseFile(const QString &folder, EditionFamily family, QSize screen);

    // Reads a file. A missing file is no error (exists() false, nothing read).
    // A file that cannot be read, is not a regular file or is larger than
    // MaximumFileSize is an error and nothing of it is used.
    bool read(const QString &path);
    void parse(const QByteArray &bytes);
    bool exists() const { return exists_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // The given settings with the values read put in. A width or height read
    // that would hide its column, the tree or the table (zero or less) or that
    // is larger than the screen takes the design value instead; the keys of
    // such values are added to *mended. An empty screen size checks no upper
    // bound.
    DisplaySettings applyTo(DisplaySettings settings, QSize screen, QStringList *mended = nullptr) const;

    // The whole file for the settings, in the fixed line order.
    static QByteArray format(const DisplaySettings &settings);
    // Writes the whole file through a temporary file renamed over the old
    // one; false with *error naming the file and the reason on failure.
    static bool write(const QString &path, const DisplaySettings &settings, QString *error = nullptr);

private:
    struct Values {
        std::optional<bool> titleBar, topBar, treeList, statusBar;
        std::optional<int> treeWidth, labourTableHeight;
        std::array<std::optional<int>, DisplaySettings::LabourColumns> labourColumnWidths;
        std::array<std::optional<int>, DisplaySettings::PriceColumns> unitPriceColumnWidths;
        std::array<std::optional<int>, DisplaySettings::PriceColumns> compositeColumnWidths;
    };
    void parseLine(const QByteArray &line);

    Values values_;
    QString error_;
    bool exists_ = false;
};

} // namespace kolvat
