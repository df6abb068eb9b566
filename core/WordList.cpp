/*
 * Keeps a most-recent-first list of at most MaxEntries texts and moves it to and from a code page
 * 932 file. load splits the file into byte lines and decodes each one separately, so a bad line
 * costs only that line, and it records which lines were skipped or left out. save writes the bytes
 * of format through StagedFile. writable_ links the two: a failed open or read sets it false, and
 * save then does not write, so a file that could not be read is not replaced.
 */
#include "core/WordList.h"

#include "core/InputFile.h"

#include "core/ByteLines.h"
#include "core/Cp932.h"
#include "core/StagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace kolvat {

void WordList::setEntries(const QStringList &entries)
{
    entries_ = entries.mid(0, MaxEntries);
}

void WordList::registerText(const QString &text)
{
    if (text.isEmpty())
        return;
    // Moving instead of prepending keeps the list free of duplicates: a text found at index 3 goes
    // to index 0, the entries before it shift down one, and the size stays the same.
    const qsizetype found = entries_.indexOf(text);
    if (found >= 0)
        entries_.move(found, 0);
    else
        entries_.prepend(text);
    // Only the prepend branch can grow the list past MaxEntries. With 40 entries, a new text makes
    // 41, and index 40 (the oldest entry) is removed.
    while (entries_.size() > MaxEntries)
        entries_.removeAt(MaxEntries);
}

bool WordList::load(const QString &path)
{
    error_.clear();
    // Reset on every load, so a missing file leaves the list writable even after an earlier load
    // failed.
    writable_ = true;
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path, reason);
        writable_ = false;
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n%2").arg(path, file.errorString());
        writable_ = false;
        return false;
    }

    QStringList entries;
    QStringList badLines;
    int dropped = 0;
    const QList<QByteArrayView> lines = ByteLines::split(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype lineNumber = i + 1;
        if (line.isEmpty())
            continue;
        bool ok = false;
        const QString text = Cp932::decode(line, &ok);
        // A decoded NUL character also makes the line bad; such a line is listed by its 1-based
        // number, not counted as dropped.
        if (!ok || text.contains(QChar(0))) {
            badLines.append(QString::number(lineNumber));
            continue;
        }
        // Counting goes on after the 40th good line, so the message can say how many entries were
        // left out.
        if (entries.size() < MaxEntries)
            entries.append(text);
        else
            ++dropped;
    }
    // The good lines replace the list even when problems are reported below; only the returned
    // value and error_ carry the failure.
    entries_ = entries;

    QStringList problems;
    if (!badLines.isEmpty())
        problems.append(QStringLiteral("文字コードが正しくない行を読み飛ばしました (行 %1)").arg(badLines.join(u", ")));
    if (dropped > 0)
        problems.append(
            QStringLiteral("一覧は %1 件までです。残りの %2 件は読み込みませんでした").arg(MaxEntries).arg(dropped));
    if (!problems.isEmpty())
        error_ = path + u'\n' + problems.join(u'\n');
    return error_.isEmpty();
}

QByteArray WordList::format(const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &entry : entries) {
        QString line = entry;
        // A CR or LF inside an entry would split it into two lines at the next load, so each one
        // becomes a blank.
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += Cp932::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WordList::save(const QString &path)
{
    error_.clear();
    if (entries_.isEmpty() || !writable_)
        return true;
    const QByteArray bytes = format(entries_);
    StagedFile file(path);
    if (!file.write(bytes)) {
        error_ = file.failedStep() == StagedFile::Step::Create
            ? QStringLiteral("ファイルを作成できません: %1\n%2").arg(path, file.reason())
            : QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, file.reason());
        return false;
    }
    return true;
}

} // namespace kolvat
