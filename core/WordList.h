#pragma once

#include <QString>
#include <QStringList>

namespace kolvat {

// A word list behind one drop-down of the basic data dialog: entries most
// recently registered first, at most 40, kept in a plain list file of the
// program folder (code page 932, one entry per line, CR LF).
class WordList {
public:
    static constexpr int MaxEntries = 40;

    WordList() = default;
    explicit WordList(const QStringList &entries) { setEntries(entries); }

    const QStringList &entries() const { return entries_; }
    // Keeps the first MaxEntries entries.
    void setEntries(const QStringList &entries);
    bool isEmpty() const { return entries_.isEmpty(); }

    // Registers a text used at register: an empty text changes nothing; a
    // text already in the list (compared exactly) moves to the front; a new
    // one is put in front, and the entry pushed beyond MaxEntries drops out.
    void registerText(const QString &text);

    // Replaces the entries by the lines of the file at path. Lines end with
    // CR LF or LF; blank lines are no entries and are skipped.
    //
    // - No file: the entries stay as they are (the built-in list); true.
    // - A file that cannot be opened or read: the entries stay, false with
    //   errorString(), and isWritable() becomes false, so that closing the
    //   dialog does not replace a file nobody could read by another list.
    // - Lines that are not valid code page 932 are skipped, and lines after
    //   the 40th are not taken: false with errorString(); the good entries
    //   are in the list, and the next save writes the file without the
    //   others.
    bool load(const QString &path);

    // Writes the entries whole through a temporary file renamed over the old
    // one. An empty list leaves the file untouched (true). A list whose file
    // could not be read (isWritable() false) is not written (true). False
    // with errorString() when the file cannot be written; the old file stays.
    bool save(const QString &path);

    // The bytes save() writes.
    static QByteArray format(const QStringList &entries);

    bool isWritable() const { return writable_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    QStringList entries_;
    QString error_;
    bool writable_ = true;
};

} // namespace kolvat
