#pragma once

namespace kolvat {

// What every program of the suite (kolvatf, fitdialog, hostsim) and every
// test of their windows sets up on the application object before the first
// window: the Fusion style, the Japanese font names the windows ask for, Qt's
// own texts in Japanese, and the open-file limit.
void prepareApplication();

// Installs Qt's Japanese translation (qtbase_ja), so the buttons, menus and
// file dialogs Qt makes itself speak Japanese like the rest of the programs.
// False when the translation is not installed on this machine; installing
// it twice changes nothing.
bool installQtJapanese();

// Raises the soft limit of open file descriptors to the hard limit. A window
// on the copy-data bus holds one descriptor per connection; the usual soft
// limit of 1,024 is reached by a burst of connections long before the hard
// one. False when the limit could not be read or raised.
bool raiseOpenFileLimit();

} // namespace kolvat
