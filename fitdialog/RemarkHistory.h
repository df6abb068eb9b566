#pragma once

#include <QString>
#include <QStringList>

namespace kolvat {

// The remarks sent with earlier entries, most recent first, at most 20. Kept
// in "comment.DAT" in the program folder, one remark per line.
class RemarkHistory {
public:
    static constexpr const char *FileName = "comment.DAT";
    static constexpr int MaxEntries = 20;

    const QStringList &entries() const { return entries_; }
    void setEntries(const QStringList &entries);
    bool isEmpty() const { return entries_.isEmpty(); }

    // Records a remark about to be sent and returns the text the remark box
    // should show: an empty remark changes nothing; a remark already held
    // (compared without regard to letter case) moves to the top and is shown
    // as it was stored; a new one goes on top; the oldest beyond 20 drops out.
    QString use(const QString &remark);

    // Reads path (code page 932, CR LF or LF). A missing file is no error and
    // leaves the history empty. Empty lines are skipped and only the first 20
    // remarks are kept. Returns false with errorString() on a read error or
    // undecodable lines (the good lines read stay).
    bool read(const QString &path);

    // Writes the history whole, CR LF, through a temporary file. An empty
    // history writes nothing and leaves an existing file alone.
    bool write(const QString &path);

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    QStringList entries_;
    QString error_;
};

} // namespace kolvat
