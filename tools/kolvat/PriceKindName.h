#pragma once

#include <QString>

namespace kolvat {

// The name of price kind 1..7 as the tool prints it: "LEVEL1".."LEVEL5",
// "原価", "定価"; empty for any other number.
inline QString priceKindName(int kind)
{
    static const QString names[] = {QString(),
                                    QStringLiteral("LEVEL1"),
                                    QStringLiteral("LEVEL2"),
                                    QStringLiteral("LEVEL3"),
                                    QStringLiteral("LEVEL4"),
                                    QStringLiteral("LEVEL5"),
                                    QStringLiteral("原価"),
                                    QStringLiteral("定価")};
    return kind >= 1 && kind <= 7 ? names[kind] : QString();
}

} // namespace kolvat
