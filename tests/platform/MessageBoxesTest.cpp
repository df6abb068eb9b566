/*
 * Tests the modal box helpers through BoxScript. A test first queues a button click or a text
 * answer, then calls a helper, and finally reads back the boxes that were shown: their kind,
 * title, text, buttons, and whether the script answered them. A box with nothing queued is
 * cancelled and marked unexpected instead of waiting for a user. Every box title comes from the
 * application display name set before each test. File and folder dialogs are answered by queuing
 * the path as text.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolvat;

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test function starts with a fresh script. The display name set here is the title
        // every box in these tests must show.
        BoxScript::arm();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Teskora（配管付属品・器具編）"));
    }
    void cleanup() { BoxScript::disarm(); }

    void confirmAnswersByButton_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << QStringLiteral("実行") << true;
        QTest::newRow("no") << QStringLiteral("キャンセル") << false;
    }
    void confirmAnswersByButton()
    {
        QFETCH(QString, click);
        QFETCH(bool, expected);
        BoxScript::clickButton(click);
        // The message keeps its CRLF. The box must show exactly the two given captions in order,
        // and clicking the first one is what makes the helper return true.
        const bool answer = ShowConfirm(nullptr, QStringLiteral("現在の編集内容を保存しますか？\r\n/tmp/a.FDB"),
                                        QStringLiteral("実行"), QStringLiteral("キャンセル"));
        QCOMPARE(answer, expected);
        const auto shown = BoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxScript::Kind::Confirm);
        QCOMPARE(shown[0].title, QStringLiteral("Teskora（配管付属品・器具編）"));
        QCOMPARE(shown[0].buttons, QStringList({QStringLiteral("実行"), QStringLiteral("キャンセル")}));
        QVERIFY(!shown[0].unexpected);
    }

    void unscriptedBoxIsCancelledAndRecorded()
    {
        // Nothing is queued here, so the box must end as a cancel (false) and still be recorded.
        const bool answer =
            ShowConfirm(nullptr, QStringLiteral("?"), QStringLiteral("実行"), QStringLiteral("キャンセル"));
        QVERIFY(!answer);
        QCOMPARE(BoxScript::shown().size(), 1);
        QVERIFY(BoxScript::shown()[0].unexpected);
    }

    void noticeShowsItsOneButton()
    {
        BoxScript::clickButton(QStringLiteral("確認"));
        ShowNotice(nullptr, QStringLiteral("保存しました。"), QStringLiteral("確認"));
        QCOMPARE(BoxScript::shown().value(0).text, QStringLiteral("保存しました。"));
        QCOMPARE(BoxScript::shown().value(0).buttons, QStringList{QStringLiteral("確認")});
        // The queued click must be used up by the notice, leaving nothing for a later box to pick
        // up.
        QCOMPARE(BoxScript::pendingAnswers(), 0);
    }

    void inputBoxReturnsTextOrNothing()
    {
        BoxScript::enterText(QStringLiteral("継ぎ手類"));
        QCOMPARE(AskText(nullptr, QStringLiteral("T"), QStringLiteral("名称を入力してください"), QStringLiteral("old")),
                 std::optional<QString>(QStringLiteral("継ぎ手類")));
        // A queued std::nullopt stands for the user cancelling, so AskText returns no value.
        BoxScript::enterText(std::nullopt);
        QCOMPARE(AskText(nullptr, QStringLiteral("T"), QStringLiteral("p"), QStringLiteral("old")), std::nullopt);
        // QList::value returns an empty entry instead of failing when fewer boxes were recorded,
        // so a missing box shows up as a comparison failure.
        QCOMPARE(BoxScript::shown().value(0).text, QStringLiteral("名称を入力してください"));
        // A scripted cancel is an answer, not a forgotten box.
        QVERIFY(!BoxScript::shown().value(1).unexpected);
        QVERIFY(BoxScript::shown().value(1).kind == BoxScript::Kind::Text);
    }

    void saveDialogAppendsDefaultExtension()
    {
        QTemporaryDir dir;
        // The queued path has no extension, so the dialog must add the default one. The filter
        // uses description|pattern pairs separated by bars.
        BoxScript::enterText(dir.filePath(QStringLiteral("tanka")));
        const auto name = AskSaveFileName(nullptr, QStringLiteral("複合単価管材ファイル|*.FDA|全てのファイル|*.*"),
                                          QStringLiteral("FDA"));
        QVERIFY(name.has_value());
        QCOMPARE(QFileInfo(*name).fileName(), QStringLiteral("tanka.FDA"));

        BoxScript::enterText(std::nullopt);
        // Cancelling a save dialog yields no file name at all, not an empty string.
        QCOMPARE(AskSaveFileName(nullptr, QStringLiteral("*.CSV|*.CSV"), QStringLiteral("CSV")), std::nullopt);
    }

    void folderDialogTakesAFolderWithOrWithoutTrailingSlash()
    {
        QTemporaryDir dir;
        // The same folder is given with and without a trailing slash, and both must come back as
        // the path with no slash.
        for (const QString &answer : {dir.path(), dir.path() + QStringLiteral("/")}) {
            BoxScript::enterText(answer);
            const auto chosen = AskFolder(nullptr, QStringLiteral("フォルダの選択"), QDir::homePath());
            QCOMPARE(chosen, std::optional<QString>(dir.path()));
        }
        // Each AskFolder call records exactly one box.
        QCOMPARE(BoxScript::shown().size(), 2);
    }

    void filterTextBecomesDialogFilters()
    {
        // Each description|pattern pair becomes "description (pattern)". A string without a bar is
        // passed through as a single filter.
        QCOMPARE(fileDialogFilters(QStringLiteral("複合単価管材ファイル|*.FDA|全てのファイル|*.*")),
                 QStringList({QStringLiteral("複合単価管材ファイル (*.FDA)"), QStringLiteral("全てのファイル (*.*)")}));
        QCOMPARE(fileDialogFilters(QStringLiteral("*.CSV")), QStringList{QStringLiteral("*.CSV")});
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
