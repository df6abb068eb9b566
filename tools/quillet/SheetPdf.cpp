/*
 * Writes a job's sheet as a PDF through QSaveFile, so the target is replaced only on commit. Any
 * failure is reported through a message, which is empty on success.
 */
#include "tools/quillet/SheetPdf.h"

#include "tools/quillet/SheetPainter.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace kolvat {

bool SheetPdf::write(const PrintJob &job, const QString &path, QString *error)
{
    QSaveFile file(path);
    QString message;
    if (!file.open(QIODevice::WriteOnly)) {
        message = QStringLiteral("PDF ファイルを作成できません: %1\n%2").arg(path, file.errorString());
    } else {
        bool painted = false;
        {
            // Scoped so the writer is destroyed and finishes the PDF before the file's error state
            // is checked and commit is called.
            QPdfWriter writer(&file);
            writer.setTitle(job.dataTitle);
            writer.setCreator(QStringLiteral("quillet"));
            painted = SheetPainter(job).paint(writer);
        }
        if (!painted || file.error() != QFileDevice::NoError || !file.commit())
            message = QStringLiteral("PDF ファイルに書き込めません: %1\n%2").arg(path, file.errorString());
    }
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace kolvat
