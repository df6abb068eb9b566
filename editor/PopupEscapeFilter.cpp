#include "editor/PopupEscapeFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace kolvat {

void PopupEscapeFilter::install()
{
    if (!qApp || qApp->findChild<PopupEscapeFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new PopupEscapeFilter(qApp));
}

bool PopupEscapeFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
        // Accepted: no shortcut is tried, the key goes to the popup as a key
        // press, and the popup closes itself.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kolvat
