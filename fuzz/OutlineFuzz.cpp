// The tree outline ("new.item"): one node per line, the leading tabs or
// blanks giving its depth.
#include "core/Cp932.h"
#include "editor/OutlineFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

using namespace kolvat;
using namespace kolvat::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    const QByteArray bytes = bytesOf(data, size);
    const QString path = folder.write(QStringLiteral("new.item"), bytes);

    OutlineFile file;
    bool decodedOk = false;
    Cp932::decode(bytes, &decodedOk);
    FUZZ_CHECK(file.read(path) == decodedOk);
    if (!decodedOk)
        return 0;

    // A tree: the first node at the top, each node at most one level below
    // the one before; no empty node, no line break inside one.
    int previous = -1;
    QString outline;
    for (const OutlineFile::Node &node : file.nodes()) {
        FUZZ_CHECK(node.level >= 0 && node.level <= previous + 1);
        FUZZ_CHECK(!node.text.isEmpty() && node.text == node.text.trimmed());
        FUZZ_CHECK(!node.text.contains(u'\n'));
        previous = node.level;
        outline += QString(node.level, u'\t') + node.text + QStringLiteral("\r\n");
    }
    // The tree written as an outline reads as the same tree.
    FUZZ_CHECK(OutlineFile::parse(outline) == file.nodes());
    return 0;
}
