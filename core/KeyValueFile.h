#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace kolvat {

// The settings files of the programs: code page 932 text, one "key=value"
// line each, keys normally written in brackets ("[FILE_NAME1]=...").
//
// Reading: lines end with CR LF or a bare LF (a last line without an end
// counts). Each line is split at its first "=": the key is the text before
// it, exactly as it stands (brackets, letter case and blanks included), the
// value everything after it. Empty lines and lines without "=" are skipped.
// A line whose bytes are not valid code page 932 is skipped and reported
// (hasError), so a garbled value never reaches memory and is never written
// back. Reading never stops at a bad line; it stops only at a read error.
//
// Writing: the whole file in the given order, "key=value" + CR LF per line,
// through a temporary file renamed over the old one, so a failed write leaves
// the old file as it was.
class KeyValueFile {
public:
    using Entry = std::pair<QString, QString>;

    KeyValueFile() = default;

    // Reads path. Returns false when the file is missing (exists() false,
    // no error), cannot be opened or read (error; the lines read before the
    // failure stay in entries()), or held undecodable lines (error; the
    // other lines are in entries()).
    bool read(const QString &path);

    // Parses bytes already in memory by the same rules.
    void parse(const QByteArray &bytes);

    // Whether the last read() found a file at the path.
    bool exists() const { return exists_; }

    // Every line in file order, repeated keys included.
    const QList<Entry> &entries() const { return entries_; }

    // The value of the last line with this exact key; nullopt when none.
    std::optional<QString> value(const QString &key) const;

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // Writes the lines. A CR or LF inside a key or value would start a new
    // line in the file and is written as a blank. Returns false and keeps the
    // old file when the file cannot be written or a text holds characters
    // without a code page 932 form; *error then names the file and reason
    // (the characters, "「€」はこのファイルに保存できません").
    static bool write(const QString &path, const QList<Entry> &lines, QString *error = nullptr);

    // The bytes write() would put in the file (a character without a code
    // page 932 form as "?").
    static QByteArray format(const QList<Entry> &lines);

private:
    QList<Entry> entries_;
    QString error_;
    bool exists_ = false;
};

} // namespace kolvat
