/*
 * read opens the file, reads it whole and decodes it as code page 932, then parse turns the text
 * into a flat list of levels and texts. A failure at any step leaves nodes_ empty and sets error_.
 */
#include "editor/OutlineFile.h"

#include "core/Cp932.h"
#include "core/InputFile.h"

#include <QFile>

namespace kolvat {

QList<OutlineFile::Node> OutlineFile::parse(const QString &text)
{
    QList<Node> nodes;
    int previousLevel = -1;
    // Splitting on LF and then dropping a trailing CR accepts both CR LF and LF line ends.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Each leading tab or blank counts as one step of indent.
        int indent = 0;
        while (indent < line.size() && (line[indent] == QLatin1Char('\t') || line[indent] == QLatin1Char(' ')))
            ++indent;
        // A line of only blanks is skipped and does not change previousLevel.
        const QString nodeText = line.mid(indent).trimmed();
        if (nodeText.isEmpty())
            continue;
        // A node is never more than one level deeper than the one before it. The first node is
        // always level 0, since previousLevel starts at -1. Indents 0, 3, 1 give levels 0, 1, 1.
        const int level = std::min(indent, previousLevel + 1);
        nodes.append(Node{level, nodeText});
        previousLevel = level;
    }
    return nodes;
}

bool OutlineFile::read(const QString &path)
{
    error_.clear();
    // Cleared first, so a failed read leaves no nodes from an earlier file.
    nodes_.clear();
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path, reason);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n(%2)").arg(path, file.errorString());
        return false;
    }
    bool ok = false;
    const QString text = Cp932::decode(data, &ok);
    if (!ok) {
        error_ = QStringLiteral("ファイルの文字コードが不正です: %1").arg(path);
        return false;
    }
    nodes_ = parse(text);
    return true;
}

} // namespace kolvat
