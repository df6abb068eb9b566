#include "editor/EditorApplication.h"

#include "controls/JapaneseFonts.h"
#include "editor/PopupEscapeFilter.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace kolvat {

void prepareEditorApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    registerJapaneseFontSubstitutes();
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    PopupEscapeFilter::install();
}

} // namespace kolvat
