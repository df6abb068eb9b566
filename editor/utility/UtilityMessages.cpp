/*
 * Assembles the information menu's box texts from their inputs; each function only joins strings
 * and formats numbers, with no state.
 */
#include "editor/utility/UtilityMessages.h"

namespace kolvat {

QString UtilityMessages::release(const QString &title)
{
    // The title, a line break, then a fixed release line.
    return title + QStringLiteral("\nRelease 20040815");
}

QString UtilityMessages::version(const QString &title)
{
    return title + QStringLiteral("\nVersion2.20");
}

QString UtilityMessages::installFolder(const QString &longFolder)
{
    return QStringLiteral("現在のインストールフォルダー\n") + longFolder;
}

QString UtilityMessages::memory(const MemoryInfo &info)
{
    // "Free" shows availableBytes, which holds MemAvailable or else MemFree; the two arg calls
    // fill %1 and then %2, and the numbers are plain digits without grouping.
    return QStringLiteral("現在のメモリーは\nFree %1 / Total %2 Bytes").arg(info.availableBytes).arg(info.totalBytes);
}

QString UtilityMessages::screen(QSize size)
{
    return QStringLiteral("現在の画面解像度は\n%1×%2").arg(size.width()).arg(size.height());
}

QString UtilityMessages::helpMissing(const QString &path)
{
    return QStringLiteral("ヘルプファイルが見つかりません。\n%1").arg(path);
}

QString UtilityMessages::helpNotOpened(const QString &path)
{
    return QStringLiteral("ヘルプファイルを開くプログラムがありません。\n%1").arg(path);
}

QString UtilityMessages::noTextEditor(const QStringList &tried)
{
    // The tried names are joined with ", ", so {"gedit", "kate"} gives "gedit, kate"; an empty
    // list leaves the last line empty.
    return QStringLiteral(
               "テキストエディタが見つからないため、起動できません。\n次のいずれかをインストールしてください:\n%1")
        .arg(tried.join(QStringLiteral(", ")));
}

QString UtilityMessages::noCalculator(const QStringList &tried)
{
    return QStringLiteral(
               "電卓のプログラムが見つからないため、起動できません。\n次のいずれかをインストールしてください:\n%1")
        .arg(tried.join(QStringLiteral(", ")));
}

QString UtilityMessages::notStarted(const QString &program)
{
    return QStringLiteral("プログラムを起動できません。\n%1").arg(program);
}

} // namespace kolvat
