/*
 * Fills the ten slots of one price group from the key-value configuration, or from built-in
 * captions and paths when that file is absent, and turns a slot path into the file to open. load
 * clears all of its state before it reads, so a repeated call never keeps slots of an earlier
 * group. openPath is static and separate: when the exact name does not exist, it walks the path
 * again and ignores letter case.
 */
#include "fitdialog/FileSlots.h"

#include "core/KeyValueFile.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kolvat {

QString FileSlots::defaultCaption(int group, int slot)
{
    // The caption is the group's stem followed by the slot number, so group 2, slot 7 gives the
    // second stem with "7". Groups outside 1..GroupCount are turned away before the table is
    // indexed.
    static const char *const stems[GroupCount] = {"弁類1-", "弁類2-", "器具1-", "器具2-", "器具3-"};
    if (group < 1 || group > GroupCount)
        return {};
    return QString::fromUtf8(stems[group - 1]) + QString::number(slot);
}

bool FileSlots::load(const QString &programFolder, int group)
{
    // Cleared first so that a failed or missing read never leaves the slots, folder name or error
    // of an earlier call.
    slots_ = {};
    folderName_.clear();
    error_.clear();
    const bool groupKnown = group >= 1 && group <= GroupCount;

    KeyValueFile file;
    const bool readOk = file.read(ProgramFolder::join(programFolder, QString::fromLatin1(ConfigFileName)));
    // Only a missing file gives the built-in slots. A file that exists but fails to read still has
    // its parsed entries applied below.
    if (!file.exists()) {
        if (!groupKnown)
            return true;
        for (int k = 1; k <= SlotCount; ++k) {
            Slot &slot = slots_[size_t(k - 1)];
            slot.caption = defaultCaption(group, k);
            const QString name = group == 1 && k == 1 ? QStringLiteral("fdata1/ftanka1.fdb")
                                                      : QStringLiteral("fdata%1/ftanka%2.FDB").arg(group).arg(k);
            slot.path = ProgramFolder::join(programFolder, name);
        }
        return true;
    }

    if (groupKnown) {
        const QString folderKey = QStringLiteral("[FOLDER_NAME%1]").arg(group);
        for (const auto &[key, value] : file.entries()) {
            if (key == folderKey) {
                folderName_ = value;
                continue;
            }
            for (int k = 1; k <= SlotCount; ++k) {
                // Keys number slots across groups: group 3, slot 4 gives n = 24, so
                // "[GROUP_NAME24]" and "[FILE_NAME24]". Keys of other groups match no k and are
                // ignored, and of a repeated key the later entry wins.
                const int n = 10 * (group - 1) + k;
                if (key == QStringLiteral("[GROUP_NAME%1]").arg(n))
                    slots_[size_t(k - 1)].caption = value;
                else if (key == QStringLiteral("[FILE_NAME%1]").arg(n))
                    slots_[size_t(k - 1)].path = value;
            }
        }
    }
    // Entries are applied even when the read failed; the caller still gets false and the reason.
    if (!readOk) {
        error_ = file.errorString();
        return false;
    }
    return true;
}

namespace {

// The existing path that equals `path` but for letter case, component by
// component; an exact name always wins. Empty when there is none.
QString withLetterCaseOnDisk(const QString &path)
{
    // Walks the cleaned path one component at a time. At each step it keeps the exact name if it
    // exists, else the first directory entry in name order that matches without regard to case.
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    QString found = parts.value(0); // empty for an absolute path
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString folder = found.isEmpty() ? QStringLiteral("/") : found;
        const QString exact = ProgramFolder::join(folder, part);
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        QString match;
        const QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names) {
            if (name.compare(part, Qt::CaseInsensitive) == 0) {
                match = name;
                break;
            }
        }
        // One component with no match ends the walk: no case variant of the whole path is on disk.
        if (match.isEmpty())
            return {};
        found = ProgramFolder::join(folder, match);
    }
    return found;
}

} // namespace

QString FileSlots::openPath(const QString &programFolder, const QString &slotPath)
{
    if (slotPath.isEmpty())
        return slotPath;
    // An empty slot path was returned above, so it never resolves to the program folder itself.
    const QString path = QDir::isAbsolutePath(slotPath) ? slotPath : ProgramFolder::join(programFolder, slotPath);
    if (QFileInfo::exists(path))
        return path;
    const QString onDisk = withLetterCaseOnDisk(path);
    return onDisk.isEmpty() ? path : onDisk;
}

} // namespace kolvat
