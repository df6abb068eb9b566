// The settings dialogs as the editor window opens them: the data file
// settings (K13) and the basic data of the material ("設　定", N37).

#include "EditorWindowFixture.h"

#include "controls/IconButton.h"
#include "controls/StrColGrid.h"
#include "core/KeyValueFile.h"
#include "editor/EditorStartup.h"
#include "settings/Tfgconfig.h"
#include "settings/Tfsheetset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using editortest::EditorFixture;
using kolvat::BoxScript;

namespace {

// Decodes s as UTF-8 and repeats it count times: for example "弁" with 41 gives a 41-character
// name.
QString repeated(const char *s, int count)
{
    return QString::fromUtf8(s).repeated(count);
}

} // namespace

class EditorSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { editortest::registerFonts(); }
    void init() { editortest::armBoxes(); }
    void cleanup() { editortest::expectOnlyScriptedBoxes(); }
    void startupSharesOneConfiguration();
    void dataFileMenuPerEdition_data();
    void dataFileMenuPerEdition();
    void dataFileChangesReachTheFileAtClose();
    void basicDataRegister_data();
    void basicDataRegister();
    void basicDataExitChangesNothing();
    void basicDataSpiralDuctGrid();
};

void EditorSettingsTest::startupSharesOneConfiguration()
{
    QTemporaryDir dir;
    // The program folder is pointed at the temporary folder, so the start-up reads the
    // kolvat_f.conf written just below. That conf names group 1, slot 1 and its file.
    qputenv("KOLVAT_PROGRAM_DIR", dir.path().toUtf8());
    const QString slotFile = dir.filePath("first.FDB");
    editortest::writePriceFile(slotFile, 15, 1, 1);
    QVERIFY(kolvat::KeyValueFile::write(dir.filePath("kolvat_f.conf"),
                                        {{"[GROUP_NAME1]", "読込名"}, {"[FILE_NAME1]", slotFile}}));
    EditorStartup startup(kolvat::Edition(1), dir.path(), QString());
    // Read before the window is shown.
    QVERIFY(startup.loadError().isEmpty());
    QVERIFY(!startup.window().isVisible());
    QCOMPARE(startup.config().slotName(1), QStringLiteral("読込名"));
    // The settings dialogs are built at start-up, with the window as their parent.
    QCOMPARE(startup.dataFiles().parent(), &startup.window());
    QCOMPARE(startup.groups().parent(), &startup.window());
    startup.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&startup.window()));
    // slotPath takes a 0-based slot, so index 0 is slot 1's file from the configuration.
    QCOMPARE(startup.window().slotPath(0), slotFile);

    // K13 opens the dialog made at start-up, on the same configuration.
    BoxScript::enterText(QStringLiteral("改名"));
    bool shown = false;
    EditorFixture::whenModal([&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(&startup.dataFiles()));
        shown = true;
        QCOMPARE(modal->findChild<QLineEdit *>("BN1")->text(), QStringLiteral("読込名"));
        QTest::mouseClick(modal->findChild<QLineEdit *>("BN1"), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
    });
    startup.window().findChild<QAction *>("K13")->trigger();
    QVERIFY(shown);
    QCOMPARE(startup.config().slotName(1), QStringLiteral("改名"));
    // The document is marked clean so the close asks nothing about saving. The close then writes
    // the configuration, and the new name of group 1 must appear in it.
    startup.window().document().setDirty(false);
    startup.window().close();
    kolvat::KeyValueFile written;
    QVERIFY(written.read(dir.filePath("kolvat_f.conf")));
    QCOMPARE(written.value("[GROUP_NAME1]"), std::optional<QString>(QStringLiteral("改名")));
}

void EditorSettingsTest::dataFileMenuPerEdition_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<bool>("offered");
    // Editions 0 and 4 hide the net_work menu. K13 is enabled in every edition, but the dialog is
    // run only where the menu is offered.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("5") << 5 << true;
}

void EditorSettingsTest::dataFileMenuPerEdition()
{
    QFETCH(int, edition);
    QFETCH(bool, offered);
    EditorFixture f(edition);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QAction *network = f.widget<QMenu>("net_work")->menuAction();
    QCOMPARE(network->isVisible(), offered);
    QVERIFY(f.action("K13")->isEnabled());
    if (!offered)
        return;
    bool shown = false;
    f.chooseMenuItem("K13", [&] {
        EditorFixture::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<Tfgconfig *>(modal);
            QVERIFY(dialog);
            shown = true;
            QCOMPARE(dialog->windowTitle(), f.edition().title());
            // The dialog shows the window's configuration.
            QCOMPARE(dialog->findChild<QLineEdit *>("BN1")->text(), f.config().slotName(1));
            QTest::mouseClick(dialog->findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
        });
    });
    QVERIFY(shown);
}

void EditorSettingsTest::dataFileChangesReachTheFileAtClose()
{
    EditorFixture f(1);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The scripted name answers the input box that opens on the BN4 click, so slot 4 is renamed in
    // the shared configuration.
    BoxScript::enterText(QStringLiteral("新しい名前"));
    f.chooseMenuItem("K13", [&] {
        EditorFixture::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<Tfgconfig *>(modal);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QLineEdit *>("BN4"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
        });
    });
    QCOMPARE(f.config().slotName(4), QStringLiteral("新しい名前"));
    // Kept clean so the close shows no save question and goes straight to writing kolvat_f.conf.
    w->document().setDirty(false);
    w->close();
    kolvat::KeyValueFile written;
    QVERIFY(written.read(f.path("kolvat_f.conf")));
    QCOMPARE(written.value("[GROUP_NAME4]"), std::optional<QString>(QStringLiteral("新しい名前")));
}

void EditorSettingsTest::basicDataRegister_data()
{
    QTest::addColumn<QString>("how");
    // Both rows run the same dialog handler, once through the user_sel button and once through the
    // N37 menu.
    QTest::newRow("設　定 button") << "user_sel";
    QTest::newRow("N37 menu") << "N37";
}

void EditorSettingsTest::basicDataRegister()
{
    QFETCH(QString, how);
    EditorFixture f(0);
    // The command line opens group 1, slot 2, material 4, so the material checked is number 4.
    TftankaRegist *w = f.start("1;2;4;");
    QVERIFY(w);
    const int m = 4;
    const QByteArray before = f.materialBytes(m);
    QVERIFY(!w->document().isDirty());
    QVERIFY(!f.action("N2")->isEnabled());

    // 41 double-byte characters: 82 bytes, stored cut to 80.
    const QString longName = repeated("弁", 41);
    bool shown = false;
    auto inDialog = [&](QWidget *modal) {
        auto *dialog = qobject_cast<Tfsheetset *>(modal);
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), w->windowTitle());
        QCOMPARE(dialog->material(), m);
        auto *name = dialog->findChild<QComboBox *>("GOODSBOX");
        QCOMPARE(name->currentText(), editortest::materialName(1, 2, m));
        // Each name is set through the edit text directly, without typing, before IconButton2
        // registers the dialog. The SizeSet13A action fills the size column starting at 13A.
        name->setEditText(longName);
        dialog->findChild<QComboBox *>("ComboBox1")->setEditText(QStringLiteral("ｍｍｍ"));
        dialog->findChild<QAction *>("SizeSet13A")->trigger();
        QTest::mouseClick(dialog->findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
    };
    if (how == "user_sel") {
        auto *button = f.widget<QPushButton>("user_sel");
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("設　定"));
        EditorFixture::whenModal(inDialog);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        f.chooseMenuItem("N37", [&] { EditorFixture::whenModal(inDialog); });
    }
    QVERIFY(shown);

    // The working rows and the record table hold the cut texts.
    const kolvat::PriceDocument &doc = w->document();
    QCOMPARE(doc.currentMaterial(), m);
    // The name is kept as 40 repetitions of a two-byte sequence, 80 bytes in all. The unit goes
    // into both row 1 and row 15.
    QCOMPARE(doc.row(1).record.textBytes(), QByteArray("\x95\xd9").repeated(40));
    QCOMPARE(doc.row(1).record.unitBytes(), QByteArray("\x82\x8d\x82\x8d"));
    QCOMPARE(doc.row(15).record.unitBytes(), QByteArray("\x82\x8d\x82\x8d"));
    QCOMPARE(doc.row(1).record.spec(), QStringLiteral("13A"));
    QCOMPARE(doc.row(14).record.spec(), QStringLiteral("300A"));
    // The working rows joined together must match the material's bytes in the record table
    // exactly, so the two stay in step.
    QByteArray working;
    for (const auto &row : doc.rows())
        working += row.record.toBytes();
    QCOMPARE(f.materialBytes(m), working);
    // The rest of row 1 (prices, second name) is as before.
    QCOMPARE(doc.row(1).record.listPrice(), editortest::yen(1000 + m));
    QCOMPARE(doc.row(2).record.text(), QStringLiteral("第二名称"));
    QVERIFY(w->document().isDirty());
    QVERIFY(f.action("N2")->isEnabled());
    // The window shows the material again with its new name and sizes.
    QCOMPARE(f.label("kanname")->text(), repeated("弁", 40));
    QCOMPARE(f.grid(1)->Cells(1, 1), QStringLiteral("13A"));

    // Saved: the file holds the material's new bytes at its place.
    const QString path = f.config().resolvedSlotPath(2);
    QCOMPARE(w->document().savePriceFile(path), kolvat::PriceDocument::SaveResult::Saved);
    const QByteArray file = editortest::fileBytes(path);
    // Each material takes 15 records of Size bytes, so material 4 starts at 60 x Size in the file.
    const int size = kolvat::PriceRecord::Size;
    QCOMPARE(file.mid(m * 15 * size, 15 * size), working);
    QCOMPARE(file.mid(m * 15 * size + kolvat::PriceRecord::TextOffset, 1), QByteArray("\x50"));

    // Undo brings the material back as it was before the dialog.
    f.chooseMenuItem("N2");
    QCOMPARE(f.materialBytes(m), before);
    QCOMPARE(f.label("kanname")->text(), editortest::materialName(1, 2, m));
}

void EditorSettingsTest::basicDataExitChangesNothing()
{
    EditorFixture f(2);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QByteArray before = f.materialBytes(0);
    bool shown = false;
    EditorFixture::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<Tfsheetset *>(modal);
        QVERIFY(dialog);
        shown = true;
        dialog->findChild<QComboBox *>("GOODSBOX")->setEditText(QStringLiteral("捨てる名前"));
        // IconButton3 leaves the dialog without registering, so the edited name is dropped.
        QTest::mouseClick(dialog->findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
    });
    QTest::mouseClick(f.widget<QPushButton>("user_sel"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(f.materialBytes(0), before);
    QVERIFY(!w->document().isDirty());
    QVERIFY(!f.action("N2")->isEnabled());
    // The word lists were saved all the same (duct-fixture family).
    QVERIFY(QFile::exists(f.path("dx_kigu_namelist.DAT")));
    QVERIFY(!editortest::fileBytes(f.path("dx_kigu_namelist.DAT")).contains("\x8e\xcc"));
}

void EditorSettingsTest::basicDataSpiralDuctGrid()
{
    EditorFixture f(4);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    EditorFixture::whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<Tfsheetset *>(modal);
        QVERIFY(dialog);
        auto *grid = dialog->findChild<TStrColGrid *>("StrColGrid1");
        // Spiral-duct editions have 30 size rows. Row 20 is typed before SizeSet8A runs, and that
        // action fills rows 1 to 14 only: row 20 keeps 600φ while rows 15 and 30 stay empty.
        QCOMPARE(grid->RowCount(), 30);
        grid->setCells(1, 20, QStringLiteral("600φ"));
        dialog->findChild<QAction *>("SizeSet8A")->trigger();
        QTest::mouseClick(dialog->findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
    });
    QTest::mouseClick(f.widget<QPushButton>("user_sel"), Qt::LeftButton);
    const kolvat::PriceDocument &doc = w->document();
    QCOMPARE(doc.row(1).record.spec(), QStringLiteral("8A"));
    QCOMPARE(doc.row(14).record.spec(), QStringLiteral("200A"));
    QCOMPARE(doc.row(15).record.spec(), QString());
    QCOMPARE(doc.row(20).record.spec(), QStringLiteral("600φ"));
    QCOMPARE(doc.row(30).record.spec(), QString());
    // Record 19 of material 0 is size row 20, and six bytes at its size offset hold the typed
    // size.
    QCOMPARE(f.materialBytes(0).mid(19 * kolvat::PriceRecord::Size + kolvat::PriceRecord::SpecOffset, 6),
             QByteArray("\x05"
                        "600\x83\xd3"));
}

QTEST_MAIN(EditorSettingsTest)
#include "EditorSettingsTest.moc"
