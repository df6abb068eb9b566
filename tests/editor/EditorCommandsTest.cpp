// The item tree, the material menu and the file commands of the price editor
// window: switching materials, slots and groups, renaming, saving and loading.

#include "EditorWindowFixture.h"

#include "controls/GradBtn.h"
#include "core/KeyValueFile.h"

#include <QMenu>

using namespace editortest;
using kolvat::BoxScript;
using kolvat::TreeNumbering;

namespace {

// Reads the file afresh into a separate PriceFile, so tests see what is on disk and not the
// window's copy in memory. A failed read returns "<unreadable>", which matches no expected spec.
QString recordSpec(const QString &path, int index)
{
    kolvat::PriceFile file(15);
    return file.read(path) ? file.record(index).spec() : QStringLiteral("<unreadable>");
}

// Changes the open file in memory as an edit would, and marks it changed.
void editOpenFile(TftankaRegist *w, const QString &spec)
{
    w->document().file().record(1).setSpec(spec);
    // Editing the record directly goes around the window, so the flag must be set by hand for the
    // save prompts and dirty checks below to react.
    w->document().setDirty(true);
}

} // namespace

// Qt Test case for the editor window. Each test function builds its own EditorFixture, so no
// window or file state carries over between tests.
class EditorCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    // Runs before each test function; cleanup runs after it, so box scripting set up in one test
    // is checked within that same test.
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    // Tree and material menu.
    void treeClicks_data();
    void treeClicks();
    void clickBesideNodesKeepsSelection();
    void functionKeysFollowLastOpenedSubmenu();
    void everyMaterialEntrySelectsItsMaterial();
    void missingSlotFileLeavesItsNodes();
    void shiftClickRenamesSlotNode();
    void shiftClickRenameInOtherGroupChangesThatGroupOnly();
    void shiftClickOnMaterialNodeChangesOnlyTheNode();
    void shiftClickThenCancel();
    void slotNamingFromMenu();
    void namesTheCodePageCannotHoldAreRefused_data();
    void namesTheCodePageCannotHoldAreRefused();

    // File commands.
    void saveWritesAndTellsPath();
    void scratchFileSaveAsksForName_data();
    void scratchFileSaveAsksForName();
    void failedSaveKeepsDirtyFlag();
    void saveAs();
    void dataOpen();
    void dataOpenOfDamagedFileKeepsOpenFile();
    void reloadOfOpenSlotAsksFirst_data();
    void reloadOfOpenSlotAsksFirst();
    void switchToDamagedSlotKeepsOpenFile();
    void groupSwitchAsksFirst_data();
    void groupSwitchAsksFirst();
};

// Plain node numbers in these tests put slot s at 21·s and its material m at 21·s + m + 1. So node
// 5 is material 4 of slot 0, and node 63 is slot 3, which selects material 0.
void EditorCommandsTest::treeClicks_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("material");
    QTest::newRow("material of the open slot") << 5 << 0 << 4;
    QTest::newRow("slot node selects its first material") << 63 << 3 << 0;
    QTest::newRow("material of another slot") << TreeNumbering::materialNode(9, 19) << 9 << 19;
}

// The window counts slots from 0 while the config and material names count from 1, hence slot + 1.
// A plain click opens the slot file without showing any box.
void EditorCommandsTest::treeClicks()
{
    QFETCH(int, node);
    QFETCH(int, slot);
    QFETCH(int, material);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.clickNode(node);
    QCOMPARE(w->currentSlot(), slot);
    QCOMPARE(w->document().currentMaterial(), material);
    QCOMPARE(w->statusText(5), f.config().resolvedSlotPath(slot + 1));
    QCOMPARE(f.label("kanname")->text(), materialName(1, slot + 1, material));
    QCOMPARE(f.grid(1)->Cells(1, 2), QStringLiteral("25A"));
    QVERIFY(BoxScript::shown().isEmpty());
}

// Started on material 3 of slot 0, which is node 4. With the tree collapsed, a point 20 pixels
// below the last slot node hits no item, and clicking there must keep that selection.
void EditorCommandsTest::clickBesideNodesKeepsSelection()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start("1;1;3;");
    QVERIFY(w);
    f.tree()->collapseAll();
    const QRect last = f.tree()->visualItemRect(w->treeNode(TreeNumbering::slotNode(9)));
    const QPoint below(last.center().x(), last.bottom() + 20);
    QVERIFY(!f.tree()->itemAt(below));
    QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(f.tree()->currentItem(), w->treeNode(4));
    QCOMPARE(w->document().currentMaterial(), 3);
}

// The command line opens slot 1, but before any submenu is shown the keys act on slot 0: Shift+F2
// selects its material 11.
void EditorCommandsTest::functionKeysFollowLastOpenedSubmenu()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start("1;2;0;");
    QVERIFY(w);
    // Before any submenu was opened the keys address slot 0.
    QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(w->currentSlot(), 0);
    QCOMPARE(w->document().currentMaterial(), 11);
    QCOMPARE(f.tree()->currentItem(), w->treeNode(12));

    auto *fifth = w->findChild<QMenu *>("x85");
    QVERIFY(fifth);
    // Showing and closing the submenu x85, the one for slot 4, is what moves menuSlot to 4. F3
    // then selects material 2 of slot 4, not of the slot that is open.
    fifth->popup(w->mapToGlobal(QPoint(50, 50)));
    QTRY_VERIFY(fifth->isVisible());
    QTest::keyClick(fifth, Qt::Key_Escape);
    QTRY_VERIFY(!fifth->isVisible());
    QCOMPARE(w->menuSlot(), 4);

    QTest::keyClick(w, Qt::Key_F3);
    QCOMPARE(w->currentSlot(), 4);
    QCOMPARE(w->document().currentMaterial(), 2);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 5, 2));
    QCOMPARE(f.tree()->currentItem(), w->treeNode(TreeNumbering::materialNode(4, 2)));
}

void EditorCommandsTest::everyMaterialEntrySelectsItsMaterial()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    for (int s = 0; s < 10; ++s) {
        auto *submenu = w->findChild<QMenu *>(TreeNumbering::slotEntryName(s));
        QVERIFY(submenu);
        // Emitting aboutToShow stands in for opening the submenu, so the material entries act on
        // this slot without each menu being popped up.
        emit submenu->aboutToShow(); // the user opens the slot's submenu
        for (int m = 0; m < 20; ++m) {
            QAction *entry = f.action(TreeNumbering::materialEntryName(s, m));
            QVERIFY(entry);
            QCOMPARE(entry->text(), materialName(1, s + 1, m));
            entry->trigger();
            QCOMPARE(w->currentSlot(), s);
            QCOMPARE(w->document().currentMaterial(), m);
            QCOMPARE(w->statusText(0), materialName(1, s + 1, m));
            QCOMPARE(f.tree()->currentItem(), w->treeNode(TreeNumbering::materialNode(s, m)));
        }
    }
    QVERIFY(BoxScript::shown().isEmpty());
}

// Removes the file of 1-based slot 2, which is window slot 1. Its 20 material nodes then show
// "----" while the other slots keep their names, and startup shows no box.
void EditorCommandsTest::missingSlotFileLeavesItsNodes()
{
    EditorFixture f(0);
    QVERIFY(QFile::remove(f.config().resolvedSlotPath(2)));
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QVERIFY(BoxScript::shown().isEmpty());
    for (int m = 0; m < 20; ++m) {
        QCOMPARE(w->treeNode(TreeNumbering::materialNode(1, m))->text(0), QStringLiteral("----"));
        QCOMPARE(w->treeNode(TreeNumbering::materialNode(2, m))->text(0), materialName(1, 3, m));
        QCOMPARE(w->treeNode(TreeNumbering::materialNode(9, m))->text(0), materialName(1, 10, m));
    }
    // Opening it makes a blank file.
    f.clickNode(TreeNumbering::materialNode(1, 3));
    // Clicking one of its materials creates a blank file of this size and opens it.
    QCOMPARE(QFileInfo(f.config().resolvedSlotPath(2)).size(), qint64(153600));
    QCOMPARE(w->currentSlot(), 1);
}

// Shift-clicking slot node 2 asks for a name in a box titled with the text of label9. The answer
// then reaches the tree node, the config name of slot 3, submenu x43, the file_slot3 action and
// key [GROUP_NAME3] in kolvat_f.conf.
void EditorCommandsTest::shiftClickRenamesSlotNode()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    BoxScript::enterText(QStringLiteral("新しい分類"));
    f.clickNode(TreeNumbering::slotNode(2), Qt::ShiftModifier);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].title, f.label("label9")->text());
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("名称を入力してください"));
    QCOMPARE(w->treeNode(42)->text(0), QStringLiteral("新しい分類"));
    QCOMPARE(f.config().slotName(1, 3), QStringLiteral("新しい分類"));
    QCOMPARE(w->findChild<QMenu *>("x43")->title(), QStringLiteral("新しい分類"));
    QCOMPARE(f.action("file_slot3")->text(), QStringLiteral("新しい分類"));
    kolvat::KeyValueFile conf;
    QVERIFY(conf.read(f.path("kolvat_f.conf")));
    QCOMPARE(conf.value("[GROUP_NAME3]"), std::optional<QString>(QStringLiteral("新しい分類")));
    // The click itself chose the slot.
    QCOMPARE(w->currentSlot(), 2);
}

// With group 3 open, the rename reaches only that group's slot 4; the same slot in groups 1 and 4
// keeps its default name.
void EditorCommandsTest::shiftClickRenameInOtherGroupChangesThatGroupOnly()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start("3;1;0;");
    QVERIFY(w);
    BoxScript::enterText(QStringLiteral("第四"));
    f.clickNode(TreeNumbering::slotNode(3), Qt::ShiftModifier);
    QCOMPARE(f.config().slotName(3, 4), QStringLiteral("第四"));
    QCOMPARE(f.config().slotName(1, 4), QStringLiteral("弁類1-4"));
    QCOMPARE(f.config().slotName(4, 4), QStringLiteral("器具2-4"));
}

// Renaming a material node changes only the tree text. The slot file bytes, the slot name and the
// record in memory stay the same, and the document is not marked dirty.
void EditorCommandsTest::shiftClickOnMaterialNodeChangesOnlyTheNode()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString path = f.config().resolvedSlotPath(1);
    const QByteArray before = fileBytes(path);
    BoxScript::enterText(QStringLiteral("別名"));
    f.clickNode(3, Qt::ShiftModifier);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("名称を入力してください"));
    QCOMPARE(w->treeNode(3)->text(0), QStringLiteral("別名"));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(f.config().slotName(1, 1), QStringLiteral("弁類1-1"));
    QCOMPARE(w->document().file().record(2 * 15).text(), materialName(1, 1, 2));
    QVERIFY(!w->document().isDirty());
}

// A cancelled prompt changes neither the node nor the config, and kolvat_f.conf is never created.
void EditorCommandsTest::shiftClickThenCancel()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    BoxScript::enterText(std::nullopt);
    f.clickNode(TreeNumbering::slotNode(1), Qt::ShiftModifier);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(w->treeNode(21)->text(0), QStringLiteral("弁類1-2"));
    QVERIFY(!QFile::exists(f.path("kolvat_f.conf")));
}

// Menu entry N53_5 names window slot 5, which is config slot 6, with a prompt text of its own.
void EditorCommandsTest::slotNamingFromMenu()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    BoxScript::enterText(QStringLiteral("冷温水"));
    f.action("N53_5")->trigger();
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("グル－プ名を入力してください"));
    QCOMPARE(w->treeNode(105)->text(0), QStringLiteral("冷温水"));
    QCOMPARE(f.config().slotName(1, 6), QStringLiteral("冷温水"));
    // The menu entry keeps its caption until the tree is built again.
    QCOMPARE(w->findChild<QMenu *>("x106")->title(), QStringLiteral("弁類1-6"));
    kolvat::KeyValueFile conf;
    QVERIFY(conf.read(f.path("kolvat_f.conf")));
    QCOMPARE(conf.value("[GROUP_NAME6]"), std::optional<QString>(QStringLiteral("冷温水")));
}

void EditorCommandsTest::namesTheCodePageCannotHoldAreRefused_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("shiftClickOnTheSlotNode") << false;
    QTest::newRow("slotNamingMenu") << true;
}

// The three scripted answers line up with the three boxes: the name with €, the error box naming
// the character, and a second prompt that is cancelled. Both routes leave the old name, and no
// config file is written.
void EditorCommandsTest::namesTheCodePageCannotHoldAreRefused()
{
    QFETCH(bool, fromMenu);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    BoxScript::enterText(QStringLiteral("冷温水€"));
    BoxScript::clickButton(QStringLiteral("OK"));
    BoxScript::enterText(std::nullopt); // asked again: the user gives up
    if (fromMenu)
        f.action("N53_2")->trigger();
    else
        f.clickNode(TreeNumbering::slotNode(2), Qt::ShiftModifier);
    QCOMPARE(BoxScript::shown().size(), 3);
    QCOMPARE(BoxScript::shown()[1].text, QStringLiteral("「€」はこのファイルに保存できません"));
    QCOMPARE(BoxScript::shown()[2].kind, BoxScript::Kind::Text);
    QCOMPARE(w->treeNode(TreeNumbering::slotNode(2))->text(0), QStringLiteral("弁類1-3"));
    QCOMPARE(f.config().slotName(1, 3), QStringLiteral("弁類1-3"));
    QVERIFY(!QFile::exists(f.path("kolvat_f.conf")));
}

// Ctrl+S writes the open slot file, then shows a box with the saved path and clears the dirty
// flag.
void EditorCommandsTest::saveWritesAndTellsPath()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString path = f.config().resolvedSlotPath(1);
    editOpenFile(w, QStringLiteral("保存値"));
    BoxScript::clickButton("確認");
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("保存しました。\n") + path);
    QCOMPARE(recordSpec(path, 1), QStringLiteral("保存値"));
    QVERIFY(!w->document().isDirty());
}

void EditorCommandsTest::scratchFileSaveAsksForName_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("a name is given") << false;
    QTest::newRow("the dialog is cancelled") << true;
}

// Clearing the path of slot 1 makes startup show a box and keep the scratch file NEWDATA.FDA open.
// Saving then asks for a file name first.
void EditorCommandsTest::scratchFileSaveAsksForName()
{
    QFETCH(bool, cancel);
    EditorFixture f(0);
    f.config().setSlotPath(1, 1, QString());
    BoxScript::clickButton("OK"); // slot 1 has no file: the scratch file stays open
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(w->statusText(5), f.path("NEWDATA.FDA"));
    const QByteArray scratchBefore = fileBytes(f.path("NEWDATA.FDA"));
    editOpenFile(w, QStringLiteral("新規"));
    const QString chosen = f.path("chosen.FDA");
    // Drops the startup box, so shown()[0] is the save dialog.
    BoxScript::clearShown();
    if (cancel) {
        BoxScript::enterText(std::nullopt);
    } else {
        BoxScript::enterText(chosen);
        BoxScript::clickButton("確認");
    }
    f.action("N1")->trigger();
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::SaveFile);
    // The scratch file keeps its bytes whether a name is given or not.
    QCOMPARE(fileBytes(f.path("NEWDATA.FDA")), scratchBefore);
    if (cancel) {
        QCOMPARE(BoxScript::shown().size(), 1);
        QVERIFY(!QFile::exists(chosen));
        QVERIFY(w->document().isDirty());
        QCOMPARE(w->statusText(5), f.path("NEWDATA.FDA"));
    } else {
        QCOMPARE(BoxScript::shown().size(), 2);
        QCOMPARE(BoxScript::shown()[1].text, QStringLiteral("保存しました。\n") + chosen);
        QCOMPARE(recordSpec(chosen, 1), QStringLiteral("新規"));
        QCOMPARE(w->statusText(5), chosen);
        QVERIFY(!w->document().isDirty());
    }
}

// The slot file is replaced by a folder that holds an entry, so writing fails. The error box
// leaves the document dirty and the status path unchanged.
void EditorCommandsTest::failedSaveKeepsDirtyFlag()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString path = f.config().resolvedSlotPath(1);
    editOpenFile(w, QStringLiteral("失敗"));
    // A folder where the file should be: the rename over it fails.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path + "/blocked"));
    BoxScript::clickButton("OK");
    f.action("N1")->trigger();
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QVERIFY(w->document().isDirty());
    QCOMPARE(w->statusText(5), path);
}

void EditorCommandsTest::saveAs()
{
    EditorFixture f(1);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    editOpenFile(w, QStringLiteral("別名保存"));
    const QString target = f.path("copy.FDA");
    BoxScript::enterText(target);
    BoxScript::clickButton("確認");
    // Ctrl+O saves under a new name: the file dialog comes first, then the confirmation. The old
    // slot file keeps its original spec, while the status path and later saves move to the target.
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[1].text, QStringLiteral("保存しました。\n") + target);
    QCOMPARE(recordSpec(target, 1), QStringLiteral("別名保存"));
    QCOMPARE(recordSpec(f.config().resolvedSlotPath(1), 1), QStringLiteral("25A"));
    QCOMPARE(w->statusText(5), target);
    QVERIFY(!w->document().isDirty());
}

void EditorCommandsTest::dataOpen()
{
    EditorFixture f(1);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString other = f.config().resolvedSlotPath(kolvat::DataConfig::slotNumber(2, 3));
    BoxScript::enterText(other);
    // Ctrl+R opens a file chosen in an open dialog. The window then shows material 0 of that file,
    // with the name taken from group 2 slot 3.
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::OpenFile);
    QCOMPARE(w->statusText(5), other);
    QCOMPARE(w->document().currentMaterial(), 0);
    QCOMPARE(f.label("kanname")->text(), materialName(2, 3, 0));
    QCOMPARE(f.grid(2)->Cells(7, 1), QStringLiteral("1,000"));
    // From now on the scratch file is saved without asking for a name.
    QCOMPARE(w->document().marker(), 11);
}

void EditorCommandsTest::dataOpenOfDamagedFileKeepsOpenFile()
{
    EditorFixture f(1);
    TftankaRegist *w = f.start("1;1;4;");
    QVERIFY(w);
    const QString damaged = f.path("short.FDA");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 700 zero bytes make a file the window refuses. After the error box the slot 1 file stays
    // open at material 4, and the damaged file is left unchanged.
    file.write(QByteArray(700, '\0'));
    file.close();
    BoxScript::enterText(damaged);
    BoxScript::clickButton("OK");
    f.action("file_read")->trigger();
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[1].kind, BoxScript::Kind::Error);
    QCOMPARE(w->statusText(5), f.config().resolvedSlotPath(1));
    QCOMPARE(w->document().currentMaterial(), 4);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 1, 4));
    QCOMPARE(f.grid(1)->Cells(1, 1), QStringLiteral("15A"));
    QCOMPARE(fileBytes(damaged).size(), 700);
}

void EditorCommandsTest::reloadOfOpenSlotAsksFirst_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("onDisk"); // spec of record 1 in the file afterwards
    QTest::newRow("unchanged: no prompt") << false << ""
                                          << "25A";
    QTest::newRow("changed, 実行 saves first") << true << "実行"
                                               << "編集中";
    QTest::newRow("changed, キャンセル discards") << true << "キャンセル"
                                                  << "25A";
}

// Triggering file_slot1 while slot 1 is open reloads it from disk. A dirty document first asks 実行
// or キャンセル: 実行 saves the edit before the reload, and キャンセル throws it away. Either way the table
// ends up showing the file as on disk, clean.
void EditorCommandsTest::reloadOfOpenSlotAsksFirst()
{
    QFETCH(bool, dirty);
    QFETCH(QString, answer);
    QFETCH(QString, onDisk);
    EditorFixture f(0);
    TftankaRegist *w = f.start("1;1;0;");
    QVERIFY(w);
    const QString path = f.config().resolvedSlotPath(1);
    if (dirty) {
        editOpenFile(w, QStringLiteral("編集中"));
        BoxScript::clickButton(answer);
    }
    f.action("file_slot1")->trigger();
    QCOMPARE(BoxScript::shown().size(), dirty ? 1 : 0);
    if (dirty) {
        QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("現在の編集内容を保存しますか？\n") + path);
        QCOMPARE(BoxScript::shown()[0].buttons, (QStringList{"実行", "キャンセル"}));
    }
    QCOMPARE(recordSpec(path, 1), onDisk);
    // The table holds the file as on disk again, shown from material 0.
    QCOMPARE(w->document().file().record(1).spec(), onDisk);
    QCOMPARE(f.grid(1)->Cells(1, 2), onDisk);
    QVERIFY(!w->document().isDirty());
    QCOMPARE(w->currentSlot(), 0);
}

void EditorCommandsTest::switchToDamagedSlotKeepsOpenFile()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start("1;1;2;");
    QVERIFY(w);
    const QString damaged = f.config().resolvedSlotPath(4);
    QFile file(damaged);
    // Shrinks the file of config slot 4, which is window slot 3. QFile::resize works here on a
    // file that is not open.
    QVERIFY(file.resize(512 * 3));
    BoxScript::clickButton("OK");
    // The switch fails with one box naming the file. Slot 0, material 2 and node 3 stay selected,
    // and the short file is not rewritten.
    f.clickNode(TreeNumbering::materialNode(3, 5));
    QCOMPARE(BoxScript::shown().size(), 1);
    QVERIFY(BoxScript::shown()[0].text.contains(damaged));
    QCOMPARE(w->currentSlot(), 0);
    QCOMPARE(w->statusText(5), f.config().resolvedSlotPath(1));
    QCOMPARE(w->document().currentMaterial(), 2);
    QCOMPARE(f.tree()->currentItem(), w->treeNode(3));
    QCOMPARE(f.grid(1)->Cells(1, 1), QStringLiteral("15A"));
    QCOMPARE(QFileInfo(damaged).size(), qint64(512 * 3));
}

void EditorCommandsTest::groupSwitchAsksFirst_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("button"); // button of the group dialog
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("onDisk"); // spec of record 1 of group 1 slot 1 afterwards
    QTest::newRow("unchanged: no prompt") << false << ""
                                          << "group_name2" << 2 << "25A";
    QTest::newRow("changed, 実行 saves first") << true << "実行"
                                               << "group_name2" << 2 << "未保存";
    QTest::newRow("changed, キャンセル discards") << true << "キャンセル"
                                                  << "group_name5" << 5 << "25A";
    QTest::newRow("dialog cancelled reloads the group") << true << "キャンセル"
                                                        << "GradBtn10" << 1 << "25A";
}

// N6 opens a modal group dialog, and whenModal clicks the named button in it. group_name2 and
// group_name5 choose those groups, while GradBtn10 closes the dialog and group 1 is loaded again.
void EditorCommandsTest::groupSwitchAsksFirst()
{
    QFETCH(bool, dirty);
    QFETCH(QString, answer);
    QFETCH(QString, button);
    QFETCH(int, group);
    QFETCH(QString, onDisk);
    EditorFixture f(0);
    TftankaRegist *w = f.start("1;1;3;");
    QVERIFY(w);
    const QString oldPath = f.config().resolvedSlotPath(1);
    if (dirty) {
        editOpenFile(w, QStringLiteral("未保存"));
        BoxScript::clickButton(answer);
    }
    // Must be set before the trigger, because the dialog blocks until one of its buttons is
    // clicked.
    EditorFixture::whenModal([button](QWidget *dialog) {
        auto *b = dialog->findChild<TGradBtn *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    f.action("N6")->trigger();
    QCOMPARE(BoxScript::shown().size(), dirty ? 1 : 0);
    // Only the 実行 answer leaves the edit on disk in the old file; every other row keeps 25A.
    QCOMPARE(recordSpec(oldPath, 1), onDisk);
    QCOMPARE(w->currentGroup(), group);
    QCOMPARE(w->currentSlot(), 0);
    QCOMPARE(w->statusText(5), f.config().resolvedSlotPath(kolvat::DataConfig::slotNumber(group, 1)));
    QCOMPARE(w->document().currentMaterial(), 0);
    QCOMPARE(f.label("kanname")->text(), materialName(group, 1, 0));
    QCOMPARE(f.tree()->currentItem(), w->treeNode(0));
    QVERIFY(!w->document().isDirty());
    // The whole tree and the material menu show the new group's files.
    QCOMPARE(w->treeNode(0)->text(0), f.config().slotName(group, 1));
    // Samples materials 0, 10 and 19 of every slot, in both the tree and the menu.
    for (int s = 0; s < 10; ++s)
        for (int m : {0, 10, 19}) {
            QCOMPARE(w->treeNode(TreeNumbering::materialNode(s, m))->text(0), materialName(group, s + 1, m));
            QCOMPARE(f.action(TreeNumbering::materialEntryName(s, m))->text(), materialName(group, s + 1, m));
        }
    // After a group switch the four paste actions are disabled.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!f.action(QStringLiteral("all_paste_%1").arg(i))->isEnabled());
}

// Creates the application object and runs each private slot as a test function, with its data rows
// where they exist.
QTEST_MAIN(EditorCommandsTest)
#include "EditorCommandsTest.moc"
