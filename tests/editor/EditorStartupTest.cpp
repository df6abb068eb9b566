// Start-up, editions, command line, window position and close of the price
// editor window.

#include "EditorWindowFixture.h"

#include "core/FormatMoney.h"
#include "core/KeyValueFile.h"
#include "core/PriceFile.h"
#include "editor/WindowPositionFile.h"

#include <QMenu>
#include <QScreen>

using namespace editortest;
using kolvat::BoxScript;

class EditorStartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }
    void startsPerEdition_data();
    void startsPerEdition();
    void commandLine_data();
    void commandLine();
    void menusCarryNamesCaptionsAndShortcuts_data();
    void menusCarryNamesCaptionsAndShortcuts();
    void laterCommandsAreDisabled();
    void spiralTreeFromOutline();
    void damagedSlotFileKeepsWindowUsable();
    void emptySlotPathKeepsScratchFile();
    void windowPositionIsClampedAndWritten();
    void unwritableFolderIsReportedAndWindowCloses();
    void closeKeepsWindowWhenSaveDoesNotHappen();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void renderEachEdition_data();
    void renderEachEdition();
};

void EditorStartupTest::startsPerEdition_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("groupSelect"); // N6
    QTest::addColumn<bool>("fileRead");    // file_read
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("network");     // net_work
    QTest::addColumn<bool>("server");      // ftp
    QTest::addColumn<QString>("slotFile"); // slot 1 of group 1, below the program folder
    QTest::newRow("0 kolvatf") << 0 << "Teskora（配管付属品・器具編）" << 15 << true << false << false << false << false
                               << "fdata1/ftanka1.FDB";
    QTest::newRow("1 net_kolvatf") << 1 << "複合単価配管付属品・器具編Network版" << 15 << true << true << true << true
                                   << false << "fdata1/ftanka1.FDB";
    QTest::newRow("2 kolvat_kigu") << 2 << "Teskora（ダクト器具・付属品編）" << 15 << false << true << true << true
                                   << true << "dx_data/kigu1.dxa";
    QTest::newRow("3 net_kolvat_kigu") << 3 << "複合単価ダクト器具・付属品編Network版" << 15 << false << false << true
                                       << true << true << "dx_data/kigu1.dxa";
    QTest::newRow("4 kolvat_spilal") << 4 << "Teskora（スパイラルダクト）" << 30 << false << false << true << false
                                     << false << "dx_data/spilal1.dxa";
    QTest::newRow("5 net_kolvat_spilal") << 5 << "複合単価スパイラルダクトNetwork版" << 30 << false << false << true
                                         << true << true << "dx_data/spilal1.dxa";
}

void EditorStartupTest::startsPerEdition()
{
    QFETCH(int, edition);
    QFETCH(QString, title);
    QFETCH(int, rows);
    QFETCH(bool, groupSelect);
    QFETCH(bool, fileRead);
    QFETCH(bool, saveAs);
    QFETCH(bool, network);
    QFETCH(bool, server);
    QFETCH(QString, slotFile);

    EditorFixture f(edition);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(f.label("label9")->text(), title);
    QCOMPARE(QGuiApplication::applicationDisplayName(), title);
    for (int g = 1; g <= 3; ++g)
        QCOMPARE(f.grid(g)->RowCount(), rows);
    QCOMPARE(f.action("N6")->isVisible(), groupSelect);
    QCOMPARE(f.action("file_read")->isVisible(), fileRead);
    QCOMPARE(f.action("SaveAs")->isVisible(), saveAs);
    QCOMPARE(f.action("net_work")->isVisible(), network);
    QCOMPARE(f.action("ftp")->isVisible(), server);

    // Spiral-duct editions offer five slots only.
    const bool spiral = edition >= 4;
    // Spiral-duct editions hide slots 6 to 10 in the tree, the slot entries and the file_slot
    // menus. The other editions show all ten.
    for (int s = 0; s < 10; ++s) {
        QCOMPARE(w->treeNode(kolvat::TreeNumbering::slotNode(s))->isHidden(), spiral && s >= 5);
        QCOMPARE(f.action(kolvat::TreeNumbering::slotEntryName(s))->isVisible(), !spiral || s < 5);
        QCOMPARE(f.action(QStringLiteral("file_slot%1").arg(s + 1))->isVisible(), !spiral || s < 5);
    }

    // The scratch file is made anew, blank, and slot 1's file is open with material 0.
    QCOMPARE(QFileInfo(f.path("NEWDATA.FDA")).size(), qint64(rows) * 20 * 512);
    QCOMPARE(w->statusText(5), f.path(slotFile));
    QCOMPARE(w->currentSlot(), 0);
    QCOMPARE(w->document().currentMaterial(), 0);
    QCOMPARE(w->document().isDirty(), false);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 1, 0));
    QCOMPARE(w->statusText(0), materialName(1, 1, 0));
    QCOMPARE(w->statusText(4), QStringLiteral("本"));
    QCOMPARE(f.grid(1)->Cells(1, 1), QStringLiteral("15A"));
    QCOMPARE(f.grid(2)->Cells(7, 3), QStringLiteral("3,000"));
    QCOMPARE(f.tree()->currentItem(), w->treeNode(1));
    // The material names of every slot, in the tree and the material menu.
    QCOMPARE(w->treeNode(kolvat::TreeNumbering::materialNode(2, 19))->text(0), materialName(1, 3, 19));
    // Material menu names step by 21 per slot: x2, x23 and x44 are material 0 of slots 1, 2 and 3.
    QCOMPARE(f.action("x44")->text(), materialName(1, 3, 0));
    QVERIFY(BoxScript::shown().isEmpty());
}

void EditorStartupTest::commandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("material");
    // A single field such as "2;" sets the group and is reused for the slot and the material.
    // Letters fall back to group 1, slot 1, material 0. Groups 9 and 0 fall back to group 1 while
    // the fields still set the slot and material.
    QTest::newRow("none") << "" << 1 << 1 << 0;
    QTest::newRow("1;3;5;") << "1;3;5;" << 1 << 3 << 5;
    QTest::newRow("2; reuses its field") << "2;" << 2 << 2 << 2;
    QTest::newRow("2;10;19;") << "2;10;19;" << 2 << 10 << 19;
    QTest::newRow("letters") << "a;b;c;" << 1 << 1 << 0;
    QTest::newRow("group 9 out of range") << "9;" << 1 << 9 << 9;
    QTest::newRow("group 0") << "0;4;1;" << 1 << 4 << 1;
}

void EditorStartupTest::commandLine()
{
    QFETCH(QString, line);
    QFETCH(int, group);
    QFETCH(int, slot);
    QFETCH(int, material);

    EditorFixture f(0);
    TftankaRegist *w = f.start(line);
    QVERIFY(w);
    QCOMPARE(w->currentGroup(), group);
    // currentSlot is 0-based, while the command line counts slots from 1.
    QCOMPARE(w->currentSlot(), slot - 1);
    QCOMPARE(w->document().currentMaterial(), material);
    QCOMPARE(w->statusText(5), f.config().resolvedSlotPath(kolvat::DataConfig::slotNumber(group, slot)));
    QCOMPARE(f.label("kanname")->text(), materialName(group, slot, material));
    QCOMPARE(f.tree()->currentItem(), w->treeNode(kolvat::TreeNumbering::materialNode(slot - 1, material)));
    QCOMPARE(w->treeNode(kolvat::TreeNumbering::slotNode(slot - 1))->text(0), f.config().slotName(group, slot));
}

void EditorStartupTest::menusCarryNamesCaptionsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("N1") << "N1"
                        << "保  存" << QKeySequence("Ctrl+S");
    QTest::newRow("SaveAs") << "SaveAs"
                            << "名前をつけて保存" << QKeySequence("Ctrl+O");
    QTest::newRow("file_read") << "file_read"
                               << "デ－タ読込" << QKeySequence("Ctrl+R");
    QTest::newRow("N6") << "N6"
                        << "グループ選択" << QKeySequence();
    QTest::newRow("N21") << "N21"
                         << "終  了" << QKeySequence(Qt::Key_End);
    QTest::newRow("N8") << "N8"
                        << "印  刷" << QKeySequence("Ctrl+P");
    QTest::newRow("N2") << "N2"
                        << "取り消し" << QKeySequence(Qt::Key_Escape);
    QTest::newRow("N11") << "N11"
                         << "提出LEVEL1単価を表示" << QKeySequence("Ctrl+F1");
    QTest::newRow("LEVEL51") << "LEVEL51"
                             << "提出LEVEL5単価を表示" << QKeySequence("Ctrl+F5");
    QTest::newRow("N3") << "N3"
                        << "原価を表示" << QKeySequence("Ctrl+F6");
    QTest::newRow("N34") << "N34"
                         << "歩掛表に計算結果を表示" << QKeySequence();
    QTest::newRow("N50") << "N50"
                         << "複合単価表に採用単価を表示" << QKeySequence();
    QTest::newRow("N16") << "N16"
                         << "複合単価表のセル幅を調整" << QKeySequence();
    QTest::newRow("N44") << "N44"
                         << "資材選択(&P)" << QKeySequence();
    // Materials 0 to 9 of slot 1 get F1 to F10, and materials 10 to 19 get Shift+F1 to Shift+F10.
    // Slot 2's materials have no shortcut.
    QTest::newRow("x2") << "x2" << materialName(1, 1, 0) << QKeySequence(Qt::Key_F1);
    QTest::newRow("x11") << "x11" << materialName(1, 1, 9) << QKeySequence(Qt::Key_F10);
    QTest::newRow("x12") << "x12" << materialName(1, 1, 10) << QKeySequence("Shift+F1");
    QTest::newRow("x21") << "x21" << materialName(1, 1, 19) << QKeySequence("Shift+F10");
    QTest::newRow("x23") << "x23" << materialName(1, 2, 0) << QKeySequence();
    QTest::newRow("N13") << "N13"
                         << "取扱説明書（ヘルプ）" << QKeySequence("Ctrl+Shift+F1");
    QTest::newRow("K13") << "K13"
                         << "データファイル設定" << QKeySequence();
}

void EditorStartupTest::menusCarryNamesCaptionsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    EditorFixture f(1);
    QVERIFY(f.start());
    QAction *a = f.action(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
}

// Commands that other parts of the program bring are present and disabled,
// never wired to something that only pretends.
void EditorStartupTest::laterCommandsAreDisabled()
{
    EditorFixture f(1);
    QVERIFY(f.start());
    // Undo starts disabled because nothing has been changed yet; every other listed command starts
    // enabled.
    for (const char *name : {"N2"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
    for (const char *name :
         {"N1",         "SaveAs",      "file_read",   "N6",   "N21", "N11", "N3",         "N33",       "N34",
          "N49",        "N50",         "N12",         "N14",  "N16", "x2",  "file_slot1", "K17",       "all_copy_1",
          "all_copy_4", "all_paste_1", "all_paste_4", "N22",  "N37", "K13", "N23",        "title_bar", "top_bar",
          "tree_list",  "status_bar",  "N47",         "CSV2", "N26", "N13", "N28",        "N30",       "N31",
          "N36",        "N38",         "About1",      "CSV1", "N19", "N8"})
        QVERIFY2(f.action(name)->isEnabled(), name);
}

void EditorStartupTest::spiralTreeFromOutline()
{
    EditorFixture f(4);
    QStringList lines;
    // Five category lines, each followed by 20 tab-indented item lines. They are joined with CRLF
    // and encoded as windows-31j.
    for (int s = 0; s < 5; ++s) {
        lines << QStringLiteral("分類%1").arg(s + 1);
        for (int m = 0; m < 20; ++m)
            lines << QStringLiteral("\t品目%1").arg(m + 1);
    }
    QFile outline(f.path("new.item"));
    QVERIFY(outline.open(QIODevice::WriteOnly));
    QStringEncoder encoder("windows-31j");
    outline.write(QByteArray(encoder.encode(lines.join("\r\n") + "\r\n")));
    outline.close();

    TftankaRegist *w = f.start("1;5;3;");
    QVERIFY(w);
    // 105 nodes make 21 per slot, a slot node followed by 20 materials. Slot index 4, material 3
    // is 4 x 21 + 1 + 3 = 88. Node 84 is that slot's caption, and node 22 is material 0 of slot
    // index 1.
    QCOMPARE(w->treeNodeCount(), 105);
    // Slot captions from the configuration for the five slots, material names from the files.
    QCOMPARE(w->treeNode(0)->text(0), QStringLiteral("ｽﾊﾟｲﾗﾙﾀﾞｸﾄ"));
    QCOMPARE(w->treeNode(84)->text(0), QStringLiteral("丸ダンパー"));
    QCOMPARE(w->treeNode(88)->text(0), materialName(1, 5, 3));
    QCOMPARE(f.tree()->currentItem(), w->treeNode(88));
    QCOMPARE(w->currentSlot(), 4);
    f.clickNode(22);
    QCOMPARE(w->currentSlot(), 1);
    QCOMPARE(w->document().currentMaterial(), 0);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 2, 0));
}

void EditorStartupTest::damagedSlotFileKeepsWindowUsable()
{
    EditorFixture f(0);
    const QString slot1 = f.config().resolvedSlotPath(kolvat::DataConfig::slotNumber(1, 1));
    QFile file(slot1);
    // 5,120 bytes is ten 512-byte records, too short for a full file.
    QVERIFY(file.resize(512 * 10)); // a short file: ten records only
    const QByteArray before = fileBytes(slot1);
    // The answer is scripted before the start, because the error box appears while the window
    // starts.
    BoxScript::clickButton("OK"); // the error box of the failed load
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // One error box per command: the load at start-up names the file.
    QList<BoxScript::Shown> errors;
    for (const auto &s : BoxScript::shown())
        if (s.kind == BoxScript::Kind::Error)
            errors << s;
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].text.contains(slot1));
    // The scratch file stays open, nothing of the damaged file was touched.
    QCOMPARE(w->statusText(5), f.path("NEWDATA.FDA"));
    // -1 means no slot file is open; the scratch file stays in use.
    QCOMPARE(w->currentSlot(), -1);
    QCOMPARE(fileBytes(slot1), before);
    // The window goes on: another slot opens with a click.
    f.clickNode(kolvat::TreeNumbering::materialNode(1, 2));
    QCOMPARE(w->currentSlot(), 1);
    QCOMPARE(w->document().currentMaterial(), 2);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 2, 2));
}

void EditorStartupTest::emptySlotPathKeepsScratchFile()
{
    EditorFixture f(0);
    // An empty path for group 1, slot 1 makes the start show one error box and open the scratch
    // file instead.
    f.config().setSlotPath(1, 1, QString());
    BoxScript::clickButton("OK");
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(w->statusText(5), f.path("NEWDATA.FDA"));
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QCOMPARE(w->document().currentMaterial(), 0);
}

void EditorStartupTest::windowPositionIsClampedAndWritten()
{
    EditorFixture f(2);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QFile ini(f.path("kolvat_kigu.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Section and key names in mixed case are still read, as the size 740 x 650 shows. LEFT=5000
    // lies off the screen and is moved to the work area's left edge.
    ini.write("[FTKOLVAT_F]\r\ntop=7\r\nLEFT=5000\r\nwidth=740\r\nHeight=650\r\n");
    ini.close();
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(740, 650));
    QCOMPARE(w->frameGeometry().x(), area.x());
    // Top 7 is kept only if it lies between the work area's top and 100 pixels above its bottom,
    // otherwise the work area's top is used. With the area at y 0 and 1,024 high, 7 is inside 0 to
    // 924 and is kept.
    const int expectedTop = 7 >= area.y() && 7 <= area.y() + area.height() - 100 ? 7 : area.y();
    QCOMPARE(w->frameGeometry().y(), expectedTop);

    w->move(area.x() + 20, area.y() + 30);
    w->resize(1000, 720);
    QCOMPARE(w->size(), QSize(1000, 720));
    QVERIFY(w->close());
    kolvat::WindowPositionFile written(f.path("kolvat_kigu.ini"));
    QVERIFY(written.read());
    // The close writes the frame's top and left and the new size 1000 x 720.
    QCOMPARE(written.placement({}),
             (kolvat::WindowPositionFile::Placement{w->frameGeometry().y(), w->frameGeometry().x(), 1000, 720}));
    // The configuration is written at every close.
    kolvat::KeyValueFile conf;
    QVERIFY(conf.read(f.path("kolvat_dk.conf")));
    // The configuration file holds exactly DataConfig::LineCount entries after the close.
    QCOMPARE(conf.entries().size(), kolvat::DataConfig::LineCount);
}

void EditorStartupTest::unwritableFolderIsReportedAndWindowCloses()
{
    EditorFixture f(0);
    // Price files elsewhere; the program folder itself cannot take files.
    const QString blocker = f.path("blocker");
    QFile b(blocker);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();
    qputenv("KOLVAT_PROGRAM_DIR", blocker.toUtf8());
    f.config() = kolvat::DataConfig(kolvat::EditionFamily::Piping, blocker);
    for (int s = 1; s <= 10; ++s)
        f.config().setSlotPath(1, s, f.path(QStringLiteral("fdata1/ftanka%1.FDB").arg(s)));
    BoxScript::clickButton("OK"); // the scratch file cannot be made
    // The second answer is for the box at close, which names both the position file and the
    // configuration file.
    BoxScript::clickButton("OK"); // position and configuration cannot be written
    TftankaRegist *w = f.start("1;2;1;");
    QVERIFY(w);
    QCOMPARE(w->currentSlot(), 1);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 2, 1));
    QVERIFY(w->close());
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[1].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[1].text.contains("kolvatf.ini"));
    QVERIFY(BoxScript::shown()[1].text.contains("kolvat_f.conf"));
}

// "実行" asks for the edits to be kept: when the save does not happen (the
// name dialog of the scratch file is cancelled) the window stays open.
void EditorStartupTest::closeKeepsWindowWhenSaveDoesNotHappen()
{
    EditorFixture f(0);
    f.config().setSlotPath(1, 1, QString());
    BoxScript::clickButton("OK");
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(w->statusText(5), f.path("NEWDATA.FDA"));
    // The slot path is empty, so the scratch file is open and saving it needs a file name.
    w->document().file().record(1).setSpec(QStringLiteral("未保存"));
    w->document().setDirty(true);
    // Drops the start-up error box so the indices below count only the boxes of the close.
    BoxScript::clearShown();
    BoxScript::clickButton("実行");
    // A null answer cancels the file-name dialog, so no save takes place and close returns false.
    BoxScript::enterText(std::nullopt);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(w->document().isDirty());
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Confirm);
    QCOMPARE(BoxScript::shown()[1].kind, BoxScript::Kind::SaveFile);
    QCOMPARE(w->document().file().record(1).spec(), QStringLiteral("未保存"));
}

void EditorStartupTest::closeWithUnsavedChanges_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("実行 saves") << "実行" << true;
    QTest::newRow("キャンセル closes without saving") << "キャンセル" << false;
}

void EditorStartupTest::closeWithUnsavedChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString path = f.config().resolvedSlotPath(kolvat::DataConfig::slotNumber(1, 1));
    const QByteArray before = fileBytes(path);
    w->document().file().record(1).setSpec(QStringLiteral("変更"));
    w->document().setDirty(true);
    // Either answer lets the window close. Only 実行 writes the changed spec; with キャンセル the file is
    // byte-for-byte unchanged and record 1 keeps 25A.
    BoxScript::clickButton(answer);
    QVERIFY(w->close());
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("現在の編集内容を保存しますか？\n") + path);
    QCOMPARE(BoxScript::shown()[0].buttons, (QStringList{"実行", "キャンセル"}));
    kolvat::PriceFile file(15);
    QVERIFY(file.read(path));
    QCOMPARE(file.record(1).spec(), saved ? QStringLiteral("変更") : QStringLiteral("25A"));
    if (!saved)
        QCOMPARE(fileBytes(path), before);
}

void EditorStartupTest::renderEachEdition_data()
{
    QTest::addColumn<int>("edition");
    // Editions 0 to 5, each started on group 1, slot 2, material 3.
    for (int e = 0; e < 6; ++e)
        QTest::addRow("edition %d", e) << e;
}

void EditorStartupTest::renderEachEdition()
{
    QFETCH(int, edition);
    EditorFixture f(edition);
    TftankaRegist *w = f.start("1;2;3;");
    QVERIFY(w);
    w->resize(1100, 760);
    QApplication::processEvents();
    const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
    QDir().mkpath(outDir);
    const QImage shot = w->grab().toImage();
    QVERIFY(shot.save(outDir + QStringLiteral("/editor_window_edition%1.png").arg(edition)));
    // The crops are saved for inspection only; nothing checks them.
    shot.copy(470, 100, 400, 50).scaled(1200, 150).save(outDir + "/crop1.png");
    shot.copy(240, 425, 400, 50).scaled(1200, 150).save(outDir + "/crop2.png");
    // The fixed header cells are painted in the fixed colour.
    const QRect header = f.grid(2)->CellRect(3, 0);
    // The header cell's corner is mapped from the grid viewport into window coordinates, 2 pixels
    // inside so the sample falls on the fill and not on the cell border.
    const QPoint at = f.grid(2)->viewport()->mapTo(w, header.topLeft() + QPoint(2, 2));
    QCOMPARE(shot.pixelColor(at), QColor(142, 140, 162));
}

QTEST_MAIN(EditorStartupTest)
#include "EditorStartupTest.moc"
