/*
 * Holds four WordList objects indexed by the List enum and fills them with the built-in entries at
 * construction, so those are in place before any loadAll. Each list's file name is built from the
 * edition family's prefix and the list's suffix, joined to the program folder. loadAll and saveAll
 * run the same index loop over the four lists and collect each failing list's errorString in list
 * order. registerTexts hands one text to each list.
 */
#include "core/BasicDataWordLists.h"

#include "core/ProgramFolder.h"

namespace kolvat {

BasicDataWordLists::BasicDataWordLists(EditionFamily family, const QString &programFolder)
    : family_(family),
      programFolder_(programFolder)
{
    // The cast List(i) relies on the enum values 0..3 matching Count and the array order.
    for (int i = 0; i < Count; ++i)
        lists_[i].setEntries(builtInEntries(List(i)));
}

QStringList BasicDataWordLists::builtInEntries(List list)
{
    switch (list) {
    case Names: {
        static const char16_t *const BuiltInNames[] = {
            u"Y型ストレーナ",
            u"スイングチャッキ弁",
            u"ストップ弁",
            u"ソルダ－ストップ弁",
            u"チャッキ弁",
            u"バタフライ弁 JIS10K",
            u"バタフライ弁 JIS5K",
            u"ﾌﾚｷｼﾌﾞﾙｼﾞｮｲﾝﾄ(ﾍﾞﾛ-ｽﾞ形)",
            u"フレキシブル継手",
            u"ボ－ル弁",
            u"圧力計",
            u"温度計",
            u"逆止弁 JIS10K",
            u"逆止弁 JIS5K",
            u"三方弁(冷温水ｺｲﾙ廻り)",
            u"仕切弁 JIS10K",
            u"仕切弁 JIS5K",
            u"自動エア抜弁",
            u"小便器",
            u"障害者用大便器",
            u"伸縮継手",
            u"単式エキスパン",
            u"二方弁",
            u"二方弁(冷温水ｺｲﾙ廻り)",
            u"防振継手(ﾍﾞﾛ-ｽﾞ形)",
            u"洋風大便器",
            u"和風大便器",
        };
        // The entries keep the table's order, one QString per UTF-16 literal.
        QStringList names;
        for (const char16_t *name : BuiltInNames)
            names.append(QString::fromUtf16(name));
        return names;
    }
    case Units: return {QStringLiteral("ｍ"), QStringLiteral("本"), QStringLiteral("kg"), QStringLiteral("枚")};
    // Second names and makers have no built-in entries and fall through to the empty list.
    case SecondNames:
    case Makers: break;
    }
    return {};
}

QString BasicDataWordLists::fileName(EditionFamily family, List list)
{
    static const char *const Prefixes[] = {"ex_kigu_", "dx_kigu_", "dx_spilal_"};
    static const char *const Suffixes[] = {"namelist.DAT", "sublist.DAT", "cilist.DAT", "makerlist.DAT"};
    // int(family) indexes Prefixes and list indexes Suffixes, so both enum orders must match these
    // arrays; for example, family index 1 with Units gives "dx_kigu_cilist.DAT".
    return QString::fromLatin1(Prefixes[int(family)]) + QString::fromLatin1(Suffixes[list]);
}

QString BasicDataWordLists::filePath(List list) const
{
    return ProgramFolder::join(programFolder_, fileName(family_, list));
}

QStringList BasicDataWordLists::loadAll()
{
    QStringList problems;
    for (int i = 0; i < Count; ++i) {
        if (!lists_[i].load(filePath(List(i))))
            problems.append(lists_[i].errorString());
    }
    return problems;
}

QStringList BasicDataWordLists::saveAll()
{
    QStringList errors;
    for (int i = 0; i < Count; ++i) {
        if (!lists_[i].save(filePath(List(i))))
            errors.append(lists_[i].errorString());
    }
    return errors;
}

void BasicDataWordLists::registerTexts(const std::array<QString, Count> &texts)
{
    for (int i = 0; i < Count; ++i)
        lists_[i].registerText(texts[i]);
}

} // namespace kolvat
