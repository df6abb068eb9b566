#pragma once

#include <QByteArray>

namespace kolvat {

// Temporary files that an interrupted run must not leave behind. A save
// (StagedFile) registers its temporary file while it exists; a signal that
// ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) removes every
// registered file first and then ends the program as the signal would have. The handler only
// walks a list that is never shrunk and calls unlink(), so it is safe at any
// moment of the run.
class StagedFileCleanup {
public:
    // Installs the handlers once per process; later calls do nothing.
    static void installSignalHandlers();

    // Registers a temporary file (its encoded path); the returned token
    // unregisters it once it is renamed or removed.
    static int add(const QByteArray &path);
    static void forget(int token);
};

} // namespace kolvat
