// "keito_name.conf", the names of the ten piping systems.
#include "fitdialog/SystemNames.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

// The input bytes become the names file. Names are numbered 1 to Count, so lookups at 0 and Count
// + 1 must give empty names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    const QString path = folder.write(QString::fromLatin1(SystemNames::FileName), bytesOf(data, size));
    SystemNames names;
    names.read(path);
    FUZZ_CHECK(names.name(0).isEmpty() && names.name(SystemNames::Count + 1).isEmpty());

    // Written and read again: the same ten names, ten lines.
    FUZZ_CHECK(names.write(path));
    const QByteArray written = folder.read(QString::fromLatin1(SystemNames::FileName));
    // Whatever the input held, the write gives exactly Count CRLF pairs, one line per name.
    FUZZ_CHECK(written.count("\r\n") == SystemNames::Count);
    SystemNames reread;
    FUZZ_CHECK(reread.read(path));
    for (int n = 1; n <= SystemNames::Count; ++n)
        FUZZ_CHECK(reread.name(n) == withBlanksForLineBreaks(names.name(n)));
    // A second write from the reread copy must match the first write byte for byte.
    FUZZ_CHECK(reread.write(path));
    FUZZ_CHECK(folder.read(QString::fromLatin1(SystemNames::FileName)) == written);
    return 0;
}
