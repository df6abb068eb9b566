/*
 * Tests the folder dialog with BoxScript armed around every test. enterText with a path makes the
 * next execute return true and keep that folder, and enterText with std::nullopt makes it return
 * false. shown lists each box that was requested, with its kind, its title and an unexpected flag.
 * normalizedFolder is checked on its own against path strings.
 */
#include "controls/FolderDialog.h"
#include "platform/MessageBoxes.h"

#include <QTemporaryDir>
#include <QtTest>

using kolvat::BoxScript;

class FolderDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { BoxScript::arm(); }
    void cleanup() { BoxScript::disarm(); }

    void defaults()
    {
        TFolderDialog dialog;
        QVERIFY(dialog.Title().isEmpty());
        // By default only bifReturnOnlyFSDirs is set.
        QCOMPARE(dialog.Option(), TFolderDialog::TBrowseOptions(TFolderDialog::bifReturnOnlyFSDirs));
        QVERIFY(dialog.folder().isEmpty());
    }

    void normalizedFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/data/kolvat"
                               << "/data/kolvat";
        QTest::newRow("trailing separator dropped") << "/data/kolvat/"
                                                    << "/data/kolvat";
        QTest::newRow("root keeps its separator") << "/"
                                                  << "/";
        // Doubled separators collapse, "." is dropped, "y/.." cancels out and the trailing
        // separator goes, which leaves /data/x. Only the root keeps its separator.
        QTest::newRow("dots and doubled separators") << "/data//x/./y/../"
                                                     << "/data/x";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void normalizedFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(TFolderDialog::normalizedFolder(path), expected);
    }

    void chosenFolderIsKept()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QWidget owner;
        TFolderDialog dialog(&owner);
        dialog.setTitle(QStringLiteral("フォルダーの指定"));
        BoxScript::enterText(dir.path());
        QVERIFY(dialog.execute());
        // The kept folder is expected in cleaned form, so it is compared with the cleaned
        // temporary path.
        QCOMPARE(dialog.folder(), QDir::cleanPath(dir.path()));
        const auto shown = BoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxScript::Kind::Folder);
        QCOMPARE(shown[0].title, QStringLiteral("フォルダーの指定"));
        // A false unexpected flag means this box was the one the script expected.
        QVERIFY(!shown[0].unexpected);
    }

    void cancelKeepsThePreviousFolder()
    {
        QTemporaryDir dir;
        TFolderDialog dialog;
        BoxScript::enterText(dir.path());
        QVERIFY(dialog.execute());
        const QString first = dialog.folder();
        BoxScript::enterText(std::nullopt);
        QVERIFY(!dialog.execute());
        // A cancelled execute leaves the folder from the previous successful choice.
        QCOMPARE(dialog.folder(), first);
    }
};

QTEST_MAIN(FolderDialogTest)
#include "FolderDialogTest.moc"
