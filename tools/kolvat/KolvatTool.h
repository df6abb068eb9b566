#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kolvat {

// The command-line tool for users with many price files: create, show,
// recalculate, export and check price files without the window.
// run() takes the arguments after the program name and writes to the two
// byte buffers; it returns the exit status (0 fine, 1 a file failed or a check
// found something, 2 wrong usage or a file of the wrong size).
class KolvatTool {
public:
    int run(const QStringList& arguments);

    const QByteArray& standardOutput() const { return out_; }
    const QByteArray& standardError() const { return err_; }

private:
    int commandNew(const QStringList& args);
    int commandShow(const QStringList& args);
    int commandRecalc(const QStringList& args);
    int commandExport(const QStringList& args);
    int commandCheck(const QStringList& args);

    void print(const QString& text);          // standard output, in the output encoding
    void printUtf8(const QString& text);      // standard output, UTF-8 (messages)
    void error(const QString& text);          // standard error, one line

    QByteArray out_;
    QByteArray err_;
    bool utf8_ = false;
};

} // namespace kolvat
