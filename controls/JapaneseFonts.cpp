#include "controls/JapaneseFonts.h"

#include <QFont>
#include <QStringList>

namespace kolvat {

void registerJapaneseFontSubstitutes()
{
    // The fixed-pitch Gothic must stay fixed-pitch: the price columns are laid
    // out by character count in the print files and read that way on screen.
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                             QStringLiteral("Noto Sans Mono CJK JP")};
    const QStringList pgothic{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    const QStringList mincho{QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP"),
                             QStringLiteral("IPAGothic")};
    const QStringList pmincho{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"),
                              QStringLiteral("IPAPGothic")};

    struct Substitute {
        const char16_t *family;
        const QStringList *faces;
    };
    const Substitute table[] = {
        {u"ＭＳ ゴシック", &gothic}, {u"MS Gothic", &gothic},     {u"ＭＳ Ｐゴシック", &pgothic},
        {u"MS PGothic", &pgothic},   {u"MS UI Gothic", &pgothic}, {u"ＭＳ 明朝", &mincho},
        {u"MS Mincho", &mincho},     {u"ＭＳ Ｐ明朝", &pmincho},  {u"MS PMincho", &pmincho},
    };
    for (const Substitute &s : table) {
        const QString family = QString::fromUtf16(s.family);
        // insertSubstitutions appends; only register once per family.
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, *s.faces);
    }
}

} // namespace kolvat
