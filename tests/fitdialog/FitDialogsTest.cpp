// The system-name dialog and the removal-work plan dialog, opened from the
// main window as the user opens them, with their settings files.

#include "FitDialogFixture.h"
#include "platform/ApplicationSetup.h"

#include "controls/GradBtn.h"
#include "controls/JapaneseFonts.h"
#include "controls/NValEditC.h"
#include "fitdialog/TFKEITO_SELECT.h"
#include "fitdialog/Tffuzoku_plan.h"
#include "fitdialog/Th_fuzoku.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace kolvat;

namespace {

// Runs `action` on the first modal dialog of type T once it is up (other
// boxes may come and go before it).
template <typename T> void whenModal(std::function<void(T *)> action)
{
    // Polls every 5 ms instead of waiting once, because the dialog is opened by a click whose
    // modal loop blocks the test; the timer fires inside that loop.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // Any other active modal widget, such as a scripted message box, is passed over and polled
        // again on the next tick.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer is stopped before the action runs, so a modal loop started inside the
            // action cannot fire it a second time.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

} // namespace

// Each test gets fresh folders from init, opens the dialogs through the main window's buttons, and
// answers message boxes through BoxScript's queued answers.
class FitDialogsTest : public fittest::FitWindowFixture {
    Q_OBJECT

private:
    // Writes keito_name.conf in the test's program folder as CP932, the form the dialog reads.
    void writeNames(const QString &text)
    {
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("keito_name.conf")), Cp932::encode(text)));
    }

private slots:
    void init() { makeFolders(); }

    // Closes the windows first, then requires that every queued box answer was used before
    // disarming the script for the next test.
    void cleanup()
    {
        stop();
        QVERIFY2(BoxScript::pendingAnswers() == 0, "a scripted answer was not used");
        BoxScript::disarm();
    }

    // Both rows choose the same name, once by clicking its label and once by clicking its numbered
    // button.
    void systemChoice_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("nameBox") << false;
        QTest::newRow("numberedButton") << true;
    }

    void systemChoice()
    {
        QFETCH(bool, byButton);
        writeNames(QStringLiteral("[KEITO_NAME3]=給水\r\n"));
        // The parameter's fourth field, 4, and fifth field, 系統A, are what the window hands over:
        // the dialog receives the name 系統A and the number 5, one more than the index.
        Th_fuzoku *w = start(QStringLiteral("0;1;0;4;系統A;"));
        QString handedOver;
        int handedNumber = 0;
        whenModal<TFKEITO_SELECT>([&](TFKEITO_SELECT *d) {
            handedOver = d->chosenName;
            handedNumber = d->chosenNumber;
            // StaticText and GradBtn are indexed from 0 while buttonName counts from 1, so
            // KEITO_NAME3 appears in StaticText[2] and in buttonName(3).
            QCOMPARE(d->StaticText[2]->text(), QStringLiteral("給水"));
            QCOMPARE(d->buttonName(3), QStringLiteral("給水"));
            if (byButton)
                QTest::mouseClick(d->GradBtn[2], Qt::LeftButton);
            else
                QTest::mouseClick(d->StaticText[2], Qt::LeftButton);
        });
        // The click returns only after the dialog closes; the checks inside the whenModal action
        // have already run by then. Choosing the third name gives SystemIndex 2.
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QCOMPARE(handedOver, QStringLiteral("系統A"));
        QCOMPARE(handedNumber, 5);
        QCOMPARE(w->SystemName, QStringLiteral("給水"));
        QCOMPARE(w->SystemIndex, 2);
        QCOMPARE(w->keito->text(), QStringLiteral("給水"));
    }

    // A shift-click on a name label asks for a new name through an input box, answered here by the
    // scripted text. The entry is renamed in place and the dialog stays open; the plain click
    // afterwards chooses the renamed entry.
    void systemRenameWithShift()
    {
        writeNames(QStringLiteral("[KEITO_NAME1]=一\r\n[KEITO_NAME5]=旧\r\n"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        bool stillOpen = false;
        QString renamedShown;
        BoxScript::enterText(QStringLiteral("排水"));
        whenModal<TFKEITO_SELECT>([&](TFKEITO_SELECT *d) {
            QTest::mouseClick(d->StaticText[4], Qt::LeftButton, Qt::ShiftModifier);
            stillOpen = d->isVisible();
            renamedShown = d->StaticText[4]->text();
            QCOMPARE(d->buttonName(5), QStringLiteral("排水"));
            QTest::mouseClick(d->StaticText[4], Qt::LeftButton);
        });
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QVERIFY(stillOpen);
        QCOMPARE(renamedShown, QStringLiteral("排水"));
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().text, QStringLiteral("系統名を入力してください"));
        QCOMPARE(BoxScript::shown().first().title, QStringLiteral("QUANTIX EX VERSION2"));
        QCOMPARE(w->SystemName, QStringLiteral("排水"));
        QCOMPARE(w->SystemIndex, 4);

        // The file is rewritten as ten lines, from KEITO_NAME1 to an empty KEITO_NAME10, each
        // ending in CR LF. Splitting on LF gives 11 parts, because the final LF leaves an empty
        // part.
        const QByteArray file = fittest::readFile(programFile(QStringLiteral("keito_name.conf")));
        const QList<QByteArray> lines = file.split('\n');
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.at(0), "[KEITO_NAME1]=" + Cp932::encode(u"一") + "\r");
        QCOMPARE(lines.at(4), "[KEITO_NAME5]=" + Cp932::encode(u"排水") + "\r");
        QCOMPARE(lines.at(9), QByteArray("[KEITO_NAME10]=\r"));
    }

    // The euro sign has no CP932 code, so the name is refused with an error box that names it, and
    // the input box comes back. The queued answers are used in order: the text, OK on the error
    // box, then a cancel on the second input.
    void systemNameCodePage932CannotHoldIsRefused()
    {
        writeNames(QStringLiteral("[KEITO_NAME5]=旧\r\n"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        BoxScript::enterText(QStringLiteral("排水€"));
        BoxScript::clickButton(QStringLiteral("OK"));
        BoxScript::enterText(std::nullopt); // asked again: the user gives up
        QString shownAfter;
        whenModal<TFKEITO_SELECT>([&](TFKEITO_SELECT *d) {
            QTest::mouseClick(d->StaticText[4], Qt::LeftButton, Qt::ShiftModifier);
            shownAfter = d->StaticText[4]->text();
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QCOMPARE(shownAfter, QStringLiteral("旧"));
        QCOMPARE(BoxScript::shown().size(), 3);
        QCOMPARE(BoxScript::shown().at(1).text, QStringLiteral("「€」はこのファイルに保存できません"));
        QCOMPARE(BoxScript::shown().at(2).text, QStringLiteral("系統名を入力してください"));
        // The file keeps its exact bytes, so the refused name was never written.
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("keito_name.conf"))),
                 Cp932::encode(u"[KEITO_NAME5]=旧\r\n"));
    }

    // Texts that Qt supplies itself must come out in Japanese. The context menu's first caption is
    // checked only by its start, and on failure all captions are printed joined by '|'.
    void qtsOwnTextsAreJapanese()
    {
        // The buttons Qt makes itself (the OK/Cancel of input boxes) and the
        // context menu of a text field.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        std::unique_ptr<QMenu> menu(w->X_opt3->lineEdit()->createStandardContextMenu());
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        QVERIFY2(captions.first().startsWith(QStringLiteral("元に戻す")), qPrintable(captions.join(u'|')));
    }

    // Cancelling the input box leaves both the label and the file's exact bytes unchanged.
    void systemRenameCancelledChangesNothing()
    {
        writeNames(QStringLiteral("[KEITO_NAME5]=旧\r\n"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        BoxScript::enterText(std::nullopt);
        whenModal<TFKEITO_SELECT>([&](TFKEITO_SELECT *d) {
            QTest::mouseClick(d->StaticText[4], Qt::LeftButton, Qt::ShiftModifier);
            QCOMPARE(d->StaticText[4]->text(), QStringLiteral("旧"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("keito_name.conf"))),
                 Cp932::encode(u"[KEITO_NAME5]=旧\r\n"));
    }

    // Button1 closes this dialog without a choice, so the index, name and field keep the values
    // handed over.
    void systemCancelKeepsTheHandedOverValues()
    {
        writeNames(QStringLiteral("[KEITO_NAME3]=給水\r\n"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;4;系統A;"));
        whenModal<TFKEITO_SELECT>([](TFKEITO_SELECT *d) { QTest::mouseClick(d->Button1, Qt::LeftButton); });
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QCOMPARE(w->SystemIndex, 4);
        QCOMPARE(w->SystemName, QStringLiteral("系統A"));
        QCOMPARE(w->keito->text(), QStringLiteral("系統A"));
    }

    // The names file is written after the window is up but before the dialog opens, and its name
    // is still chosen. The names are therefore read each time the dialog is shown; GradBtn[1]
    // picks KEITO_NAME2, giving index 1.
    void systemNamesAreReadAtEachShow()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        writeNames(QStringLiteral("[KEITO_NAME2]=later\r\n"));
        whenModal<TFKEITO_SELECT>([](TFKEITO_SELECT *d) { QTest::mouseClick(d->GradBtn[1], Qt::LeftButton); });
        QTest::mouseClick(w->user_sel, Qt::LeftButton);
        QCOMPARE(w->SystemName, QStringLiteral("later"));
        QCOMPARE(w->SystemIndex, 1);
    }

    // KETA 2 and CUTLEVEL 3 check ba2 and aa3, and the factors missing from the file show as 0.3
    // and 0.4. Confirming with Button1 writes all four keys, factors first.
    void planShowsTheSettingsAndConfirmRewritesThem()
    {
        const QByteArray settings("[KETA]=2\r\n[CUTLEVEL]=3\r\n");
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("kolvat_f.adv")), settings));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        bool checked = false;
        whenModal<Tffuzoku_plan>([&](Tffuzoku_plan *d) {
            checked = d->ba2->isChecked() && d->aa3->isChecked();
            QCOMPARE(d->NValEditC1->Text(), QStringLiteral("0.3"));
            QCOMPARE(d->NValEditC2->Text(), QStringLiteral("0.4"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(w->Recycle, Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("kolvat_f.adv"))),
                 QByteArray("[REMOVAL]=0.3\r\n[RECYCLE]=0.4\r\n[KETA]=2\r\n[CUTLEVEL]=3\r\n"));
    }

    // Clearing the field with setValue(Fixed()) before typing makes the typed digits the whole
    // value. Then 0.25 reaches the main window's field, ba3 gives keta 3, aa2 gives cutLevel 2,
    // and the file gets all four keys.
    void planConfirmTakesTheTypedFactor()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        whenModal<Tffuzoku_plan>([&](Tffuzoku_plan *d) {
            d->NValEditC1->setFocus();
            d->NValEditC1->setValue(Fixed());
            QTest::keyClicks(d->NValEditC1, QStringLiteral("0.25"));
            QTest::mouseClick(d->ba3, Qt::LeftButton);
            QTest::mouseClick(d->aa2, Qt::LeftButton);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(w->removal, Qt::LeftButton);
        QCOMPARE(w->removal->text(), QStringLiteral("0.25"));
        QCOMPARE(w->Removal.keta, 3);
        QCOMPARE(w->Removal.cutLevel, 2);
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("kolvat_f.adv"))),
                 QByteArray("[REMOVAL]=0.25\r\n[RECYCLE]=0.4\r\n[KETA]=3\r\n[CUTLEVEL]=2\r\n"));
    }

    // Button2 cancels: the edited factor and choice are dropped, keta stays at 1, and no settings
    // file is created.
    void planCancelChangesNothing()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        whenModal<Tffuzoku_plan>([&](Tffuzoku_plan *d) {
            d->NValEditC1->setValue(Fixed::fromInt(2));
            QTest::mouseClick(d->ba2, Qt::LeftButton);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(w->removal, Qt::LeftButton);
        QCOMPARE(w->removal->text(), QStringLiteral("0.3"));
        QCOMPARE(w->Removal.keta, 1);
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("kolvat_f.adv"))));
    }

    // A factor that is not a number brings one error box containing the text, answered by the
    // queued OK. The dialog then has the first choices checked, even with KETA 7 in the file, and
    // shows 0 for that factor, while the main window's Recycle field shows the text as read.
    void planReportsAFactorThatIsNoNumber()
    {
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("kolvat_f.adv")), "[RECYCLE]=x1\r\n[KETA]=7\r\n"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        bool defaultsChecked = false;
        QString reuseShown;
        BoxScript::clickButton(QStringLiteral("OK"));
        whenModal<Tffuzoku_plan>([&](Tffuzoku_plan *d) {
            defaultsChecked = d->ba1->isChecked() && d->aa1->isChecked();
            reuseShown = d->NValEditC2->Text();
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(w->removal, Qt::LeftButton);
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().kind, BoxScript::Kind::Error);
        QVERIFY(BoxScript::shown().first().text.contains(QStringLiteral("x1")));
        QVERIFY(defaultsChecked);
        QCOMPARE(reuseShown, QStringLiteral("0"));
        QCOMPARE(w->Recycle->text(), QStringLiteral("x1"));
    }

    // Start-up shows one box for the unreadable file and falls back to 0.3. After clearShown,
    // confirming fails to write, shows an error box and leaves the dialog open; Button2 then
    // closes it.
    void planWriteFailureIsReportedAndTheDialogStays()
    {
        // A folder in the file's place: unreadable at start-up, unwritable later.
        QVERIFY(QDir().mkpath(programFile(QStringLiteral("kolvat_f.adv"))));
        BoxScript::clickButton(QStringLiteral("OK"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(w->removal->text(), QStringLiteral("0.3"));
        BoxScript::clearShown();
        bool stayed = false;
        BoxScript::clickButton(QStringLiteral("OK"));
        whenModal<Tffuzoku_plan>([&](Tffuzoku_plan *d) {
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            stayed = d->isVisible();
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QTest::mouseClick(w->removal, Qt::LeftButton);
        QVERIFY(stayed);
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().kind, BoxScript::Kind::Error);
    }

    // Saves both dialogs as PNG files to the folder named by KOLVAT_TEST_OUTPUT, or to the current
    // folder; a default RemovalSettings checks ba1.
    void renderDialogsToPng()
    {
        writeNames(QStringLiteral("[KEITO_NAME1]=給水\r\n[KEITO_NAME2]=排水\r\n[KEITO_NAME3]=給湯\r\n"));
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        TFKEITO_SELECT names;
        names.show();
        QVERIFY(names.grab().save(outDir + QStringLiteral("/fitdialog-keito.png")));
        RemovalSettings settings;
        Tffuzoku_plan plan(settings);
        plan.show();
        QVERIFY(plan.ba1->isChecked());
        QVERIFY(plan.grab().save(outDir + QStringLiteral("/fitdialog-plan.png")));
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform is set before QApplication is created, so no display is needed.
    // Quitting on the last closed window is turned off, so closing a dialog cannot end the
    // application between tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationDisplayName(QStringLiteral("Teskora-器具・付属品編-"));
    kolvat::prepareApplication();
    FitDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FitDialogsTest.moc"
