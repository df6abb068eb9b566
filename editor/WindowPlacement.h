#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace kolvat {

class Edition;

// Where the editor window stands between runs: its position file (program
// folder + the edition's executable name + ".ini").
namespace WindowPlacement {

// Places the window as the position file says, brought onto the work area of
// the primary screen (a saved size larger than the work area is limited to
// it); a missing or unreadable file gives the work area's top left corner and
// the design size.
void restore(QWidget *window, const Edition &edition, QSize designSize);

// Writes the window's position and size; false with *error set when the file
// could not be written.
bool save(const QWidget *window, const Edition &edition, QString *error);

} // namespace WindowPlacement
} // namespace kolvat
