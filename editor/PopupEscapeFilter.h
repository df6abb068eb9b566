#pragma once

#include <QObject>

namespace kolvat {

// Esc pressed while a popup is open (the list of a drop-down box, a menu)
// closes the popup and does nothing else. Without this the popup closes while
// Qt looks for a shortcut, and the window's Esc command (undo in the editor)
// then runs as well. Installed on the application, it claims Esc for the open
// popup before any shortcut is tried.
class PopupEscapeFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Installs one filter on the application (a second call does nothing).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kolvat
