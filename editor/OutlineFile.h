#pragma once

#include <QList>
#include <QString>

namespace kolvat {

// The tree outline text of the spiral-duct editions ("new.item" in the
// program folder): one node per line, the number of leading tabs or blanks
// giving the node's depth. A line indented deeper than one level below the
// line before it becomes a child of that line; blank lines are skipped.
class OutlineFile {
public:
    struct Node {
        int level = 0; // 0 for a top node; at most the previous node's level + 1
        QString text;
        friend bool operator==(const Node &, const Node &) = default;
    };

    static QList<Node> parse(const QString &text);

    // Reads and parses a code page 932 file. A missing or unreadable file, or
    // one that is not valid code page 932, fails with an error text.
    bool read(const QString &path);

    const QList<Node> &nodes() const { return nodes_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    QList<Node> nodes_;
    QString error_;
};

} // namespace kolvat
