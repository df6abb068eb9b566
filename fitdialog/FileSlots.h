#pragma once

#include <QString>
#include <array>

namespace kolvat {

// The ten price files of one price group as the dialog offers them, read from
// the data folder configuration "kolvat_f.conf" in the program folder (only
// the keys of that group), or the built-in slots when the file is missing.
class FileSlots {
public:
    static constexpr const char *ConfigFileName = "kolvat_f.conf";
    static constexpr int SlotCount = 10;
    static constexpr int GroupCount = 5;

    struct Slot {
        QString caption;
        QString path;
    };

    // Fills the slots of price group g (1..5; any other g leaves every slot
    // empty) from the configuration in programFolder. A missing file gives
    // the built-in captions and "<folder>/fdata<g>/ftanka<k>.FDB" (spelled
    // "ftanka1.fdb" for g = 1, k = 1, as the files of that slot were always
    // named); the group's folder name then stays empty. Paths are kept as
    // the configuration holds them.
    bool load(const QString &programFolder, int group);

    // The file to open for a slot path: a path that is not absolute is taken
    // relative to the program folder, as the price manager takes it. When no
    // file has exactly that name, a file whose name differs only in letter
    // case is taken: the price files were named on a file system that ignores
    // case ("ftanka1.fdb" here, "ftanka1.FDB" in the price manager's slots),
    // and the two programs must meet on the same file. Without one the path
    // is returned as it is.
    static QString openPath(const QString &programFolder, const QString &slotPath);

    const Slot &slot(int index) const { return slots_.at(size_t(index)); } // index 0..9
    QString folderName() const { return folderName_; }

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    static QString defaultCaption(int group, int slot); // slot 1..10

private:
    std::array<Slot, SlotCount> slots_;
    QString folderName_;
    QString error_;
};

} // namespace kolvat
