/*
 * Holds two fixed name lists and searches a colon-separated path for the first executable. The
 * outer loop runs over names and the inner over folders, so list order beats folder order. For
 * example, with names {gedit, kate}, path "/opt/bin::/usr/bin", kate in /opt/bin and gedit in
 * /usr/bin, the empty entry is dropped and /usr/bin/gedit is returned.
 */
#include "editor/utility/AccessorySearch.h"

#include <QDir>
#include <QFileInfo>

namespace kolvat {

const QStringList &AccessorySearch::textEditors()
{
    // Built once on the first call and returned by reference afterwards.
    static const QStringList names{QStringLiteral("gnome-text-editor"),
                                   QStringLiteral("gedit"),
                                   QStringLiteral("kwrite"),
                                   QStringLiteral("kate"),
                                   QStringLiteral("mousepad"),
                                   QStringLiteral("pluma"),
                                   QStringLiteral("xed"),
                                   QStringLiteral("featherpad"),
                                   QStringLiteral("leafpad")};
    return names;
}

const QStringList &AccessorySearch::calculators()
{
    static const QStringList names{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                   QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                   QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return names;
}

QString AccessorySearch::find(const QStringList &names, const QString &pathVariable)
{
    const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        for (const QString &folder : folders) {
            // Entries such as "." or "bin" are skipped.
            if (QDir::isRelativePath(folder))
                continue;
            const QFileInfo candidate(QDir(folder).filePath(name));
            // A directory or a non-executable file of that name is passed over.
            if (candidate.isFile() && candidate.isExecutable())
                return candidate.absoluteFilePath();
        }
    }
    return {};
}

} // namespace kolvat
