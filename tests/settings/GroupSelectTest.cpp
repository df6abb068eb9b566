/*
 * Qt Test suite for Tfgroup_select, the dialog that picks one of five groups of a piping
 * DataConfig and renames a group on Shift-click. run() queues a zero-delay timer and then calls
 * chooseGroup(current), which returns the clicked button's number, or current when the dialog is
 * cancelled by button, close box or Esc. A Shift-click instead opens a BoxScript-answered name
 * prompt; an accepted name is stored in the config and the whole kolvat_f.conf is written at once,
 * with write failures reported in an error box and names that code page 932 cannot hold refused
 * and asked for again. init clears the file and arms BoxScript, and cleanup checks the boxes
 * shown.
 */
#include "settings/Tfgroup_select.h"
#include "tests/fixtures/ScriptedBoxes.h"

#include "controls/GradBtn.h"
#include "controls/JapaneseFonts.h"
#include "core/DataConfig.h"
#include "core/KeyValueFile.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using kolvat::BoxScript;
using kolvat::DataConfig;
using kolvat::EditionFamily;

// Every private slot is one Qt Test function, wrapped by init and cleanup.
class GroupSelectTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { kolvat::registerJapaneseFontSubstitutes(); }
    void init();
    void cleanup();
    void layoutAndCaptions();
    void clickChoosesGroup_data();
    void clickChoosesGroup();
    void cancelKeepsGroup_data();
    void cancelKeepsGroup();
    void shiftClickThenCancelChangesNothing();
    void shiftClickRenamesAndSaves_data();
    void shiftClickRenamesAndSaves();
    void renameWithUnwritableFolderReportsError();
    void nameCodePage932CannotHoldIsRefused();
    void render();

private:
    // Runs the dialog modally; `whileOpen` runs once its event loop is going.
    int run(Tfgroup_select &dialog, int current, std::function<void()> whileOpen);

    // Shared by all tests; every test here uses the piping family, so init only needs to delete
    // kolvat_f.conf.
    QTemporaryDir dir_;
};

void GroupSelectTest::init()
{
    QVERIFY(dir_.isValid());
    QFile::remove(dir_.filePath("kolvat_f.conf"));
    BoxScript::arm();
}

void GroupSelectTest::cleanup()
{
    kolvattest::expectOnlyScriptedBoxes();
}

int GroupSelectTest::run(Tfgroup_select &dialog, int current, std::function<void()> whileOpen)
{
    // Unlike the data-file test's run, nothing closes the dialog afterwards, so each whileOpen
    // must end the modal loop itself by a click, close or reject.
    QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
        QVERIFY(dialog.isVisible());
        whileOpen();
    });
    return dialog.chooseGroup(current);
}

void GroupSelectTest::layoutAndCaptions()
{
    DataConfig config(EditionFamily::Piping, dir_.path());
    // The name is set before construction so the buttons show it.
    config.setGroupName(3, "A&B");
    Tfgroup_select dialog(config);
    run(dialog, 1, [&] {
        QCOMPARE(dialog.size(), QSize(440, 195));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Teskora（配管付属品・器具編）"));
        // The buttons show the configuration's names ("&" shown as itself).
        QCOMPARE(TGradBtn::displayText(dialog.groupButton(3)->text()), QStringLiteral("A&B"));
        // Group 1 shows its built-in name even without applyDefaults.
        QCOMPARE(dialog.groupButton(1)->text(), QStringLiteral("付属品1"));
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(dialog.groupButton(k)->size(), QSize(97, 24));
            QCOMPARE(dialog.groupButton(k)->cursor().shape(), Qt::PointingHandCursor);
        }
        auto *cancel = dialog.findChild<TGradBtn *>("GradBtn10");
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
        auto *hint = dialog.findChild<QLabel *>("StatusPanel1");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("グループ名変更は、SHIFTキーを押しながら左クリック"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
}

void GroupSelectTest::clickChoosesGroup_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("clicked");
    // Clicking the current group still returns it.
    QTest::newRow("1 -> 1") << 1 << 1;
    QTest::newRow("1 -> 2") << 1 << 2;
    QTest::newRow("4 -> 3") << 4 << 3;
    QTest::newRow("1 -> 4") << 1 << 4;
    QTest::newRow("2 -> 5") << 2 << 5;
}

void GroupSelectTest::clickChoosesGroup()
{
    QFETCH(int, current);
    QFETCH(int, clicked);
    DataConfig config(EditionFamily::Piping, dir_.path());
    Tfgroup_select dialog(config);
    const int chosen = run(dialog, current, [&] { QTest::mouseClick(dialog.groupButton(clicked), Qt::LeftButton); });
    QCOMPARE(chosen, clicked);
    QVERIFY(!dialog.isVisible());
    // A plain click only chooses; nothing is saved.
    QVERIFY(!QFile::exists(dir_.filePath("kolvat_f.conf")));
}

void GroupSelectTest::cancelKeepsGroup_data()
{
    QTest::addColumn<QString>("how");
    // Each way of cancelling must return the group passed in.
    QTest::newRow("キャンセル button") << "button";
    QTest::newRow("close box") << "close";
    QTest::newRow("Esc key") << "escape";
}

void GroupSelectTest::cancelKeepsGroup()
{
    QFETCH(QString, how);
    DataConfig config(EditionFamily::Piping, dir_.path());
    Tfgroup_select dialog(config);
    const int chosen = run(dialog, 3, [&] {
        if (how == "button")
            QTest::mouseClick(dialog.findChild<TGradBtn *>("GradBtn10"), Qt::LeftButton);
        else if (how == "close")
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(chosen, 3);
    QVERIFY(!dialog.isVisible());
}

void GroupSelectTest::shiftClickThenCancelChangesNothing()
{
    DataConfig config(EditionFamily::Piping, dir_.path());
    // applyDefaults gives group 4 the name 付属品4 checked below.
    config.applyDefaults();
    Tfgroup_select dialog(config);
    // A nullopt answer cancels the rename prompt.
    BoxScript::enterText(std::nullopt);
    bool stayedOpen = false;
    const int chosen = run(dialog, 2, [&] {
        QTest::mouseClick(dialog.groupButton(4), Qt::LeftButton, Qt::ShiftModifier);
        // A Shift-click opens the prompt instead of choosing, so the dialog must still be open.
        stayedOpen = dialog.isVisible();
        QTest::mouseClick(dialog.findChild<TGradBtn *>("GradBtn10"), Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(chosen, 2);
    QCOMPARE(config.groupName(4), QStringLiteral("付属品4"));
    QCOMPARE(dialog.groupButton(4)->text(), QStringLiteral("付属品4"));
    QVERIFY(!QFile::exists(dir_.filePath("kolvat_f.conf")));
    QCOMPARE(BoxScript::shown().size(), 1);
    // The prompt's title differs from the dialog's window title.
    QCOMPARE(BoxScript::shown()[0].title, QStringLiteral("Teskora（付属品・器具編）"));
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("グル－プ名を入力してください"));
}

void GroupSelectTest::shiftClickRenamesAndSaves_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::newRow("group 1 new name") << 1 << QStringLiteral("継手類");
    // An accepted empty name is stored and saved as empty.
    QTest::newRow("group 4 empty") << 4 << QString();
}

void GroupSelectTest::shiftClickRenamesAndSaves()
{
    QFETCH(int, group);
    QFETCH(QString, name);
    DataConfig config(EditionFamily::Piping, dir_.path());
    config.applyDefaults();
    Tfgroup_select dialog(config);
    BoxScript::enterText(name);
    bool stayedOpen = false;
    const int chosen = run(dialog, 2, [&] {
        QTest::mouseClick(dialog.groupButton(group), Qt::LeftButton, Qt::ShiftModifier);
        stayedOpen = dialog.isVisible();
        QTest::mouseClick(dialog.findChild<TGradBtn *>("GradBtn10"), Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(chosen, 2);
    QCOMPARE(config.groupName(group), name);
    QCOMPARE(dialog.groupButton(group)->text(), name);

    kolvat::KeyValueFile file;
    QVERIFY(file.read(dir_.filePath("kolvat_f.conf")));
    // Group names are stored under the FOLDER_NAME keys, the same keys that give the data-file
    // dialog its tab captions.
    QCOMPARE(file.value(QStringLiteral("[FOLDER_NAME%1]").arg(group)), std::optional<QString>(name));
    // The whole file is written, not only the renamed key.
    QCOMPARE(file.entries().size(), DataConfig::LineCount);
}

void GroupSelectTest::renameWithUnwritableFolderReportsError()
{
    QFile blocker(dir_.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DataConfig config(EditionFamily::Piping, dir_.filePath("blocker"));
    Tfgroup_select dialog(config);
    BoxScript::enterText(QStringLiteral("新名"));
    BoxScript::clickButton(QStringLiteral("OK"));
    run(dialog, 1, [&] {
        QTest::mouseClick(dialog.groupButton(2), Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(dialog.isVisible());
        // A rename leaves the dialog open, so it is closed here.
        dialog.reject();
    });
    // Box 0 is the name prompt and box 1 the error that names the unwritable folder.
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(BoxScript::shown()[1].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[1].text.contains("blocker"));
}

void GroupSelectTest::render()
{
    DataConfig config(EditionFamily::Piping, dir_.path());
    config.applyDefaults();
    Tfgroup_select dialog(config);
    run(dialog, 1, [&] {
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        QVERIFY(dialog.grab().save(outDir + "/settings_group_select.png"));
        dialog.reject();
    });
}

void GroupSelectTest::nameCodePage932CannotHoldIsRefused()
{
    DataConfig config(EditionFamily::Piping, dir_.path());
    config.applyDefaults();
    Tfgroup_select dialog(config);
    // The first answer holds an emoji outside code page 932, so it is refused with an OK box and
    // the prompt is shown again for the second answer.
    BoxScript::enterText(QStringLiteral("継手\U0001F600"));
    BoxScript::clickButton(QStringLiteral("OK"));
    BoxScript::enterText(QStringLiteral("継手")); // asked again
    run(dialog, 2, [&] {
        QTest::mouseClick(dialog.groupButton(4), Qt::LeftButton, Qt::ShiftModifier);
        dialog.reject();
    });
    // Three boxes appear: the first prompt, the refusal and the second prompt.
    QCOMPARE(BoxScript::shown().size(), 3);
    // The refusal quotes only the characters that cannot be stored.
    QCOMPARE(BoxScript::shown()[1].text, QStringLiteral("「\U0001F600」はこのファイルに保存できません"));
    QCOMPARE(config.groupName(4), QStringLiteral("継手"));
    kolvat::KeyValueFile file;
    QVERIFY(file.read(dir_.filePath("kolvat_f.conf")));
    QCOMPARE(file.value(QStringLiteral("[FOLDER_NAME4]")), std::optional<QString>(QStringLiteral("継手")));
}

QTEST_MAIN(GroupSelectTest)
#include "GroupSelectTest.moc"
