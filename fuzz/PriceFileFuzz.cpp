// Price files of both sizes (20 materials of 15 or 30 records), as the price
// manager, the command-line tool and the fitting dialog read them.
#include "core/PriceFile.h"
#include "fitdialog/PriceFileReader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

#include <cstring>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

void checkSize(const QString &path, const QByteArray &bytes, int rowsPerMaterial)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    PriceFile file(rowsPerMaterial);
    file.record(0).setTextBytes("before");
    const bool loaded = file.read(path);
    FUZZ_CHECK(loaded == (bytes.size() >= file.fileSize()));
    if (!loaded) {
        // A failed read leaves the table as it was.
        FUZZ_CHECK(file.hasError());
        FUZZ_CHECK(file.record(0).textBytes() == "before");
        return;
    }
    FUZZ_CHECK(int(file.records().size()) == file.recordsPerFile());
    for (int i = 0; i < file.recordsPerFile(); ++i)
        FUZZ_CHECK(file.record(i).toBytes() == bytes.mid(qsizetype(i) * PriceRecord::Size, PriceRecord::Size));

    // Written back unchanged: the same bytes as the file's records.
    QString error;
    FUZZ_CHECK(PriceFile::writeRecords(folder.filePath(QStringLiteral("copy.FDB")), file.records(), &error));
    FUZZ_CHECK(folder.read(QStringLiteral("copy.FDB")) == bytes.left(file.fileSize()));

    // Saved: the same bytes but the record keys, which count up from the
    // key base.
    const QByteArray saved = file.savedBytes();
    FUZZ_CHECK(saved.size() == file.fileSize());
    for (int i = 0; i < file.recordsPerFile(); ++i) {
        const PriceRecord record =
            PriceRecord::fromBytes(QByteArrayView(saved).sliced(qsizetype(i) * PriceRecord::Size, PriceRecord::Size));
        FUZZ_CHECK(record.recordKey() == Fixed::fromInt(i + 1));
        PriceRecord expected = file.record(i);
        expected.setRecordKey(record.recordKey());
        FUZZ_CHECK(record == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzFolder &folder = FuzzFolder::instance();
    const QByteArray bytes = bytesOf(data, size);
    const QString path = folder.write(QStringLiteral("ftanka1.FDB"), bytes);
    checkSize(path, bytes, 15);
    checkSize(path, bytes, 30);

    // The fitting dialog reads single records by position.
    PriceFileReader reader(path);
    const QStringList names = reader.materialNames();
    FUZZ_CHECK(names.size() <= PriceFileReader::Materials);
    for (int position : {0, 1, PriceFileReader::positionOf(3, 2), PriceFileReader::positionOf(19, 14), 600}) {
        const std::optional<PriceRecord> record = reader.record(position);
        const qsizetype offset = qsizetype(position) * PriceRecord::Size;
        FUZZ_CHECK(record.has_value() == (offset + PriceRecord::Size <= bytes.size()));
        if (record)
            FUZZ_CHECK(record->toBytes() == bytes.mid(offset, PriceRecord::Size));
    }
    return 0;
}
