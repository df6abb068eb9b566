/*
 * Keeps five PriceGroup objects of ten slots each, read from and written to a KeyValueFile as
 * bracketed keys. load first forces the spiral-duct values, then applies the file's lines through
 * applyLines or, when there is no file, applyDefaults. save writes lines(). Every accessor goes
 * through the 1-based group number k or slot number n. An out-of-range number reaches EmptyGroup
 * or a null slot, so it reads as empty and setters do nothing. The error text is cleared by load
 * and replaced by save.
 */
#include "core/DataConfig.h"

#include "core/KeyValueFile.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QHash>

namespace kolvat {

namespace {

// Returned by group() for an out-of-range k, so callers always receive a reference.
const PriceGroup EmptyGroup{};

QString folderKey(int k)
{
    // For example, folderKey(3) gives "[FOLDER_NAME3]"; these three key shapes are both what
    // applyLines accepts and what lines() writes.
    return QStringLiteral("[FOLDER_NAME%1]").arg(k);
}
QString slotNameKey(int n)
{
    return QStringLiteral("[GROUP_NAME%1]").arg(n);
}
QString slotPathKey(int n)
{
    return QStringLiteral("[FILE_NAME%1]").arg(n);
}

} // namespace

DataConfig::DataConfig(EditionFamily family, const QString &programFolder)
    : family_(family),
      programFolder_(programFolder)
{
    static const char16_t *const BuiltInNames[GroupCount] = {
        u"付属品1", u"付属品2", u"器具類1", u"器具類2", u"器具類3",
    };
    for (int k = 0; k < GroupCount; ++k)
        groups_[k].name = QString::fromUtf16(BuiltInNames[k]);
    // Piping shows all five groups, duct fixture two and spiral duct one; the rest exist but
    // report not shown.
    const int shownGroups = family == EditionFamily::Piping ? 5 : family == EditionFamily::DuctFixture ? 2 : 1;
    for (int k = 0; k < GroupCount; ++k)
        groups_[k].shown = k < shownGroups;
}

QString DataConfig::filePath() const
{
    return ProgramFolder::join(programFolder_, Edition::configFileName(family_));
}

bool DataConfig::load()
{
    error_.clear();
    // These are set before the file is read so its slot names can override them. Spiral duct
    // accepts no folder keys, so these group names stay.
    if (family_ == EditionFamily::SpiralDuct) {
        // Values the spiral-duct editions always start from; the file may
        // override the slot names but never the group names.
        static const char16_t *const SpiralSlotNames[5] = {
            u"ｽﾊﾟｲﾗﾙﾀﾞｸﾄ", u"継ぎ手類", u"SUSｽﾊﾟｲﾗﾙ", u"SUS継ぎ手", u"丸ダンパー",
        };
        groups_[0].name = QStringLiteral("スパイラルダクト");
        groups_[1].name = QStringLiteral("器具2");
        // The one-argument setSlotName takes the global number n = j, so these are group 1's
        // slots; slots 6 to 10 are cleared.
        for (int j = 1; j <= SlotsPerGroup; ++j)
            setSlotName(j, j <= 5 ? QString::fromUtf16(SpiralSlotNames[j - 1]) : QString());
    }
    KeyValueFile file;
    const bool ok = file.read(filePath());
    // Checked after the read so that a missing file is not an error: the defaults apply and load
    // succeeds. An existing file that failed still gets the lines read so far.
    if (!file.exists()) {
        applyDefaults();
        return true;
    }
    applyLines(file.entries());
    if (!ok)
        error_ = file.errorString();
    return ok;
}

void DataConfig::applyDefaults()
{
    switch (family_) {
    case EditionFamily::Piping: {
        static const char16_t *const SlotPrefixes[GroupCount] = {
            u"弁類1-", u"弁類2-", u"器具1-", u"器具2-", u"器具3-",
        };
        for (int k = 1; k <= GroupCount; ++k) {
            // The piping defaults replace the built-in group names. For k = 2 the slot names are
            // the second prefix plus 1..10, and the paths run from "fdata2/ftanka1.FDB" to
            // "fdata2/ftanka10.FDB" under the program folder.
            groups_[k - 1].name = QStringLiteral("付属品%1").arg(k);
            for (int j = 1; j <= SlotsPerGroup; ++j) {
                setSlotName(k, j, QString::fromUtf16(SlotPrefixes[k - 1]) + QString::number(j));
                setSlotPath(k, j,
                            ProgramFolder::join(programFolder_, QStringLiteral("fdata%1/ftanka%2.FDB").arg(k).arg(j)));
            }
        }
        break;
    }
    case EditionFamily::DuctFixture:
        groups_[0].name = QStringLiteral("器具1");
        groups_[1].name = QStringLiteral("器具2");
        for (int k = 1; k <= 2; ++k) {
            for (int j = 1; j <= SlotsPerGroup; ++j)
                setSlotName(k, j, QStringLiteral("器具%1-%2").arg(k).arg(j));
        }
        // Global slots 1..20 cover groups 1 and 2; for example, n = 12 is group 2, slot 2, with
        // path "dx_data/kigu12.dxa".
        for (int n = 1; n <= 20; ++n)
            setSlotPath(n, ProgramFolder::join(programFolder_, QStringLiteral("dx_data/kigu%1.dxa").arg(n)));
        break;
    case EditionFamily::SpiralDuct:
        // Only slots 1..10, group 1, get paths here; the spiral-duct slot names were already set
        // in load.
        for (int n = 1; n <= 10; ++n)
            setSlotPath(n, ProgramFolder::join(programFolder_, QStringLiteral("dx_data/spilal%1.dxa").arg(n)));
        break;
    }
}

void DataConfig::applyLines(const QList<std::pair<QString, QString>> &lines)
{
    // Keys of the family: setting an entry for each key read.
    enum class Field { GroupName, SlotName, SlotPath };
    struct Target {
        Field field;
        int number;
    };
    QHash<QString, Target> keys;
    // Only the slots the family uses take keys: 50, 20 or 10, so "[FILE_NAME25]" is ignored for
    // duct fixtures.
    const int slotCount = family_ == EditionFamily::Piping ? 50 : family_ == EditionFamily::DuctFixture ? 20 : 10;
    if (family_ != EditionFamily::SpiralDuct) {
        for (int k = 1; k <= GroupCount; ++k)
            keys.insert(folderKey(k), {Field::GroupName, k});
    }
    for (int n = 1; n <= slotCount; ++n) {
        keys.insert(slotNameKey(n), {Field::SlotName, n});
        keys.insert(slotPathKey(n), {Field::SlotPath, n});
    }
    // Lines are applied in order, so a later duplicate key overwrites an earlier one.
    for (const auto &[key, value] : lines) {
        const auto it = keys.constFind(key);
        if (it == keys.cend())
            continue;
        switch (it->field) {
        case Field::GroupName: setGroupName(it->number, value); break;
        case Field::SlotName: setSlotName(it->number, value); break;
        case Field::SlotPath: setSlotPath(it->number, value); break;
        }
    }
}

QList<std::pair<QString, QString>> DataConfig::lines() const
{
    QList<std::pair<QString, QString>> out;
    // LineCount is 5 + 2 * 50 = 105. Every group and slot is written whatever the family: group
    // names first, then all slot names, then all paths.
    out.reserve(LineCount);
    for (int k = 1; k <= GroupCount; ++k)
        out.append({folderKey(k), groupName(k)});
    for (int n = 1; n <= SlotCount; ++n)
        out.append({slotNameKey(n), slotName(n)});
    for (int n = 1; n <= SlotCount; ++n)
        out.append({slotPathKey(n), slotPath(n)});
    return out;
}

bool DataConfig::save()
{
    QString error;
    const bool ok = KeyValueFile::write(filePath(), lines(), &error);
    // Takes whatever write reported, replacing any earlier message.
    error_ = error;
    return ok;
}

QString DataConfig::groupName(int k) const
{
    return group(k).name;
}

void DataConfig::setGroupName(int k, const QString &name)
{
    if (k >= 1 && k <= GroupCount)
        groups_[k - 1].name = name;
}

bool DataConfig::isGroupShown(int k) const
{
    return k >= 1 && k <= GroupCount && groups_[k - 1].shown;
}

const PriceGroup &DataConfig::group(int k) const
{
    return k >= 1 && k <= GroupCount ? groups_[k - 1] : EmptyGroup;
}

PriceSlot *DataConfig::slotAt(int n)
{
    if (n < 1 || n > SlotCount)
        return nullptr;
    // For example, n = 23 gives (23 - 1) / 10 = 2, the third group, and 22 % 10 = 2, its third
    // slot.
    return &groups_[(n - 1) / SlotsPerGroup].fileSlots[(n - 1) % SlotsPerGroup];
}

const PriceSlot *DataConfig::slotAt(int n) const
{
    // Reuses the non-const lookup; the slot is handed back only as const.
    return const_cast<DataConfig *>(this)->slotAt(n);
}

QString DataConfig::slotName(int n) const
{
    const PriceSlot *s = slotAt(n);
    return s ? s->name : QString();
}

QString DataConfig::slotPath(int n) const
{
    const PriceSlot *s = slotAt(n);
    return s ? s->path : QString();
}

void DataConfig::setSlotName(int n, const QString &name)
{
    if (PriceSlot *s = slotAt(n))
        s->name = name;
}

void DataConfig::setSlotPath(int n, const QString &path)
{
    if (PriceSlot *s = slotAt(n))
        s->path = path;
}

QString DataConfig::resolvedSlotPath(int n) const
{
    const QString path = slotPath(n);
    // An empty path stays empty rather than naming the folder; "fdata1/a.FDB" becomes the program
    // folder joined with it.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return ProgramFolder::join(programFolder_, path);
}

int DataConfig::slotNumber(int k, int j)
{
    if (k < 1 || k > GroupCount || j < 1 || j > SlotsPerGroup)
        return 0;
    // For example, k = 3, j = 4 gives 24. The 0 returned above is outside 1..50, so lookups with
    // it read empty.
    return SlotsPerGroup * (k - 1) + j;
}

} // namespace kolvat
