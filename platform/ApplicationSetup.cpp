/*
 * Prepares the Qt application before any window appears. prepareApplication raises the open-file
 * limit, selects the Fusion style, registers the Japanese font substitutes and installs Qt's
 * Japanese translation, in that order.
 */
#include "platform/ApplicationSetup.h"

#include "controls/JapaneseFonts.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <sys/resource.h>

namespace kolvat {

void prepareApplication()
{
    raiseOpenFileLimit();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    registerJapaneseFontSubstitutes();
    installQtJapanese();
}

bool installQtJapanese()
{
    // The static pointer remembers the translator for the rest of the process, so a later call
    // returns true without loading it again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    // The application object is the parent, so it owns the translator once it is installed; a
    // translator that never installs is deleted below.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QStringLiteral("/usr/share/qt6/translations")};
    // Qt's own translations folder is tried first, then the fixed system folder; the first folder
    // where the file loads and also installs wins.
    for (const QString &folder : folders) {
        if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                             folder)
            && QCoreApplication::installTranslator(translator)) {
            installed = translator;
            return true;
        }
    }
    delete translator;
    return false;
}

bool raiseOpenFileLimit()
{
    struct rlimit limit { };
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    // Already at the hard limit, so there is nothing to raise and this counts as success.
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace kolvat
