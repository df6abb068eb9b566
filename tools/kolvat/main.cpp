/*
 * Entry point of kolvat: runs one command with the locale's terminal encoding, then writes the
 * collected standard output and standard error.
 */
#include "tools/kolvat/KolvatTool.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    kolvat::KolvatTool tool;
    // QCoreApplication has set the locale from the environment.
    tool.setTerminalCodeset(kolvat::TerminalEncoding::localeCodeset());
    const int status = tool.run(app.arguments().mid(1));
    const QByteArray &out = tool.standardOutput();
    const QByteArray &err = tool.standardError();
    // Output appears only after the command has finished.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return status;
}
