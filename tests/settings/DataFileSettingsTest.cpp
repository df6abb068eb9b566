/*
 * Qt Test suite for the Tfgconfig data-file settings dialog, which edits the slot names and file
 * paths held by a DataConfig rooted in a per-run temporary folder. Each test builds a DataConfig
 * for an edition's family, constructs the dialog on it, and calls run(), which queues a zero-delay
 * timer so the checks execute inside the modal loop that execFor starts. Input prompts, file and
 * folder pickers and notices are answered by BoxScript: init deletes the three config files and
 * arms it, tests queue answers before opening the dialog, and cleanup checks what was shown.
 * Afterwards, tests read back the DataConfig, the widgets and the written key-value file.
 */
#include "settings/Tfgconfig.h"
#include "tests/fixtures/ScriptedBoxes.h"

#include "controls/BoxLabel.h"
#include "controls/IconButton.h"
#include "controls/JapaneseFonts.h"
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "core/KeyValueFile.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using kolvat::BoxScript;
using kolvat::DataConfig;
using kolvat::Edition;

// Every private slot is one Qt Test function; init and cleanup wrap each of them, and initTestCase
// runs once first.
class DataFileSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { kolvat::registerJapaneseFontSubstitutes(); }
    void init();
    void cleanup();
    void layout();
    void pagesShownPerEdition_data();
    void pagesShownPerEdition();
    void creatingLoadsConfiguration();
    void unreadableConfigurationIsReported();
    void slotNameInput_data();
    void slotNameInput();
    void pathFromOpenDialog_data();
    void pathFromOpenDialog();
    void folderButtonFillsItsPageOnly_data();
    void folderButtonFillsItsPageOnly();
    void folderButtonCancelled();
    void registerSavesAndNotifies();
    void registerIntoUnwritableFolderReportsError();
    void exitKeepsChangesForTheNextSave();
    void windowsPathsStayAsStored();
    void render();

private:
    // Returns null when no QLineEdit has that object name, so tests that dereference it depend on
    // the BNn and fnn names existing.
    QLineEdit *box(Tfgconfig &d, const QString &name) { return d.findChild<QLineEdit *>(name); }
    // Runs the dialog modally; whileOpen runs once its event loop is going
    // and must close it.
    void run(Tfgconfig &dialog, const QString &title, std::function<void()> whileOpen);
    // The default name is the file the piping-family tests read and write; duct fixture and spiral
    // duct tests pass kolvat_dk.conf and kolvat_ds.conf explicitly.
    QString confPath(const char *name = "kolvat_f.conf") const { return dir_.filePath(QString::fromLatin1(name)); }

    // One temporary folder serves every test function; init only clears the config files, so tests
    // that create other files remove them themselves.
    QTemporaryDir dir_;
};

void DataFileSettingsTest::init()
{
    QVERIFY(dir_.isValid());
    // Without a stored file, DataConfig starts from its built-in values, so each test sees the
    // same state unless it writes a file first.
    for (const char *f : {"kolvat_f.conf", "kolvat_dk.conf", "kolvat_ds.conf"})
        QFile::remove(confPath(f));
    // Armed before each test so that the answers a test queues and the boxes it counts in shown()
    // belong to that test alone.
    BoxScript::arm();
}

void DataFileSettingsTest::cleanup()
{
    // Runs after every test function, failed ones included, so unexpected message boxes are caught
    // per test.
    kolvattest::expectOnlyScriptedBoxes();
}

void DataFileSettingsTest::run(Tfgconfig &dialog, const QString &title, std::function<void()> whileOpen)
{
    // Proves the timer actually fired inside the modal loop; without it a dialog that never opened
    // would pass with no checks run.
    bool ran = false;
    // A 0 ms timer fires on the first pass of the event loop that execFor starts, after the dialog
    // is shown; using the dialog as context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        ran = true;
        QVERIFY(dialog.isVisible());
        whileOpen();
        // If whileOpen left the dialog open, reject ends the modal loop so execFor returns instead
        // of blocking the test.
        if (dialog.isVisible())
            dialog.reject();
    });
    // The title argument replaces the one set at construction, as layout checks by building with
    // edition 0 and running with edition 1's title.
    dialog.execFor(title);
    QVERIFY(ran);
}

void DataFileSettingsTest::layout()
{
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Teskora（配管付属品・器具編）"));
    run(dialog, Edition(1).title(), [&] {
        QCOMPARE(dialog.size(), QSize(680, 417));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("複合単価配管付属品・器具編Network版"));
        auto *header = dialog.findChild<TBoxLabel *>("BoxLabel1");
        QVERIFY(header);
        QCOMPARE(header->Caption(), QStringLiteral("複合単価配管付属品・器具編Network版データファイル設定"));
        auto *pages = dialog.findChild<QTabWidget *>("PageControl1");
        QCOMPARE(pages->size(), QSize(665, 345));
        QCOMPARE(pages->currentIndex(), 0);
        // Slots 1, 10, 41 and 50 are the first and last rows of the first and last pages.
        for (int n : {1, 10, 41, 50}) {
            QLineEdit *name = box(dialog, QStringLiteral("BN%1").arg(n));
            QLineEdit *path = box(dialog, QStringLiteral("fn%1").arg(n));
            QVERIFY(name && path);
            QCOMPARE(name->width(), 105);
            QCOMPARE(path->width(), 495);
            QVERIFY(name->isReadOnly() && path->isReadOnly());
            QCOMPARE(name->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(path->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(name->toolTip(), QStringLiteral("ボタンの名称を入力します"));
            QCOMPARE(
                path->toolTip(),
                QStringLiteral("割り当てるファイルをクリックして指定します。ファイルは先に存在している必要があります"));
        }
        // Rows are 25 pixels apart.
        QCOMPARE(box(dialog, "BN12")->y() - box(dialog, "BN11")->y(), 25);
        // With no config file, slot 1 of the piping family shows its built-in name.
        QCOMPARE(box(dialog, "BN1")->text(), QStringLiteral("弁類1-1"));
        QCOMPARE(dialog.findChild<QGroupBox *>("GroupBox1")->title(), QStringLiteral("ボタン名(ファイル名)"));
        QCOMPARE(dialog.findChild<QPushButton *>("Button3")->text(), QStringLiteral("フォルダ－で指定"));
        QCOMPARE(dialog.findChild<TIconButton *>("IconButton2")->Caption(), QStringLiteral("登  録"));
        QCOMPARE(dialog.findChild<TIconButton *>("IconButton3")->Caption(), QStringLiteral("Exit"));
        QCOMPARE(dialog.findChild<TIconButton *>("IconButton2")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(pages->tabText(2), QStringLiteral("付属品3"));
        // Exit closes the dialog itself, so run finds it hidden and skips its reject.
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
}

// Each row gives an edition number, how many of the five tabs are visible, and the first tab's
// caption; editions pair up, 0/1, 2/3 and 4/5, sharing one page set.
void DataFileSettingsTest::pagesShownPerEdition_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("firstPage");
    QTest::newRow("0 piping") << 0 << 5 << QStringLiteral("付属品1");
    QTest::newRow("1 piping network") << 1 << 5 << QStringLiteral("付属品1");
    QTest::newRow("2 duct fixture") << 2 << 2 << QStringLiteral("器具1");
    QTest::newRow("3 duct fixture network") << 3 << 2 << QStringLiteral("器具1");
    QTest::newRow("4 spiral duct") << 4 << 1 << QStringLiteral("スパイラルダクト");
    QTest::newRow("5 spiral duct network") << 5 << 1 << QStringLiteral("スパイラルダクト");
}

void DataFileSettingsTest::pagesShownPerEdition()
{
    QFETCH(int, edition);
    QFETCH(int, shown);
    QFETCH(QString, firstPage);
    DataConfig config(Edition(edition).family(), dir_.path());
    Tfgconfig dialog(Edition(edition), config);
    run(dialog, Edition(edition).title(), [&] {
        auto *pages = dialog.findChild<QTabWidget *>("PageControl1");
        // All five tabs always exist; editions hide trailing tabs rather than removing them, e.g.
        // edition 2 shows tabs 0 and 1 only.
        QCOMPARE(pages->count(), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(pages->isTabVisible(k), k < shown);
        QCOMPARE(pages->tabText(0), firstPage);
    });
}

void DataFileSettingsTest::creatingLoadsConfiguration()
{
    // The FOLDER_NAME2 value contains an ampersand so the tab caption escaping can be checked
    // below.
    QVERIFY(kolvat::KeyValueFile::write(
        confPath("kolvat_dk.conf"),
        {{"[GROUP_NAME12]", "ダクト器具"}, {"[FILE_NAME12]", "/data/k12.FDB"}, {"[FOLDER_NAME2]", "A&B"}}));
    DataConfig config(kolvat::EditionFamily::DuctFixture, dir_.path());
    // Edition 3 belongs to the duct fixture family, matching the kolvat_dk.conf file just written.
    Tfgconfig dialog(Edition(3), config);
    // The constructor loads the configuration; an empty loadError means the read succeeded.
    QVERIFY(dialog.loadError().isEmpty());
    QCOMPARE(config.slotName(12), QStringLiteral("ダクト器具"));
    // Keys that are absent keep the built-in values, not the defaults.
    QCOMPARE(config.slotName(11), QString());
    run(dialog, Edition(3).title(), [&] {
        QCOMPARE(box(dialog, "BN12")->text(), QStringLiteral("ダクト器具"));
        QCOMPARE(box(dialog, "fn12")->text(), QStringLiteral("/data/k12.FDB"));
        // The ampersand is doubled so QTabWidget shows it literally instead of treating it as a
        // mnemonic marker.
        QCOMPARE(dialog.findChild<QTabWidget *>("PageControl1")->tabText(1), QStringLiteral("A&&B"));
    });
}

void DataFileSettingsTest::unreadableConfigurationIsReported()
{
    // A folder at the config file's path makes the read fail; rmdir is needed afterwards because
    // init's QFile::remove does not delete folders.
    QVERIFY(QDir().mkdir(confPath()));
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    QVERIFY(dialog.loadError().contains("kolvat_f.conf"));
    QVERIFY(QDir().rmdir(confPath()));
}

void DataFileSettingsTest::slotNameInput_data()
{
    // nullopt stands for a cancelled prompt, an empty string for an accepted prompt with no text.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("expected");
    // Slot 13 is row 3 of page 2, whose built-in name is 弁類2-3.
    QTest::newRow("cancel keeps the name") << std::optional<QString>() << QStringLiteral("弁類2-3");
    // An accepted empty answer clears the name instead of counting as a cancel.
    QTest::newRow("empty name") << std::optional<QString>(QString()) << QString();
    QTest::newRow("new name") << std::optional<QString>(QStringLiteral("継手 A=B")) << QStringLiteral("継手 A=B");
}

void DataFileSettingsTest::slotNameInput()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, expected);
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    BoxScript::enterText(answer);
    run(dialog, Edition(0).title(), [&] {
        // Switching to page 2 (index 1) makes BN13 visible so the click reaches it.
        dialog.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
        QTest::mouseClick(box(dialog, "BN13"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(box(dialog, "BN13")->text(), expected);
    });
    // The edit goes straight into the DataConfig the dialog was built on.
    QCOMPARE(config.slotName(13), expected);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Text);
    QCOMPARE(BoxScript::shown()[0].title, Tfgconfig::slotNameInputTitle());
    // The prompt is the dialog's caption, the editor's title.
    QCOMPARE(BoxScript::shown()[0].text, Edition(0).title());
    // Nothing is written before register or the editor's close.
    QVERIFY(!QFile::exists(confPath()));
}

void DataFileSettingsTest::pathFromOpenDialog_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("fileName"); // empty: cancel
    QTest::newRow("FDB file") << 0 << QStringLiteral("price.FDB");
    // The extension is not filtered; any chosen file is stored.
    QTest::newRow("other extension kept") << 0 << QStringLiteral("notes.txt");
    // Names starting with "new" are not created on disk, so the picker returns a path to a file
    // that does not exist yet.
    QTest::newRow("new file in spiral duct") << 4 << QStringLiteral("new-spiral.FDD");
    QTest::newRow("cancel keeps the path") << 2 << QString();
}

void DataFileSettingsTest::pathFromOpenDialog()
{
    QFETCH(int, edition);
    QFETCH(QString, fileName);
    // The answer is an absolute path inside the temporary folder, or empty for a cancel.
    const QString chosen = fileName.isEmpty() ? QString() : dir_.filePath(fileName);
    if (!chosen.isEmpty() && !fileName.startsWith("new")) {
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DataConfig config(Edition(edition).family(), dir_.path());
    Tfgconfig dialog(Edition(edition), config);
    // Captures slot 2's built-in path so the cancel row can expect it unchanged.
    const QString before = config.slotPath(2);
    BoxScript::enterText(chosen.isEmpty() ? std::optional<QString>() : std::optional<QString>(chosen));
    run(dialog, Edition(edition).title(), [&] { QTest::mouseClick(box(dialog, "fn2"), Qt::LeftButton); });
    const QString expected = chosen.isEmpty() ? before : chosen;
    QCOMPARE(config.slotPath(2), expected);
    QCOMPARE(box(dialog, "fn2")->text(), expected);
    // Both the built-in path and a chosen one must be absolute and use forward slashes.
    QVERIFY(QDir::isAbsolutePath(config.slotPath(2)));
    QVERIFY(!config.slotPath(2).contains('\\'));
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::OpenFile);
    // The shared temporary folder outlives this test, so the created file is removed here.
    if (!chosen.isEmpty())
        QFile::remove(chosen);
}

void DataFileSettingsTest::folderButtonFillsItsPageOnly_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("lastName");
    // Button{page} fills slots 10*(page-1)+1 to +9 with family-specific names; e.g. edition 3 page
    // 2 gives slots 11 to 20, kigu11.dxa to kigu20.dxa.
    QTest::newRow("edition 0 page 2") << 0 << 2 << QStringLiteral("ftanka1.FDB") << QStringLiteral("ftanka10.FDB");
    // Piping names restart at 1 on every page, so page 5 (slots 41 to 50) still gets ftanka1.FDB
    // to ftanka10.FDB.
    QTest::newRow("edition 1 page 5") << 1 << 5 << QStringLiteral("ftanka1.FDB") << QStringLiteral("ftanka10.FDB");
    QTest::newRow("edition 3 page 2") << 3 << 2 << QStringLiteral("kigu11.dxa") << QStringLiteral("kigu20.dxa");
    QTest::newRow("edition 4 page 1") << 4 << 1 << QStringLiteral("spilal1.dxa") << QStringLiteral("spilal10.dxa");
}

void DataFileSettingsTest::folderButtonFillsItsPageOnly()
{
    QFETCH(int, edition);
    QFETCH(int, page);
    QFETCH(QString, firstName);
    QFETCH(QString, lastName);
    const QString folder = dir_.filePath("X");
    QVERIFY(QDir().mkpath(folder));
    DataConfig config(Edition(edition).family(), dir_.path());
    Tfgconfig dialog(Edition(edition), config);
    QStringList before;
    for (int n = 1; n <= 50; ++n)
        before << config.slotPath(n);
    const QStringList names = [&] {
        QStringList l;
        for (int n = 1; n <= 50; ++n)
            l << config.slotName(n);
        return l;
    }();
    // The picker answer ends with a slash, yet the expected paths have a single one, so the dialog
    // must not double it.
    BoxScript::enterText(folder + "/");
    run(dialog, Edition(edition).title(), [&] {
        // Tab indices are zero-based while the button names Button1 to Button5 are one-based.
        dialog.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(page - 1);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button%1").arg(page)), Qt::LeftButton);
    });
    // For example, page 5 gives first 41 and checks slots 41 and 50.
    const int first = 10 * (page - 1) + 1;
    QCOMPARE(config.slotPath(first), folder + "/" + firstName);
    QCOMPARE(config.slotPath(first + 9), folder + "/" + lastName);
    QCOMPARE(box(dialog, QStringLiteral("fn%1").arg(first + 9))->text(), folder + "/" + lastName);
    // For piping editions the middle slot is checked too: first+4 maps to ftanka5.FDB.
    if (edition <= 1)
        QCOMPARE(config.slotPath(first + 4), folder + "/ftanka5.FDB");
    // Paths outside the page stay as they were and no slot name changes anywhere.
    for (int n = 1; n <= 50; ++n) {
        if (n < first || n > first + 9)
            QCOMPARE(config.slotPath(n), before[n - 1]);
        QCOMPARE(config.slotName(n), names[n - 1]);
    }
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Folder);
}

void DataFileSettingsTest::folderButtonCancelled()
{
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    const QString before = config.slotPath(1);
    // A nullopt answer cancels the folder picker.
    BoxScript::enterText(std::nullopt);
    run(dialog, Edition(0).title(),
        [&] { QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton); });
    QCOMPARE(config.slotPath(1), before);
}

void DataFileSettingsTest::registerSavesAndNotifies()
{
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    // Answers are used in order: the name for the BN7 prompt, then the 確認 button on the notice
    // that register shows.
    BoxScript::enterText(QStringLiteral("バルブ"));
    BoxScript::clickButton(QStringLiteral("確認"));
    run(dialog, Edition(0).title(), [&] {
        QTest::mouseClick(box(dialog, "BN7"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
        // Register keeps the dialog open after saving.
        QVERIFY(dialog.isVisible());
    });
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[1].kind, BoxScript::Kind::Notice);
    QCOMPARE(BoxScript::shown()[1].text,
             QStringLiteral("フォルダ－の変更にはソフトウェアの再起動が必要です。\nVersion2.00"));
    QCOMPARE(BoxScript::shown()[1].buttons, QStringList({QStringLiteral("確認")}));
    kolvat::KeyValueFile file;
    QVERIFY(file.read(confPath()));
    // The whole file is written, LineCount entries, not only the changed keys.
    QCOMPARE(file.entries().size(), DataConfig::LineCount);
    QCOMPARE(file.value("[GROUP_NAME7]"), std::optional<QString>(QStringLiteral("バルブ")));
    // Slot 7's built-in path lies under the DataConfig folder in fdata1.
    QCOMPARE(file.value("[FILE_NAME7]"), std::optional<QString>(dir_.path() + "/fdata1/ftanka7.FDB"));
}

void DataFileSettingsTest::registerIntoUnwritableFolderReportsError()
{
    // A plain file named blocker is used as the config folder, so saving into it fails.
    QFile blocker(dir_.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DataConfig config(kolvat::EditionFamily::Piping, dir_.filePath("blocker"));
    Tfgconfig dialog(Edition(0), config);
    // Answers the error box that register shows.
    BoxScript::clickButton(QStringLiteral("OK"));
    run(dialog, Edition(0).title(), [&] {
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
    });
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[0].text.contains("blocker"));
    QFile::remove(dir_.filePath("blocker"));
}

void DataFileSettingsTest::exitKeepsChangesForTheNextSave()
{
    // Edition 4 belongs to the spiral duct family, whose file is kolvat_ds.conf.
    DataConfig config(kolvat::EditionFamily::SpiralDuct, dir_.path());
    Tfgconfig dialog(Edition(4), config);
    const QString file = dir_.filePath("spiral3.FDD");
    // The first answer goes to the BN3 name prompt, the second to the fn3 file picker.
    BoxScript::enterText(QStringLiteral("丸ダクト"));
    BoxScript::enterText(file);
    run(dialog, Edition(4).title(), [&] {
        QTest::mouseClick(box(dialog, "BN3"), Qt::LeftButton);
        QTest::mouseClick(box(dialog, "fn3"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
    });
    // Exit leaves the edits in the DataConfig without writing the file.
    QVERIFY(!QFile::exists(confPath("kolvat_ds.conf")));
    // What the editor window does when it closes.
    QVERIFY(config.save());
    kolvat::KeyValueFile written;
    QVERIFY(written.read(confPath("kolvat_ds.conf")));
    QCOMPARE(written.value("[GROUP_NAME3]"), std::optional<QString>(QStringLiteral("丸ダクト")));
    QCOMPARE(written.value("[FILE_NAME3]"), std::optional<QString>(file));
}

void DataFileSettingsTest::windowsPathsStayAsStored()
{
    // Backslash paths read from the file survive loading and registering unchanged, unlike paths
    // produced by the file picker.
    const QString windowsPath = QStringLiteral("C:\\kolvat\\fdata1\\ftanka1.FDB");
    QVERIFY(kolvat::KeyValueFile::write(confPath(), {{"[FILE_NAME1]", windowsPath}}));
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    BoxScript::clickButton(QStringLiteral("確認"));
    run(dialog, Edition(0).title(), [&] {
        QCOMPARE(box(dialog, "fn1")->text(), windowsPath);
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
    });
    kolvat::KeyValueFile written;
    QVERIFY(written.read(confPath()));
    QCOMPARE(written.value("[FILE_NAME1]"), std::optional<QString>(windowsPath));
}

void DataFileSettingsTest::render()
{
    DataConfig config(kolvat::EditionFamily::Piping, dir_.path());
    Tfgconfig dialog(Edition(0), config);
    run(dialog, Edition(0).title(), [&] {
        // Images go to the folder named by KOLVAT_TEST_OUTPUT, or the current folder when it is
        // unset.
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        const QImage image = dialog.grab().toImage();
        QVERIFY(image.save(outDir + "/settings_data_file.png"));
        // The bottom bar shows its colour 7099731 (RGB 83, 85, 108) at its left edge.
        QCOMPARE(QColor(image.pixel(40, 400)), QColor(83, 85, 108));
    });
}

// Creates the application object and runs every private slot of the class in declaration order.
QTEST_MAIN(DataFileSettingsTest)
#include "DataFileSettingsTest.moc"
