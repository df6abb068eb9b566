// The word lists of the sheet settings dialog: four list files per edition
// family ("ex_kigu_namelist.DAT" and so on), code page 932, one entry a line.
// The first byte picks the family and the list the rest of the input is
// read as; the other three lists have no file and keep their built-in
// entries.
#include "core/BasicDataWordLists.h"
#include "core/Cp932.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

using List = BasicDataWordLists::List;

// The entries as the writer stores them: line breaks as blanks.
QStringList withBlanks(QStringList entries)
{
    for (QString &entry : entries)
        entry = withBlanksForLineBreaks(entry);
    return entries;
}

// The lines of the file that may become entries: not blank, and valid code
// page 932 without a NUL (counted here on the bytes, apart from the reader).
qsizetype goodLines(const QByteArray &bytes, qsizetype *badLines)
{
    qsizetype good = 0;
    *badLines = 0;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        bool ok = false;
        const QString text = Cp932::decode(line, &ok);
        if (ok && !text.contains(QChar(0)))
            ++good;
        else
            ++*badLines;
    }
    return good;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto family = static_cast<EditionFamily>(data[0] % 3);
    const auto chosen = static_cast<List>((data[0] >> 2) % BasicDataWordLists::Count);
    const QByteArray bytes = bytesOf(data + 1, size - 1);

    const FuzzFolder &folder = FuzzFolder::instance();
    for (int f = 0; f < 3; ++f)
        for (int l = 0; l < BasicDataWordLists::Count; ++l)
            folder.remove(BasicDataWordLists::fileName(static_cast<EditionFamily>(f), List(l)));
    const QString name = BasicDataWordLists::fileName(family, chosen);
    folder.write(name, bytes);

    BasicDataWordLists lists(family, folder.path());
    const QStringList problems = lists.loadAll();
    const WordList &list = lists.list(chosen);

    // The lists without a file keep their built-in entries, without error.
    for (int l = 0; l < BasicDataWordLists::Count; ++l) {
        if (l != chosen) {
            FUZZ_CHECK(lists.list(List(l)).entries() == BasicDataWordLists::builtInEntries(List(l)));
            FUZZ_CHECK(!lists.list(List(l)).hasError());
        }
    }

    // At most forty entries, each one whole line of the file: never empty,
    // never a line break or NUL inside. Every good line is taken up to the
    // fortieth; bad lines and lines beyond it are reported, and only then.
    qsizetype badLines = 0;
    const qsizetype good = goodLines(bytes, &badLines);
    FUZZ_CHECK(list.entries().size() <= WordList::MaxEntries);
    FUZZ_CHECK(list.entries().size() == std::min<qsizetype>(good, WordList::MaxEntries));
    for (const QString &entry : list.entries())
        FUZZ_CHECK(!entry.isEmpty() && !entry.contains(u'\n') && !entry.contains(QChar(0)));
    const bool clean = badLines == 0 && good <= WordList::MaxEntries;
    FUZZ_CHECK(list.hasError() == !clean);
    FUZZ_CHECK(problems.size() == (clean ? 0 : 1));
    FUZZ_CHECK(list.isWritable());

    // Saved: an empty list leaves its file as it was; any other list is
    // written whole and reads again to the same entries without a problem,
    // and a second save writes the same bytes.
    const QStringList entries = list.entries();
    FUZZ_CHECK(lists.saveAll().isEmpty());
    const QByteArray written = folder.read(name);
    if (entries.isEmpty()) {
        FUZZ_CHECK(written == bytes);
    } else {
        FUZZ_CHECK(written == WordList::format(entries));
        BasicDataWordLists reread(family, folder.path());
        FUZZ_CHECK(reread.loadAll().isEmpty());
        FUZZ_CHECK(reread.list(chosen).entries() == withBlanks(entries));
        FUZZ_CHECK(reread.saveAll().isEmpty());
        FUZZ_CHECK(folder.read(name) == written);
    }

    // Registering a text used puts it in front, once, and keeps at most
    // forty; the entries it passes keep their order.
    WordList registered(entries);
    const QString text = entries.isEmpty() ? QStringLiteral("新規") : entries.last();
    registered.registerText(text);
    FUZZ_CHECK(registered.entries().first() == text);
    FUZZ_CHECK(registered.entries().size() <= WordList::MaxEntries);
    FUZZ_CHECK(registered.entries().size()
               == std::min<qsizetype>(entries.size() + (entries.contains(text) ? 0 : 1), WordList::MaxEntries));
    return 0;
}
