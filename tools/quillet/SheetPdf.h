#pragma once

#include "tools/quillet/PrintJob.h"

#include <QString>

namespace kolvat {

// Writes the sheet of a job as a PDF file, whole: into a temporary file beside
// it that is renamed over the old one only when every page was written.
class SheetPdf {
public:
    // False with *error naming the file and the reason.
    static bool write(const PrintJob &job, const QString &path, QString *error);
};

} // namespace kolvat
