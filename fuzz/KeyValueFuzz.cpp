// The key/value settings files ("[KEY]=value" lines in code page 932): the
// reader shared by the data folder configuration, the dialog settings and
// the system names.
#include "core/KeyValueFile.h"
#include "fuzz/FuzzCheck.h"

using namespace kolvat;
using namespace kolvat::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    KeyValueFile file;
    file.parse(bytes);

    // Never more entries than lines holding "=", and no key holds "=" (the
    // first "=" ends it) or a line break.
    FUZZ_CHECK(file.entries().size() <= bytes.count('='));
    QList<KeyValueFile::Entry> expected;
    for (const auto &[key, value] : file.entries()) {
        FUZZ_CHECK(!key.contains(u'='));
        FUZZ_CHECK(!key.contains(u'\n') && !value.contains(u'\n'));
        expected.append({withBlanksForLineBreaks(key), withBlanksForLineBreaks(value)});
    }

    // What was read, written and read again gives the same lines, and a
    // second write the same bytes: nothing is lost or garbled on a rewrite.
    const QByteArray written = KeyValueFile::format(file.entries());
    KeyValueFile reread;
    reread.parse(written);
    FUZZ_CHECK(!reread.hasError());
    FUZZ_CHECK(reread.entries() == expected);
    FUZZ_CHECK(KeyValueFile::format(reread.entries()) == written);

    // The last line of a key wins.
    for (const auto &[key, value] : file.entries()) {
        const std::optional<QString> found = file.value(key);
        FUZZ_CHECK(found.has_value());
    }
    if (!file.entries().isEmpty())
        FUZZ_CHECK(file.value(file.entries().last().first) == file.entries().last().second);
    return 0;
}
