// Readers of outside input take regular files only: a named pipe, a device
// or a folder in place of a file is refused at once instead of holding the
// program until some writer appears.
#include "core/InputFile.h"
#include "core/KeyValueFile.h"
#include "core/PriceFile.h"
#include "core/WordList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kolvat;

namespace {

struct Place {
    const char *name;
    // Makes the thing at path; false when it cannot be made here.
    bool (*make)(const QString &path);
    bool opens;
    const char *reason; // part of the reason when refused; "" for a system text
};

bool regular(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("[A]=1\r\n") == 7;
}
bool fifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
bool folder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}
bool device(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}
bool nothing(const QString &)
{
    return true;
}

void PrintTo(const Place &p, std::ostream *os)
{
    *os << p.name;
}

class InputFilePlaces : public ::testing::TestWithParam<Place> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("input.conf"));
        ASSERT_TRUE(GetParam().make(path_));
    }
    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TEST_P(InputFilePlaces, OnlyARegularFileIsOpened)
{
    QFile file(path_);
    QString reason;
    EXPECT_EQ(InputFile::open(file, &reason), GetParam().opens) << reason.toStdString();
    if (GetParam().opens) {
        EXPECT_EQ(file.readAll(), QByteArray("[A]=1\r\n"));
        EXPECT_EQ(file.fileName(), path_);
        return;
    }
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(reason.contains(QString::fromUtf8(GetParam().reason))) << reason.toStdString();
}

TEST_P(InputFilePlaces, SettingsWordListAndPriceFileReadersRefuseWhatIsNoFile)
{
    KeyValueFile settings;
    EXPECT_EQ(settings.read(path_), GetParam().opens);
    std::optional<std::vector<PriceRecord>> records;
    QString error;
    records = PriceFile::readRecords(path_, 0, 1, &error);
    EXPECT_FALSE(records.has_value()); // never a price file: too short or refused
    if (!GetParam().opens) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("ファイルを開けません: ") + path_)) << error.toStdString();
    }
    if (GetParam().make == nothing) {
        EXPECT_FALSE(settings.hasError()); // a missing settings file is no error
    } else if (!GetParam().opens) {
        EXPECT_TRUE(settings.errorString().startsWith(QStringLiteral("ファイルを開けません: ") + path_))
            << settings.errorString().toStdString();
    }

    // A missing word list keeps the built-in entries; anything else that is
    // no file is reported and never written over.
    WordList list;
    const bool listLoaded = list.load(path_);
    if (GetParam().make == nothing) {
        EXPECT_TRUE(listLoaded);
        EXPECT_FALSE(list.hasError());
    } else if (!GetParam().opens) {
        EXPECT_FALSE(listLoaded);
        EXPECT_FALSE(list.isWritable());
        EXPECT_TRUE(list.errorString().startsWith(QStringLiteral("ファイルを開けません: ") + path_))
            << list.errorString().toStdString();
    } else {
        EXPECT_EQ(list.entries(), QStringList{QStringLiteral("[A]=1")});
    }
}

INSTANTIATE_TEST_SUITE_P(Places, InputFilePlaces,
                         ::testing::Values(Place{"regularFile", regular, true, ""},
                                           Place{"namedPipe", fifo, false, "通常のファイルではありません"},
                                           Place{"folder", folder, false, "フォルダです"},
                                           Place{"deviceThroughALink", device, false, "通常のファイルではありません"},
                                           Place{"missing", nothing, false, ""}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(InputFile, TheMessageNamesTheFileAndPutsTheReasonInParentheses)
{
    EXPECT_EQ(InputFile::cannotOpen(QStringLiteral("/a/b.conf"), QStringLiteral("フォルダです")),
              QStringLiteral("ファイルを開けません: /a/b.conf\n(フォルダです)"));
}
