#pragma once

#include "core/Edition.h"
#include "core/PriceGroup.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

namespace kolvat {

// The data-folder configuration: five groups of ten price file slots with
// their names and paths, kept in "kolvat_f.conf", "kolvat_dk.conf" or
// "kolvat_ds.conf" in the program folder (one file per edition family).
//
// Groups are numbered k = 1..5, slots j = 1..10 within a group, and globally
// n = 10 * (k - 1) + j = 1..50. An index outside its range reads as empty and
// is ignored when set.
//
// Slot paths are held verbatim as stored. A path that is not absolute is
// resolved against the program folder when it is used (resolvedSlotPath());
// the stored text stays as the user typed it.
class DataConfig {
public:
    static constexpr int GroupCount = 5;
    static constexpr int SlotsPerGroup = PriceGroup::SlotCount;
    static constexpr int SlotCount = GroupCount * SlotsPerGroup; // 50
    static constexpr int LineCount = GroupCount + 2 * SlotCount; // 105 lines written

    // Built-in values (group names "付属品1", "付属品2", "器具類1", "器具類2",
    // "器具類3", everything else empty). programFolder is joined with "/" to
    // the file name and to the default paths.
    explicit DataConfig(EditionFamily family = EditionFamily::Piping, const QString &programFolder = QString());

    EditionFamily family() const { return family_; }
    QString programFolder() const { return programFolder_; }

    // programFolder + "/" + the family's file name.
    QString filePath() const;

    // Loads the family's file: the always-set values of the spiral-duct
    // family first, then either the file (keys of the family only, last line
    // wins, a missing key keeps the value before) or, when there is no file,
    // the family's defaults. Returns false with errorString() when the file
    // exists but cannot be read or holds undecodable lines; the values read
    // up to then stay.
    bool load();

    // Writes the 105 lines (all five groups and fifty slots, whatever the
    // family) in code page 932 with CR LF, atomically. On failure the old
    // file is left whole and errorString() names the file and reason.
    bool save();

    // Sets the defaults used when the family's file is missing.
    void applyDefaults();

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // Group k = 1..5.
    QString groupName(int k) const;
    void setGroupName(int k, const QString &name);
    bool isGroupShown(int k) const;
    const PriceGroup &group(int k) const; // k outside 1..5: an empty group

    // Slot n = 1..50.
    QString slotName(int n) const;
    QString slotPath(int n) const;
    void setSlotName(int n, const QString &name);
    void setSlotPath(int n, const QString &path);

    // Slot j = 1..10 of group k = 1..5.
    QString slotName(int k, int j) const { return slotName(slotNumber(k, j)); }
    QString slotPath(int k, int j) const { return slotPath(slotNumber(k, j)); }
    void setSlotName(int k, int j, const QString &name) { setSlotName(slotNumber(k, j), name); }
    void setSlotPath(int k, int j, const QString &path) { setSlotPath(slotNumber(k, j), path); }

    // The path to open for slot n: empty stays empty, an absolute path stays
    // as it is, any other path is taken relative to the program folder.
    QString resolvedSlotPath(int n) const;

    // 10 * (k - 1) + j, or 0 when k or j is out of range.
    static int slotNumber(int k, int j);

    // The 105 key/value lines in file order.
    QList<std::pair<QString, QString>> lines() const;

    // Applies key/value lines by the reading rules of the family (keys outside
    // its set ignored, later lines win).
    void applyLines(const QList<std::pair<QString, QString>> &lines);

private:
    PriceSlot *slotAt(int n);
    const PriceSlot *slotAt(int n) const;

    EditionFamily family_;
    QString programFolder_;
    std::array<PriceGroup, GroupCount> groups_;
    QString error_;
};

} // namespace kolvat
