/*
 * Reads and rewrites the window position file as a list of raw byte lines, with line ends stripped
 * on reading. value, placement and placementOnWorkArea look up the section header and its key
 * lines by name, ignoring case, within the section's range of lines. write edits a copy of the
 * lines, saves it through StagedFile, and takes the copy over only when saving succeeded. Before
 * read, or after read of a missing file, there are no lines, so every value is absent and write
 * creates the section.
 */
#include "editor/WindowPositionFile.h"

#include "core/InputFile.h"
#include "core/StagedFile.h"

#include <QFile>

#include <algorithm>

namespace kolvat {

namespace {

const char *const PlacementKeys[] = {"Top", "Left", "Width", "Height"};

QByteArray sectionNameOf(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    // "[]" passes the size test and gives an empty name.
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSectionLine(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    return t.size() >= 2 && t.startsWith('[') && t.endsWith(']');
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

WindowPositionFile::WindowPositionFile(QString path)
    : path_(std::move(path))
{ }

bool WindowPositionFile::read()
{
    error_.clear();
    lines_.clear();
    QFile file(path_);
    if (!file.exists())
        return true;
    QString reason;
    if (!InputFile::open(file, &reason)) {
        error_ = InputFile::cannotOpen(path_, reason);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n(%2)").arg(path_, file.errorString());
        return false;
    }
    lines_ = data.split('\n');
    // A final newline leaves an empty last piece: "a\nb\n" splits into "a", "b", "" and keeps two
    // lines.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
    for (QByteArray &line : lines_)
        if (line.endsWith('\r'))
            line.chop(1);
    return true;
}

int WindowPositionFile::sectionBegin() const
{
    // The first matching header wins; a repeated section later in the file is neither read nor
    // changed.
    for (int i = 0; i < lines_.size(); ++i)
        if (isSectionLine(lines_[i]) && sameName(sectionNameOf(lines_[i]), Section))
            return i;
    return -1;
}

int WindowPositionFile::sectionEnd(int begin) const
{
    // The result is the index of the next header, or the line count, so the section's key lines
    // are those strictly between begin and end.
    int i = begin + 1;
    while (i < lines_.size() && !isSectionLine(lines_[i]))
        ++i;
    return i;
}

int WindowPositionFile::keyLine(int begin, int end, const QByteArray &key) const
{
    for (int i = begin + 1; i < end; ++i) {
        const int eq = lines_[i].indexOf('=');
        // eq > 0 skips lines that start with "="; only the first line with the key is used.
        if (eq > 0 && sameName(lines_[i].left(eq).trimmed(), key))
            return i;
    }
    return -1;
}

std::optional<int> WindowPositionFile::value(const QString &key) const
{
    const int begin = sectionBegin();
    if (begin < 0)
        return std::nullopt;
    const int line = keyLine(begin, sectionEnd(begin), key.toLatin1());
    if (line < 0)
        return std::nullopt;
    const QByteArray text = lines_[line].mid(lines_[line].indexOf('=') + 1).trimmed();
    bool ok = false;
    // Text such as "12px", or a number beyond int, fails to convert and counts as absent.
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

WindowPositionFile::Placement WindowPositionFile::placement(const Placement &defaults) const
{
    Placement p;
    p.top = value(QStringLiteral("Top")).value_or(defaults.top);
    p.left = value(QStringLiteral("Left")).value_or(defaults.left);
    p.width = value(QStringLiteral("Width")).value_or(defaults.width);
    p.height = value(QStringLiteral("Height")).value_or(defaults.height);
    return p;
}

bool WindowPositionFile::write(const Placement &placement)
{
    error_.clear();
    const int values[] = {placement.top, placement.left, placement.width, placement.height};

    // Edits a copy, so that lines_ still holds the lines as read when the save fails.
    WindowPositionFile edited(path_);
    edited.lines_ = lines_;
    int begin = edited.sectionBegin();
    if (begin < 0) {
        edited.lines_.append(QByteArray("[") + Section + "]");
        begin = int(edited.lines_.size()) - 1;
    }
    for (int k = 0; k < 4; ++k) {
        const QByteArray key = PlacementKeys[k];
        const QByteArray line = key + '=' + QByteArray::number(values[k]);
        // end is found again for each key because an insertion shifts the following header down:
        // with the section at 0, only Top at 1 and the next header at 2, Left goes in at 2 and the
        // header moves to 3.
        const int end = edited.sectionEnd(begin);
        const int at = edited.keyLine(begin, end, key);
        if (at >= 0)
            edited.lines_[at] = line;
        else
            edited.lines_.insert(end, line);
    }

    QByteArray data;
    for (const QByteArray &line : edited.lines_)
        data += line + "\r\n";

    StagedFile file(path_);
    if (!file.write(data)) {
        error_ = file.failedStep() == StagedFile::Step::Create
            ? QStringLiteral("ファイルを作成できません: %1\n(%2)").arg(path_, file.reason())
            : QStringLiteral("ファイルに書き込めません: %1\n(%2)").arg(path_, file.reason());
        return false;
    }
    // Only after a successful save do the kept lines match the file.
    lines_ = edited.lines_;
    return true;
}

WindowPositionFile::Placement WindowPositionFile::placementOnWorkArea(const QRect &workArea, const Placement &defaults,
                                                                      int minimumSize) const
{
    Placement p = placeOnWorkArea(placement(defaults), workArea, defaults, minimumSize);
    // A saved size larger than the work area would put the status bar and
    // the lower table off the screen.
    const auto width = value(QStringLiteral("Width"));
    const auto height = value(QStringLiteral("Height"));
    // The raw value decides whether to limit: Width=3000 on a 1920-pixel work area gives 1920,
    // while Width=50 has already become the default width, which is kept as it is.
    if (width && *width >= minimumSize)
        p.width = std::min(p.width, workArea.width());
    if (height && *height >= minimumSize)
        p.height = std::min(p.height, workArea.height());
    return p;
}

WindowPositionFile::Placement WindowPositionFile::placeOnWorkArea(Placement p, const QRect &workArea,
                                                                  const Placement &defaults, int minimumSize)
{
    if (p.width < minimumSize)
        p.width = defaults.width;
    if (p.height < minimumSize)
        p.height = defaults.height;
    // The 100-pixel margin keeps part of the window on the work area: with x=0 and width 1920, a
    // left of 1850 is past 1820 and becomes 0.
    if (p.left > workArea.x() + workArea.width() - 100 || p.left < workArea.x())
        p.left = workArea.x();
    if (p.top < workArea.y() || p.top > workArea.y() + workArea.height() - 100)
        p.top = workArea.y();
    return p;
}

} // namespace kolvat
