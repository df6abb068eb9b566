/*
 * Reads and writes the code page 932 "key=value" settings files. read opens the path as a regular
 * input file and hands its bytes to parse. It then combines any read error with parse's report of
 * undecodable lines in error_, and value looks entries up afterwards. write refuses text that has
 * no code page 932 form before touching the file; otherwise it stages format's bytes through a
 * temporary file.
 */
#include "core/KeyValueFile.h"

#include "core/ByteLines.h"
#include "core/Cp932.h"
#include "core/InputFile.h"
#include "core/StagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace kolvat {

namespace {

// A CR or LF inside a key or value becomes a blank, so each entry stays on one line of the written
// file.
QString withoutLineBreaks(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

bool KeyValueFile::read(const QString &path)
{
    // State from an earlier read is dropped first, so the same object can read again.
    entries_.clear();
    error_.clear();
    exists_ = QFileInfo::exists(path);
    // A missing file returns false with error_ still empty, which tells it apart from a file that
    // cannot be opened.
    if (!exists_)
        return false;
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path, reason);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The read status is taken before parse, which may set error_ itself. A read error's message
    // then comes first and any bad-line list after it.
    const bool readFailed = file.error() != QFileDevice::NoError;
    const QString readError = file.errorString();
    parse(bytes);
    if (readFailed) {
        const QString message = QStringLiteral("ファイルを読み込めません: %1\n(%2)").arg(path, readError);
        error_ = error_.isEmpty() ? message : message + u'\n' + error_;
    } else if (!error_.isEmpty()) {
        // Only the bad-line report lacks the path, so the path is put in front of it.
        error_ = QStringLiteral("%1\n%2").arg(path, error_);
    }
    return error_.isEmpty();
}

void KeyValueFile::parse(const QByteArray &bytes)
{
    QList<int> badLines;
    const QList<QByteArrayView> lines = ByteLines::split(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const int lineNumber = int(i + 1);
        // Split on the bytes: "=" (0x3D) is never a trail byte of code page
        // 932, so the first "=" byte is the first "=" character.
        const qsizetype eq = line.indexOf('=');
        // Lines without a '=' are skipped before decoding, so such a line is never reported even
        // when its bytes are invalid.
        if (eq < 0)
            continue;
        bool ok = false;
        const QString text = Cp932::decode(line, &ok);
        if (!ok) {
            badLines.append(lineNumber);
            continue;
        }
        // The first '=' byte decodes to the first '=' character, so eqText is always found.
        // "[A]=x=y" gives key "[A]" and value "x=y".
        const qsizetype eqText = text.indexOf(u'=');
        entries_.append({text.left(eqText), text.mid(eqText + 1)});
    }
    if (!badLines.isEmpty()) {
        QStringList numbers;
        for (int n : badLines)
            numbers.append(QString::number(n));
        // Line numbers count from 1 over every split line, giving for example "(行 3, 7)".
        error_ = QStringLiteral("文字コードが正しくない行を読み飛ばしました (行 %1)").arg(numbers.join(u", "));
    }
}

std::optional<QString> KeyValueFile::value(const QString &key) const
{
    // The search runs from the end, so the last of repeated keys wins.
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
        if (it->first == key)
            return it->second;
    }
    return std::nullopt;
}

QByteArray KeyValueFile::format(const QList<Entry> &lines)
{
    QByteArray bytes;
    for (const Entry &e : lines) {
        bytes += Cp932::encode(withoutLineBreaks(e.first));
        bytes += '=';
        bytes += Cp932::encode(withoutLineBreaks(e.second));
        bytes += "\r\n";
    }
    return bytes;
}

bool KeyValueFile::write(const QString &path, const QList<Entry> &lines, QString *error)
{
    // A text the code page cannot hold would be stored as "?": the file is
    // left as it was and the characters are named instead.
    QString whole;
    // Keys and values are joined into one text, so a single check names every refused character,
    // and nothing is written when any is found.
    for (const Entry &e : lines)
        whole += e.first + e.second;
    const QString refusal = Cp932::refusal(whole);
    if (!refusal.isEmpty()) {
        if (error)
            *error = QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, refusal);
        return false;
    }
    StagedFile file(path);
    QString message;
    if (!file.write(format(lines))) {
        message = file.failedStep() == StagedFile::Step::Create
            ? QStringLiteral("ファイルを作成できません: %1\n(%2)").arg(path, file.reason())
            : QStringLiteral("ファイルに書き込めません: %1\n(%2)").arg(path, file.reason());
    }
    // On success *error is set to the empty string.
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace kolvat
