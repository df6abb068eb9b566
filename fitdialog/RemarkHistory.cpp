/*
 * Keeps the remark history as a most-recent-first list capped at MaxEntries and moves it between
 * memory and a code page 932 text file. use changes the list in memory only; read replaces it from
 * the file, and write saves it whole.
 */
#include "fitdialog/RemarkHistory.h"

#include "core/Cp932.h"
#include "core/InputFile.h"
#include "core/StagedFile.h"

#include <QFile>

namespace kolvat {

void RemarkHistory::setEntries(const QStringList &entries)
{
    entries_ = entries.mid(0, MaxEntries);
}

QString RemarkHistory::use(const QString &remark)
{
    if (remark.isEmpty())
        return remark;
    QString shown = remark;
    qsizetype found = -1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // Example: with "Pipe A" stored, using "pipe a" moves "Pipe A" to the top and returns it.
        if (entries_.at(i).compare(remark, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        entries_.prepend(remark);
    } else {
        shown = entries_.at(found);
        entries_.move(found, 0);
    }
    // Only a new remark can push the list over the cap; the entry beyond the twentieth is dropped.
    while (entries_.size() > MaxEntries)
        entries_.removeAt(MaxEntries);
    return shown;
}

bool RemarkHistory::read(const QString &path)
{
    error_.clear();
    entries_.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path, reason);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n(%2)").arg(path, file.errorString());
        return false;
    }
    int badLines = 0;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        bool ok = true;
        const QString text = Cp932::decode(line, &ok);
        // A line that fails to decode or holds a zero character counts as bad and is skipped;
        // reading goes on.
        if (!ok || text.contains(QChar(0))) {
            ++badLines;
            continue;
        }
        // Lines past the twentieth are still decoded and checked, so they can count as bad, but
        // they are not kept.
        if (entries_.size() < MaxEntries)
            entries_.append(text);
    }
    if (badLines > 0) {
        error_ = QStringLiteral("ファイルに読めない行があります (%1 行): %2").arg(badLines).arg(path);
        return false;
    }
    return true;
}

bool RemarkHistory::write(const QString &path)
{
    error_.clear();
    if (entries_.isEmpty())
        return true;
    QByteArray bytes;
    for (const QString &entry : entries_) {
        QString line = entry;
        // A line break inside a remark would split it into two entries on the next read, so it
        // becomes a blank.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += Cp932::encode(line) + "\r\n";
    }
    StagedFile file(path);
    if (!file.write(bytes)) {
        error_ = QStringLiteral("ファイルに書き込めません: %1\n(%2)").arg(path, file.reason());
        return false;
    }
    return true;
}

} // namespace kolvat
