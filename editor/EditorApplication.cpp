/*
 * Runs the setup shared by the suite's programs, then makes a 12-pixel ＭＳ Ｐゴシック the application
 * font. It must run before any widget is made, because widgets made afterwards take this font.
 */
#include "editor/EditorApplication.h"

#include "platform/ApplicationSetup.h"

#include <QApplication>
#include <QFont>

namespace kolvat {

void prepareEditorApplication()
{
    prepareApplication();
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

} // namespace kolvat
