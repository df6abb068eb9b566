// "comment.DAT", the remarks of earlier entries, one per line.
#include "fitdialog/RemarkHistory.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

// The whole input becomes the remark file. read's result is ignored, so any bytes must still give
// at most MaxEntries entries, each non-empty and on one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    const QString name = QString::fromLatin1(RemarkHistory::FileName);
    const QString path = folder.write(name, bytesOf(data, size));

    RemarkHistory history;
    history.read(path);
    FUZZ_CHECK(history.entries().size() <= RemarkHistory::MaxEntries);
    for (const QString &entry : history.entries())
        FUZZ_CHECK(!entry.isEmpty() && !entry.contains(u'\n'));

    // Written and read again: the same remarks.
    if (!history.isEmpty()) {
        FUZZ_CHECK(history.write(path));
        const QByteArray written = folder.read(name);
        RemarkHistory reread;
        FUZZ_CHECK(reread.read(path));
        FUZZ_CHECK(reread.entries().size() == history.entries().size());
        // Each reread entry must equal its original with line breaks turned into blanks, the form
        // the writer stores. A second write from the reread copy must then reproduce the first
        // write's bytes.
        for (qsizetype i = 0; i < history.entries().size(); ++i)
            FUZZ_CHECK(reread.entries().at(i) == withBlanksForLineBreaks(history.entries().at(i)));
        FUZZ_CHECK(reread.write(path));
        FUZZ_CHECK(folder.read(name) == written);
    }

    // Using a remark puts it on top, once, and keeps at most twenty.
    if (!history.isEmpty()) {
        // The upper-cased last entry differs from a stored one at most in letter case. For a
        // stored "abc", use may show "abc" or "ABC"; either matches ignoring case and must now
        // head the list.
        const QString remark = history.entries().last().toUpper();
        const QString shown = history.use(remark);
        FUZZ_CHECK(shown.compare(remark, Qt::CaseInsensitive) == 0);
        FUZZ_CHECK(history.entries().first() == shown);
        FUZZ_CHECK(history.entries().size() <= RemarkHistory::MaxEntries);
    }
    return 0;
}
