// The export commands on the real editor window: CSV file, clipboard and the
// print hand-off, with the output-level dialog answered by mouse clicks and
// every other box scripted.

#include "EditorWindowFixture.h"

#include "core/Cp932.h"
#include "editor/export/ExportCommands.h"
#include "editor/export/Tflevel_select.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace editortest;
using kolvat::BoxScript;
using kolvat::Cp932;

namespace {

// What the test does in the output-level dialog.
struct LevelAnswer {
    int level = 1;
    bool heading = false;
    bool results = false;
    bool run = true;
};

// Answers the next output-level dialog with the mouse, as a user does; what
// the dialog showed is kept in *seen.
struct SeenDialog {
    QString caption;
    QString heading;
    bool checkBoxesShown = false;
    int defaultLevel = 0;
    QImage picture;
    QPoint headingCentre;
};

// Must be called before the command is triggered: the handler is handed to the fixture beforehand
// and runs on the modal window that the command then opens.
void answerLevelDialog(LevelAnswer answer, SeenDialog *seen = nullptr)
{
    EditorFixture::whenModal([answer, seen](QWidget *modal) {
        auto *dialog = qobject_cast<Tflevel_select *>(modal);
        // A failed QVERIFY2 here only returns from the lambda, and its message names the class of
        // whatever modal did open, or "none".
        QVERIFY2(dialog, modal ? modal->metaObject()->className() : "none");
        if (seen) {
            seen->caption = dialog->windowTitle();
            seen->heading = dialog->Label1->text();
            seen->checkBoxesShown = dialog->CheckBox7->isVisible() && dialog->CheckBox8->isVisible();
            seen->defaultLevel = dialog->level();
            seen->picture = dialog->grab().toImage();
            seen->headingCentre = dialog->Label1->geometry().center();
        }
        // Clicked on the round or square mark, where a user clicks.
        const auto clickMark = [](QAbstractButton *button) {
            // The click lands 8 pixels in from the left edge and halfway down, on the indicator
            // rather than on the button's text.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        };
        // Radio buttons are found by object name, so level 6 clicks the child named "level6".
        clickMark(dialog->findChild<QRadioButton *>(QStringLiteral("level%1").arg(answer.level)));
        // The check boxes are clicked only when an answer is true, so the comparison of a false
        // answer also checks that the box started unchecked.
        if (answer.heading)
            clickMark(dialog->CheckBox7);
        if (answer.results)
            clickMark(dialog->CheckBox8);
        // The dialog's answers are read before the closing click, while the dialog still exists.
        const int level = dialog->level();
        const bool heading = dialog->headingChecked(), results = dialog->resultsChecked();
        // The dialog is closed before anything is compared, so a failure
        // cannot leave it open.
        QTest::mouseClick(answer.run ? dialog->Button1 : dialog->Button2, Qt::LeftButton);
        // Like QVERIFY2 above, a failing QCOMPARE here returns only from the lambda, after the
        // dialog is already closed.
        QCOMPARE(level, answer.level);
        QCOMPARE(heading, answer.heading);
        QCOMPARE(results, answer.results);
    });
}

// Splitting on CR LF leaves one empty element after a final CR LF, so text of N ended lines gives
// N+1 entries.
QStringList crlfLines(const QByteArray &bytes)
{
    return Cp932::decode(bytes).split(QStringLiteral("\r\n"));
}

// Changes material m of slot 1 of group 1 in its file before the window opens.
template <typename Change> void patchMaterial(EditorFixture &f, int m, Change change)
{
    const QString path = f.config().resolvedSlotPath(1);
    // The whole price file is read, one material is changed in memory, and the file is saved
    // again; the window sees the change only if this runs before f.start.
    kolvat::PriceFile file(f.rows());
    QVERIFY(file.read(path));
    change(file.material(m));
    QVERIFY(file.save(path));
}

// A size row with no data: empty unit and spec, and every number zero.
const QString BlankCsvLine = QStringLiteral("資材1-1-0,第二名称,メーカー0,,,0,0,0,0,0,0,0,0,");

} // namespace

class EditorExportTest : public QObject {
    Q_OBJECT

private slots:
    // Registered once for the whole test case, before any window opens.
    void initTestCase() { registerFonts(); }
    // Each test starts with the scripted-box mechanism armed, so the scripts and shown boxes of
    // one test do not reach the next.
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void commandsEnabledInEveryEdition_data()
    {
        QTest::addColumn<int>("edition");
        // Six rows, editions 0 to 5, each starting its own window.
        for (int e = 0; e <= 5; ++e)
            QTest::addRow("edition %d", e) << e;
    }
    void commandsEnabledInEveryEdition()
    {
        QFETCH(int, edition);
        EditorFixture f(edition);
        QVERIFY(f.start());
        // Each pair is an action's object name and its exact caption, including the full-width
        // characters in it.
        const std::pair<const char *, const char *> commands[] = {
            {"CSV1", "表示中のデータをCSVファイルとして出力"},
            {"N19", "表示中のデータをクリップボ－ドへＣＳＶ形式で取り出す"},
            {"N8", "印  刷"}};
        for (const auto &[name, caption] : commands) {
            QAction *a = f.action(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QCOMPARE(a->text(), QString::fromUtf8(caption));
            QVERIFY2(a->isEnabled() && a->isVisible(), name);
        }
        QCOMPARE(f.action(QStringLiteral("N8"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    // Heading on, 14 size rows: 15 lines, and the empty last line of the file
    // write's own CR LF.
    void csvFileWithHeading()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        const QString target = f.path(QStringLiteral("out"));
        SeenDialog seen;
        // Level 1, heading checked, results unchecked, then run.
        answerLevelDialog({1, true, false, true}, &seen);
        // Scripted answers are queued in the order the boxes appear: first the save dialog gets
        // the path, then the notice is confirmed.
        BoxScript::enterText(target);
        BoxScript::clickButton(QStringLiteral("確認"));
        f.action(QStringLiteral("CSV1"))->trigger();

        QCOMPARE(seen.caption, f.window()->windowTitle());
        QCOMPARE(seen.heading, QStringLiteral("出力設定"));
        QVERIFY(seen.checkBoxesShown);
        QCOMPARE(seen.defaultLevel, 1);
        // The heading strip is the window's focus colour behind white text.
        const QColor strip = seen.picture.pixelColor(seen.headingCentre.x() - 60, seen.headingCentre.y());
        QCOMPARE(strip, QColor(128, 128, 192));
        // The captured picture is saved only when this variable is set; the test passes either
        // way.
        const QByteArray out = qgetenv("KOLVAT_TEST_OUTPUT");
        if (!out.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(out));
            seen.picture.save(QString::fromLocal8Bit(out) + QStringLiteral("/level_select.png"));
        }
        // The target was given without an extension, so the file is looked up with ".CSV"
        // appended.
        const QByteArray bytes = fileBytes(target + QStringLiteral(".CSV")); // the default extension
        const QStringList lines = crlfLines(bytes);
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0],
                 QStringLiteral("資材名称1,資材名称2,メーカー,単位,仕様,採用単価,資材単価,資材,付帯単価A,"
                                "付帯単価B,労務歩掛,その他,複合単価"));
        QCOMPARE(lines[1], QStringLiteral("資材1-1-0,第二名称,メーカー0,,15A,3400,890,1,13,0,0.125,0,3403,"));
        QCOMPARE(lines[3], QStringLiteral("資材1-1-0,第二名称,メーカー0,,35A,5200,2690,1,13,0,0.125,0,5203,"));
        QCOMPARE(lines[14], BlankCsvLine);
        QCOMPARE(lines[15], QString());
        QCOMPARE(lines[16], QString());
        // The last data line keeps its trailing comma, and two CR LF follow it.
        QVERIFY(bytes.endsWith(",\r\n\r\n"));
        const auto shown = BoxScript::shown();
        // The last box shown is the notice that closes the export.
        QCOMPARE(shown.last().text, QStringLiteral("ＣＳＶ出力しました。"));
    }

    // Grouped money amounts are quoted, so every later column stays in place.
    void csvResultsQuoteGroupedMoney()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        // This target already ends in ".CSV", so it is read as given.
        const QString target = f.path(QStringLiteral("results.CSV"));
        answerLevelDialog({1, false, true, true});
        BoxScript::enterText(target);
        BoxScript::clickButton(QStringLiteral("確認"));
        f.action(QStringLiteral("CSV1"))->trigger();
        const QStringList lines = crlfLines(fileBytes(target));
        // 16 entries: 14 size rows, the empty line, and the final empty element; no heading line.
        QCOMPARE(lines.size(), 16);
        // LEVEL1: material 890, extra 13, labour 2,500 at the LEVEL1 base cost, other 0.
        QCOMPARE(lines[0], QStringLiteral("資材1-1-0,第二名称,メーカー0,,15A,3400,890,890,13,0,\"2,500\",0,3403,"));
    }

    void csvCancelledWritesNothing()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        // The file list of the program folder before the export, compared again afterwards.
        const QStringList before = QDir(f.programDir()).entryList(QDir::Files);
        answerLevelDialog({1, true, false, true});
        // Answering the save dialog with no text cancels it.
        BoxScript::enterText(std::nullopt);
        f.action(QStringLiteral("CSV1"))->trigger();
        QCOMPARE(QDir(f.programDir()).entryList(QDir::Files), before);
        QCOMPARE(BoxScript::shown().size(), 1); // the save dialog, and no notice
    }

    // "原　価" switches the tables before anything is written, also when the
    // dialog is then cancelled.
    void costKindSwitchesTablesEvenWhenCancelled()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        f.clickCell(2, 3, 2); // LEVEL3 of the second size
        // Level 6 with run false clicks Button2, so the export is cancelled after the level is
        // chosen.
        answerLevelDialog({6, false, false, false});
        f.action(QStringLiteral("N19"))->trigger();
        QCOMPARE(f.window()->priceKind(), 6);
        // The tables keep the selected size.
        for (int g : {2, 3}) {
            // Both tables 2 and 3 are checked after the switch.
            QCOMPARE(f.grid(g)->Selection().left, 6);
            QCOMPARE(f.grid(g)->Selection().top, 2);
        }
        // The labour table shows the cost: composite 600 + 63 + 2,500 = 3,163 in columns 2 and 3.
        QCOMPARE(f.grid(1)->Cells(2, 1), QStringLiteral("3,163"));
        QCOMPARE(f.grid(1)->Cells(3, 1), QStringLiteral("3,163"));
        // Cancelling shows no box at all.
        QVERIFY(BoxScript::shown().isEmpty());
        // Switching the tables does not mark the document changed.
        QVERIFY(!f.window()->document().isDirty());
    }

    // Extra 1 in multiplying mode is written as the plain factor.
    void clipboardWithMultiplyingExtra()
    {
        EditorFixture f(0);
        // The raw value 1500 is written out as 0.15 in the expected line below.
        patchMaterial(f, 1, [](std::span<kolvat::PriceRecord> rows) {
            rows.back().setExtra1Mode(yen(1));
            rows[0].setExtra1(1, Fixed::fromRaw(1500));
        });
        QVERIFY(f.start(QStringLiteral("1;1;1;")));
        // Cleared first, so text left over from an earlier run cannot pass the comparison.
        QGuiApplication::clipboard()->clear();
        // Level 1 with both boxes unchecked, then run.
        answerLevelDialog({1});
        BoxScript::clickButton(QStringLiteral("確認"));
        f.action(QStringLiteral("N19"))->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // 14 lines, each ended by CR LF.
        QCOMPARE(lines.size(), 15); // 14 lines, each ended by CR LF
        // Material 890 + extra 1 0.15 x 890 = 133 + labour unit price 100 = 1,123, adopted 1,100.
        QCOMPARE(lines[0], QStringLiteral("資材1-1-1,第二名称,メーカー1,,15A,1100,890,1,0.15,0,100,0,1123,"));
        QCOMPARE(BoxScript::shown().last().text, QStringLiteral("クリップボ－ドへコピ－しました。"));
    }

    // Print through Ctrl+P: the three files byte for byte (a fixed day), and
    // the print program started from PATH in the program folder.
    void printHandsOffAndStartsTheProgram()
    {
        EditorFixture f(0);
        // Texts of rows 3 and 4 appear joined as "公共建築P-3" in the header, and the ";" in row 1's
        // spec is written as the full-width "；" in the data file.
        patchMaterial(f, 0, [](std::span<kolvat::PriceRecord> rows) {
            rows[3].setText(QStringLiteral("公共建築"));
            rows[4].setText(QStringLiteral("P-3"));
            rows[1].setSpec(QStringLiteral("25A;ねじ"));
        });
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        auto *commands = f.window()->findChild<ExportCommands *>();
        QVERIFY(commands);
        // With the clock fixed, the date fields of the header file are the same on every run.
        commands->setClock([] { return QDate(2026, 12, 12); });

        QTemporaryDir bin;
        const QString mark = f.path(QStringLiteral("started.txt"));
        {
            QFile standIn(bin.filePath(QStringLiteral("quillet")));
            QVERIFY(standIn.open(QIODevice::WriteOnly));
            // The script writes its working folder to a temporary file and then renames it, so
            // started.txt appears only when complete.
            standIn.write("#!/bin/sh\npwd > started.tmp && mv started.tmp started.txt\n");
            standIn.close();
            standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        // The script's folder goes in front of PATH, so it is found before any other program of
        // that name.
        qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);

        SeenDialog seen;
        answerLevelDialog({1}, &seen);
        // Ctrl+P reaches the print command through its shortcut rather than through the action.
        QTest::keyClick(f.window(), Qt::Key_P, Qt::ControlModifier);
        // PATH is restored once the command returns, so the program must already have been looked
        // up by then.
        qputenv("PATH", oldPath);
        // The print command shows the dialog without the two check boxes.
        QVERIFY(!seen.checkBoxesShown);
        QCOMPARE(seen.caption, f.window()->windowTitle());

        QString data;
        data +=
            QStringLiteral("資材1-1-0;第二名称;メーカー0;;15A;3,400;890;1;13;0;;0.125;0;;890;13;0;2,500;0;3,403;\r\n");
        data += QStringLiteral(
            "資材1-1-0;第二名称;メーカー0;;25A；ねじ;4,300;1,790;1;13;0;;0.125;0;;1,790;13;0;2,500;0;4,303;\r\n");
        data += QStringLiteral(
            "資材1-1-0;第二名称;メーカー0;;35A;5,200;2,690;1;13;0;;0.125;0;;2,690;13;0;2,500;0;5,203;\r\n");
        // Size rows 4 to 14, eleven lines with no data.
        for (int r = 4; r <= 14; ++r)
            data += QStringLiteral("資材1-1-0;第二名称;メーカー0;;;0;0;0;0;0;;0;0;;0;0;0;0;0;0;\r\n");
        // Compared as CP932 bytes: fields are separated by ";" and amounts keep their digit
        // grouping.
        QCOMPARE(fileBytes(f.path(QStringLiteral("print_data.dat"))), Cp932::encode(data));
        QCOMPARE(fileBytes(f.path(QStringLiteral("Print.conf"))),
                 Cp932::encode(QStringLiteral("[Version]=2.00\r\n[Application_Title]=Teskora（配管付属品・器具編）\r\n"
                                              "[DATA_Title]=複合単価印刷\r\n[STYLE_FILE]=\r\n[Icon_File]=")
                               + f.programDir() + QStringLiteral("/Application.ico\r\n[File_Mask]=kvf\r\n")));
        QCOMPARE(fileBytes(f.path(QStringLiteral("print_header.dat"))),
                 Cp932::encode(QStringLiteral("[ta]=2026\r\n[tb]=令和08\r\n[tc]=12\r\n[td]=12\r\n[te]=土\r\n[tf]=\r\n"
                                              "[tg]=\r\n[th]=公共建築P-3\r\n[ti]=20000(Level1)\r\n[tj]=20000\r\n"
                                              "[tk]=付帯単価A\r\n[tl]=付帯単価B\r\n[tl]=付帯単価B\r\n")));

        // Polled for up to 20 seconds, since the program may still be running when the command
        // returns.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 20000);
        // The recorded folder is trimmed of pwd's newline, and canonical paths are compared so
        // links in either path do not cause a mismatch.
        QCOMPARE(QDir(QString::fromUtf8(fileBytes(mark).trimmed())).canonicalPath(),
                 QDir(f.programDir()).canonicalPath());
        QVERIFY(BoxScript::shown().isEmpty());
    }

    // The whole way to a sheet: the print program on PATH is the project's
    // quillet, asked for a PDF in the folder it is started in.
    void printReachesTheSheet()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        QTemporaryDir bin;
        {
            QFile wrapper(bin.filePath(QStringLiteral("quillet")));
            QVERIFY(wrapper.open(QIODevice::WriteOnly));
            // The script runs the program at QUILLET_PATH, sends its errors to quillet.err, and
            // renames the PDF only once the program has ended.
            wrapper.write("#!/bin/sh\n\"" QUILLET_PATH
                          "\" --pdf sheet.tmp.pdf 2> quillet.err; mv sheet.tmp.pdf sheet.pdf\n");
            wrapper.close();
            wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
        answerLevelDialog({1});
        f.action(QStringLiteral("N8"))->trigger();
        qputenv("PATH", oldPath);

        const QString pdf = f.path(QStringLiteral("sheet.pdf"));
        // Polled for up to 60 seconds for the PDF.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 60000);
        QProcess text;
        // pdftotext with -layout writes the sheet's text to standard output, given as "-".
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
        // A failure shows the sheet's text together with the program's error output.
        QVERIFY2(sheet.contains(QStringLiteral("資材1-1-0")) && sheet.contains(QStringLiteral("付帯単価A")),
                 qPrintable(sheet + QString::fromUtf8(fileBytes(f.path(QStringLiteral("quillet.err"))))));
        for (const char *size : {"15A", "25A", "35A"})
            QVERIFY2(sheet.contains(QString::fromLatin1(size)), size);
        QVERIFY(sheet.contains(QStringLiteral("3,403")));
        QVERIFY(BoxScript::shown().isEmpty());
    }

    void printProgramMissingIsReported()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        QTemporaryDir emptyBin;
        const QByteArray oldPath = qgetenv("PATH");
        // PATH holds only an empty folder, so no program of that name can be found.
        qputenv("PATH", emptyBin.path().toUtf8());
        answerLevelDialog({2});
        BoxScript::clickButton(QStringLiteral("確認"));
        f.action(QStringLiteral("N8"))->trigger();
        qputenv("PATH", oldPath);
        // The header file is written before the program fails to start.
        QVERIFY(QFile::exists(f.path(QStringLiteral("print_header.dat"))));
        const auto shown = BoxScript::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, BoxScript::Kind::Notice);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("印刷プログラム quillet を起動できませんでした。")),
                 qPrintable(shown[0].text));
        QCOMPARE(shown[0].buttons, QStringList{QStringLiteral("確認")});
    }

    // Files that cannot be written: one error box naming the file, nothing
    // half-written, the editor as it was.
    void unwritableTargets()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        // Bytes of material 0's file, compared at the end to show that nothing was saved.
        const QByteArray material = f.materialBytes(0);

        // The folder does not exist, so the file cannot be created.
        const QString csv = f.path(QStringLiteral("no/such/folder/out.CSV"));
        answerLevelDialog({1});
        BoxScript::enterText(csv);
        BoxScript::clickButton(QStringLiteral("OK"));
        f.action(QStringLiteral("CSV1"))->trigger();
        QCOMPARE(BoxScript::shown().last().kind, BoxScript::Kind::Error);
        QVERIFY2(BoxScript::shown().last().text.contains(csv), qPrintable(BoxScript::shown().last().text));
        // No partial file is left at the target.
        QVERIFY(!QFile::exists(csv));

        // The program folder cannot take the data file: the print stops there.
        QVERIFY(QDir(f.programDir()).mkdir(QStringLiteral("print_data.dat")));
        // The CSV error is cleared, so only boxes of the print are counted.
        BoxScript::clearShown();
        answerLevelDialog({1});
        BoxScript::clickButton(QStringLiteral("OK"));
        f.action(QStringLiteral("N8"))->trigger();
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
        QVERIFY(BoxScript::shown()[0].text.contains(f.path(QStringLiteral("print_data.dat"))));
        // The config and header files are missing, so the print stopped at the data file.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("Print.conf"))));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("print_header.dat"))));

        QCOMPARE(f.materialBytes(0), material);
        QVERIFY(!f.window()->document().isDirty());
    }

    // No material selected: N-1 lines of empty texts and zeros.
    void noMaterialSelected()
    {
        EditorFixture f(0);
        QVERIFY(f.start(QStringLiteral("1;1;0;")));
        // Index -1 leaves no material selected.
        f.window()->SelectMaterial(-1);
        answerLevelDialog({1});
        BoxScript::clickButton(QStringLiteral("確認"));
        f.action(QStringLiteral("N19"))->trigger();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // 15 entries: 14 lines, each ended by CR LF.
        QCOMPARE(lines.size(), 15);
        // Each line has five empty text fields, eight zeros and the trailing comma.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(lines[i], QStringLiteral(",,,,,0,0,0,0,0,0,0,0,"));
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test.
QTEST_MAIN(EditorExportTest)
#include "EditorExportTest.moc"
