#pragma once

#include "tools/kolvat/TerminalEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kolvat {

// The command-line tool for users with many price files: create, show,
// recalculate, export and check price files without the window, and revise
// them (diff and import, in RevisionCommands).
// run() takes the arguments after the program name and writes to the two
// byte buffers; it returns the exit status (0 fine, 1 a file failed or a check
// found something, 2 wrong usage or a file of the wrong size; diff: 0 equal,
// 1 different, 2 trouble).
class KolvatTool {
public:
    int run(const QStringList &arguments);

    // The character set of the user's terminal (nl_langinfo(CODESET));
    // text for the terminal follows it. UTF-8 until set.
    void setTerminalCodeset(const QByteArray &codeset) { terminal_ = TerminalEncoding(codeset); }

    const QByteArray &standardOutput() const { return out_; }
    const QByteArray &standardError() const { return err_; }

private:
    int commandNew(const QStringList &args);
    int commandShow(const QStringList &args);
    int commandRecalc(const QStringList &args);
    int commandExport(const QStringList &args);
    int commandCheck(const QStringList &args);

    // What print() writes: the terminal's encoding, or forced by --utf8 or
    // --cp932.
    enum class OutputEncoding { Terminal, Utf8, Cp932 };

    void print(const QString &text);        // standard output, in the output encoding
    void printMessage(const QString &text); // standard output, in the terminal's encoding (messages)
    void error(const QString &text);        // standard error, one line, in the terminal's encoding

    QByteArray out_;
    QByteArray err_;
    OutputEncoding encoding_ = OutputEncoding::Terminal;
    TerminalEncoding terminal_;
};

} // namespace kolvat
