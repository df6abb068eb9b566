/*
 * Restores and saves the editor window's position and size through a WindowPositionFile kept in
 * the program folder under the edition's executable name. restore builds its defaults from the
 * primary screen's work area and the design size, reads the file and applies the placement brought
 * onto that work area. save reads the file first so that the rewrite keeps its other lines.
 */
#include "editor/WindowPlacement.h"

#include "core/Edition.h"
#include "core/ProgramFolder.h"
#include "editor/WindowPositionFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kolvat::WindowPlacement {

namespace {

WindowPositionFile positionFile(const Edition &edition)
{
    return WindowPositionFile(ProgramFolder::programFile(edition.executableName() + QStringLiteral(".ini")));
}

} // namespace

void restore(QWidget *window, const Edition &edition, QSize designSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the work area is taken as a design-sized rectangle at the origin.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), designSize);
    const WindowPositionFile::Placement defaults{workArea.y(), workArea.x(), designSize.width(), designSize.height()};
    WindowPositionFile file = positionFile(edition);
    file.read(); // an unreadable file gives the defaults, as a missing one
    const auto p = file.placementOnWorkArea(workArea, defaults);
    window->resize(p.width, p.height);
    window->move(p.left, p.top);
}

bool save(const QWidget *window, const Edition &edition, QString *error)
{
    WindowPositionFile file = positionFile(edition);
    file.read(); // other sections and keys of the file are kept
    // The frame's top left is saved with the client area's size, which matches restore, where
    // resize sets the client size and move places the frame.
    const QRect frame = window->frameGeometry();
    if (file.write({frame.y(), frame.x(), window->width(), window->height()}))
        return true;
    *error = file.errorString();
    return false;
}

} // namespace kolvat::WindowPlacement
