#pragma once

#include "tools/quillet/PrintJob.h"

#include <QString>

namespace kolvat {

// Reads the three hand-off files of the price editor from a folder:
// "Print.conf", "print_header.dat" and "print_data.dat" (code page 932, CR LF
// or LF). Everything is read and checked before the job is given out, so a
// missing, empty or garbled file never leads to a sheet printed from half-read
// data; the error names the file and what is wrong with it.
class HandOffReader {
public:
    bool read(const QString &folder);

    const PrintJob &job() const { return job_; }
    QString errorString() const { return error_; }

private:
    bool readConf(const QString &path);
    bool readHeader(const QString &path);
    bool readData(const QString &path);
    bool fail(const QString &message);

    PrintJob job_;
    QString error_;
};

} // namespace kolvat
