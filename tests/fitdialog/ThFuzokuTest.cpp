// The main window of the fitting dialog on real widgets: start-up from the
// launch parameter, file/material/size choice, keypad, the send to a host
// window on the bus, host commands and the companion launches.

#include "FitDialogFixture.h"
#include "platform/ApplicationSetup.h"

#include "controls/CheckGroupBox.h"
#include "controls/GradBtn.h"
#include "controls/IconButton.h"
#include "controls/NValEditC.h"
#include "core/NthField.h"
#include "fitdialog/TFKEITO_SELECT.h"
#include "fitdialog/Th_fuzoku.h"
#include "platform/MessageBoxes.h"

#include "controls/JapaneseFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

using namespace kolvat;
using fittest::PriceFileBuilder;
using fittest::TestHost;

// Drives a real Th_fuzoku through FitWindowFixture, which owns the window, the program folder and
// the bus. Hosts are TestHost objects in this process, or the BUS_TEST_PEER program in its own
// process. Message boxes are answered and read back through BoxScript.
class ThFuzokuTest : public fittest::FitWindowFixture {
    Q_OBJECT

private:
    // Focus and key tests need the window active. A failed wait only warns, so tests that need no
    // focus still run.
    Th_fuzoku *start(const QString &parameter)
    {
        FitWindowFixture::start(parameter);
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            qWarning("the window did not become active");
        return window_.get();
    }

    // The standard group 1 file: material 2 "仕切弁" with sizes, priced at size 4.
    static PriceFileBuilder standardFile()
    {
        PriceFileBuilder file;
        file.material(0, QStringLiteral("ゲート弁"), {QStringLiteral("15A")});
        file.material(2, QStringLiteral("仕切弁"),
                      {QStringLiteral("15A"), QStringLiteral("20A"), QStringLiteral("25A"), QStringLiteral("32A"),
                       QStringLiteral("40A")});
        file.material(3, QStringLiteral("逆止弁"), {QStringLiteral("20A"), QStringLiteral("25A")});
        // Only size 4 of material 2 carries prices: cost 100, levels 201 to 205, adopted 401 to
        // 405, composite cost 300, list 500 and labour productivity 0.25.
        PriceRecord &r = file.at(2, 4);
        r.setUnit(QStringLiteral("個"));
        r.setCostPrice(Fixed::fromInt(100));
        for (int k = 1; k <= 5; ++k) {
            r.setLevelPrice(k, Fixed::fromInt(200 + k));
            r.setAdopted(k, Fixed::fromInt(400 + k));
        }
        r.setComposite(PriceKind::Cost, Fixed::fromInt(300));
        r.setListPrice(Fixed::fromInt(500));
        r.setLabourProd(*Fixed::fromText(u"0.25"));
        // Size 1 of material 3 carries only a labour productivity, which the reuse cases multiply
        // by 0.4.
        PriceRecord &reuse = file.at(3, 1);
        reuse.setLabourProd(*Fixed::fromText(u"1.23"));
        return file;
    }

    void writeStandardFile(const QString &relative = QStringLiteral("fdata1/ftanka1.fdb"))
    {
        // The file's folder is made first, since the relative path may name a folder not made by
        // makeFolders().
        QDir(program_).mkpath(QFileInfo(programFile(relative)).path());
        QVERIFY(standardFile().write(programFile(relative)));
    }

    void clickListRow(QListWidget *list, int row)
    {
        // Clicking the row's centre through the viewport goes through the list's own mouse
        // handling, as a user's click does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // fileButtons counts slots from 0, so index 0 is slot 1.
    void clickFileButton(int slotIndex) { QTest::mouseClick(window_->fileButtons[size_t(slotIndex)], Qt::LeftButton); }

    // Keypad keys are found by object name.
    TGradBtn *keypad(const char *name) { return window_->findChild<TGradBtn *>(QString::fromLatin1(name)); }

    // File 1, material 2, size 4, both quantities typed.
    void chooseStandardLine(const char *cost = "3", const char *offer = "3")
    {
        clickFileButton(0);
        clickListRow(window_->ListBox1, 2);
        clickListRow(window_->ListBox2, 4);
        typeQuantity(window_->nmanyin, cost);
        typeQuantity(window_->gmanyin, offer);
    }

    void typeQuantity(TNValEditC *field, const char *text)
    {
        field->setFocus();
        // Clearing the field first keeps the typed keys from being added to an earlier value.
        field->setValue(Fixed());
        QTest::keyClicks(field, QString::fromLatin1(text));
    }

    void pressSend() { QTest::mouseClick(window_->IconButton15, Qt::LeftButton); }

    TGradBtn *keyWithCaption(const QString &caption)
    {
        // Keys are found by caption, so typeOnKeypad can spell a number.
        for (TGradBtn *key : window_->findChildren<TGradBtn *>()) {
            if (key->text() == caption)
                return key;
        }
        return nullptr;
    }

    void typeOnKeypad(const QString &keys)
    {
        for (QChar c : keys)
            QTest::mouseClick(keyWithCaption(QString(c)), Qt::LeftButton);
    }

    // A host in a process of its own that prints "FRAME ..." for every entry
    // and answers each after `ms` milliseconds.
    bool startSlowHost(QProcess &peer, int ms)
    {
        peer.start(QStringLiteral(BUS_TEST_PEER),
                   {QStringLiteral("TFQUANTIX"), QStringLiteral("--slow"), QString::number(ms)});
        if (!peer.waitForStarted(10000))
            return false;
        QByteArray line;
        // Reads until the first whole line. Any other first line, or a read that gets nothing
        // within ten seconds, counts as failure.
        while (!line.contains('\n') && peer.waitForReadyRead(10000))
            line += peer.readAllStandardOutput();
        return line.startsWith("READY ");
    }

    static int framesSeen(QProcess &peer)
    {
        // Output once read is gone, so this counts only the frames since the last read, after
        // waiting up to 200 ms for more.
        peer.waitForReadyRead(200);
        return int(peer.readAllStandardOutput().count("FRAME "));
    }

    static QStringList shownTexts()
    {
        QStringList texts;
        // Collects the texts of every box BoxScript has recorded so far.
        for (const auto &shown : BoxScript::shown())
            texts << shown.text;
        return texts;
    }

private slots:
    void init() { makeFolders(); }

    void cleanup()
    {
        stop();
        BoxScript::disarm();
    }

    void startUp_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("callerMode");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("systemIndex");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<QString>("firstSlot");
        // The first slot's caption depends on the group, and group 7 has none.
        QTest::newRow("full") << QStringLiteral("0;3;2;4;系統A;") << "0" << 3 << 2 << 4 << QStringLiteral("系統A")
                              << QStringLiteral("器具1-1");
        QTest::newRow("twoFields") << QStringLiteral("0;2;") << "0" << 2 << 2 << 2 << QStringLiteral("2")
                                   << QStringLiteral("弁類2-1");
        QTest::newRow("none") << QString() << "" << 1 << 0 << 0 << QString() << QStringLiteral("弁類1-1");
        QTest::newRow("noSemicolon") << QStringLiteral("garbage") << "" << 1 << 0 << 0 << QString()
                                     << QStringLiteral("弁類1-1");
        QTest::newRow("groupSeven") << QStringLiteral("0;7;0;0;x;") << "0" << 7 << 0 << 0 << QStringLiteral("x")
                                    << QString();
        // A level of 9 lies outside the level box, which is then left with no selection.
        QTest::newRow("levelOutside") << QStringLiteral("0;1;9;0;;") << "0" << 1 << -1 << 0 << QString()
                                      << QStringLiteral("弁類1-1");
    }

    void startUp()
    {
        QFETCH(QString, parameter);
        Th_fuzoku *w = start(parameter);
        QTEST(w->CallerMode, "callerMode");
        QTEST(w->GroupNo, "group");
        QTEST(w->Level_box->currentIndex(), "level");
        QTEST(w->SystemIndex, "systemIndex");
        QTEST(w->keito->text(), "systemName");
        QTEST(w->DISKBTN[0]->text(), "firstSlot");
        // Every window starts with empty lists, zero quantities, factors 0.3 and 0.4, the first
        // data and calculation options, the remark box off with its field disabled, and a
        // listening bus handle.
        QCOMPARE(w->ListBox1->count(), 0);
        QCOMPARE(w->ListBox2->count(), 0);
        QCOMPARE(w->nmanyin->text(), QStringLiteral("0"));
        QCOMPARE(w->gmanyin->text(), QStringLiteral("0"));
        QCOMPARE(w->removal->text(), QStringLiteral("0.3"));
        QCOMPARE(w->Recycle->text(), QStringLiteral("0.4"));
        QVERIFY(w->data_opt[0]->isChecked());
        QVERIFY(w->CALC_OPT1_1->isChecked());
        QVERIFY(!w->CheckGroupBox1->Checked());
        QVERIFY(!w->X_opt3->isEnabled());
        QVERIFY(w->CheckBox1->isEnabled());
        QVERIFY(w->busWindow()->isListening());
        QVERIFY(w->busWindow()->handle().startsWith(QStringLiteral("Th_fuzoku.")));
        QVERIFY(BoxScript::shown().isEmpty());
    }

    void groupSevenHasNoSlotsEvenWithConfiguration()
    {
        // The configuration names a slot and a folder, yet group 7 shows neither.
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("kolvat_f.conf")),
                                   Cp932::encode(u"[GROUP_NAME61]=x\r\n[FILE_NAME61]=/x.FDB\r\n[FOLDER_NAME1]=f\r\n")));
        Th_fuzoku *w = start(QStringLiteral("0;7;0;0;x;"));
        for (QLabel *caption : w->DISKBTN)
            QVERIFY(caption->text().isEmpty());
        QVERIFY(w->folder_name->text().isEmpty());
        // The answer is scripted before the click that shows the box.
        BoxScript::clickButton(QStringLiteral("確認"));
        clickFileButton(3);
        QCOMPARE(
            shownTexts(),
            QStringList{QStringLiteral("単価はまだ登録されていません。Teskoraプログラムにて作成して下さい。\r\n")});
        // Even a slot without a file becomes the chosen slot.
        QCOMPARE(w->SlotIndex, 3);
    }

    void callerModeOneLocksTheTwoOptions()
    {
        Th_fuzoku *w = start(QStringLiteral("1;1;0;0;;"));
        // In caller mode 1, the composite option and the construction type option are disabled,
        // and clicks do not check them.
        QVERIFY(!w->CheckBox1->isEnabled());
        QVERIFY(!w->CheckBox3->isEnabled());
        QTest::mouseClick(w->CheckBox1, Qt::LeftButton);
        QTest::mouseClick(w->CheckBox3, Qt::LeftButton);
        QVERIFY(!w->CheckBox1->isChecked());
        QVERIFY(!w->CheckBox3->isChecked());
    }

    void slotsFromTheConfiguration()
    {
        QVERIFY(fittest::writeFile(
            programFile(QStringLiteral("kolvat_f.conf")),
            Cp932::encode(u"[FOLDER_NAME2]=付属品2\r\n[GROUP_NAME12]=継手\r\n[FILE_NAME12]=D:\\data\\a.FDB\r\n")));
        Th_fuzoku *w = start(QStringLiteral("0;2;0;0;;"));
        // Key 12 names group 2's second slot. With a configuration file present, the first slot,
        // which the file does not name, gets no caption, not even the built-in one.
        QCOMPARE(w->DISKBTN[1]->text(), QStringLiteral("継手"));
        QCOMPARE(w->folder_name->text(), QStringLiteral("付属品2"));
        QVERIFY(w->DISKBTN[0]->text().isEmpty());
        BoxScript::clickButton(QStringLiteral("確認"));
        clickFileButton(1);
        // The message ends with the configured path of the missing file.
        QCOMPARE(
            shownTexts().value(0),
            QStringLiteral("単価はまだ登録されていません。Teskoraプログラムにて作成して下さい。\r\nD:\\data\\a.FDB"));
        stop();

        // The same configuration names nothing for group 1.
        start(QStringLiteral("0;1;0;0;;"));
        QVERIFY(window_->DISKBTN[1]->text().isEmpty());
        QVERIFY(window_->folder_name->text().isEmpty());
    }

    void missingFileKeepsTheListsAndTakesTheSlotNumber()
    {
        QVERIFY(fittest::writeFile(
            programFile(QStringLiteral("kolvat_f.conf")),
            Cp932::encode(
                QStringLiteral("[GROUP_NAME2]=弁B\r\n[FILE_NAME2]=%1\r\n[GROUP_NAME5]=弁E\r\n[FILE_NAME5]=%2\r\n")
                    .arg(programFile(QStringLiteral("b.FDB")), programFile(QStringLiteral("e.FDB"))))));
        QVERIFY(standardFile().write(programFile(QStringLiteral("b.FDB"))));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // Key 2 names group 1's second slot, whose file exists.
        clickFileButton(1);
        QCOMPARE(w->ListBox1->count(), 20);
        QCOMPARE(w->FILEPL->text(), QStringLiteral("弁B"));
        QCOMPARE(w->windowTitle(), QStringLiteral("QUANTIX EX VERSION2-配管付属品・器具入力ダイアログ-弁B"));

        BoxScript::clickButton(QStringLiteral("確認"));
        clickFileButton(4);
        // Slot 5's file is missing, and the message names its path. The lists, caption and
        // FilePath stay those of slot 2, while SlotIndex and SlotNumberText move to slot 5.
        QCOMPARE(shownTexts().value(0),
                 QStringLiteral("単価はまだ登録されていません。Teskoraプログラムにて作成して下さい。\r\n")
                     + programFile(QStringLiteral("e.FDB")));
        QCOMPARE(w->ListBox1->count(), 20);
        QCOMPARE(w->ListBox1->item(2)->text(), QStringLiteral("仕切弁"));
        QCOMPARE(w->FILEPL->text(), QStringLiteral("弁B"));
        QCOMPARE(w->FilePath, programFile(QStringLiteral("b.FDB")));
        QCOMPARE(w->SlotIndex, 4);
        QCOMPARE(w->SlotNumberText, QStringLiteral("5"));

        // An entry sent now is read from slot 2's file and numbered after it:
        // 9001 + 3000 + 300 x 1 + 15 x 2 + 4.
        BoxScript::clearShown();
        clickListRow(w->ListBox1, 2);
        clickListRow(w->ListBox2, 4);
        typeQuantity(w->nmanyin, "1");
        pressSend();
        QCOMPARE(host.received.size(), 1);
        QCOMPARE(NthField(host.lastText(), 5), QStringLiteral("100"));
        // Field 5 is the cost of size 4 in b.FDB, so the record was read from slot 2's file.
        QCOMPARE(NthField(host.lastText(), 14), QStringLiteral("12335"));
        QVERIFY(BoxScript::shown().isEmpty());
    }

    // The price manager names the file of group 1, slot 1 "ftanka1.FDB"; the
    // dialog's built-in slot spells it "ftanka1.fdb". Both mean one file.
    void builtInSlotFindsThePriceManagersFile()
    {
        writeStandardFile(QStringLiteral("fdata1/ftanka1.FDB"));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The slot keeps its own spelling of the path, while the file on disk differs in case, and
        // the file is still loaded.
        QCOMPARE(w->fileSlots().slot(0).path, programFile(QStringLiteral("fdata1/ftanka1.fdb")));
        chooseStandardLine();
        pressSend();
        QVERIFY(BoxScript::shown().isEmpty());
        QCOMPARE(w->ListBox1->count(), 20);
        QCOMPARE(NthField(host.lastText(), 2), QStringLiteral("仕切弁"));
        QCOMPARE(NthField(host.lastText(), 14), QStringLiteral("12035"));
    }

    void materialAndSizeChoice()
    {
        writeStandardFile();
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        clickFileButton(0);
        QCOMPARE(w->FilePath, programFile(QStringLiteral("fdata1/ftanka1.fdb")));
        // The material list always has 20 rows, with empty ones for unused numbers, and it starts
        // unselected.
        QCOMPARE(w->ListBox1->count(), 20);
        QVERIFY(w->ListBox1->selectedItems().isEmpty());
        QVERIFY(w->ListBox1->item(1)->text().isEmpty());

        clickListRow(w->ListBox1, 3);
        // Sizes fill 14 rows, however few the material has.
        QCOMPARE(w->ListBox2->count(), 14);
        QCOMPARE(w->ListBox2->item(0)->text(), QStringLiteral("20A"));
        QCOMPARE(w->ListBox2->item(1)->text(), QStringLiteral("25A"));
        QVERIFY(w->ListBox2->item(2)->text().isEmpty());
        QCOMPARE(w->Label1->text(), QStringLiteral("逆止弁"));
        QCOMPARE(w->MaterialIndex, 3);
        QCOMPARE(w->MaterialNumberText, QStringLiteral("3"));

        clickListRow(w->ListBox2, 1);
        QCOMPARE(w->Label1->text(), QStringLiteral("逆止弁 25A"));
        QCOMPARE(w->ChosenSizeText, QStringLiteral("25A"));
        // Choosing a size moves the focus to the cost quantity.
        QCOMPARE(QApplication::focusWidget(), w->nmanyin);

        // An empty size line is accepted and sends an empty size text.
        clickListRow(w->ListBox2, 5);
        QCOMPARE(w->ChosenSizeText, QString());
        QCOMPARE(w->SizeIndex, 5);

        // Another file: materials refilled and unselected, sizes kept.
        clickFileButton(0);
        QVERIFY(w->ListBox1->selectedItems().isEmpty());
        QCOMPARE(w->ListBox2->count(), 14);
        BoxScript::clickButton(QStringLiteral("確認"));
        // Sizes were kept, but a size click with no material selected is refused and leaves the
        // size index as it was.
        clickListRow(w->ListBox2, 0);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("材料が指定されていません。")});
        QCOMPARE(w->SizeIndex, 5);
    }

    void keypad()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The four keys spell 12.5 in the keypad display.
        for (const char *name : {"GradBtn24", "GradBtn25", "GradBtn23", "GradBtn21"})
            QTest::mouseClick(keypad(name), Qt::LeftButton);
        QCOMPARE(w->MANYIN->text(), QStringLiteral("12.5"));
        // GradBtn28 copies the display into the cost quantity and keeps the display. GradBtn29
        // does the same for the offer quantity, and GradBtn16 clears the display.
        QTest::mouseClick(keypad("GradBtn28"), Qt::LeftButton);
        QCOMPARE(w->nmanyin->Value(), *Fixed::fromText(u"12.5"));
        QCOMPARE(w->gmanyin->Value(), Fixed());
        QCOMPARE(w->MANYIN->text(), QStringLiteral("12.5"));
        QTest::mouseClick(keypad("GradBtn29"), Qt::LeftButton);
        QCOMPARE(w->gmanyin->Value(), *Fixed::fromText(u"12.5"));
        QTest::mouseClick(keypad("GradBtn16"), Qt::LeftButton);
        QCOMPARE(w->MANYIN->text(), QString());

        BoxScript::clickButton(QStringLiteral("確認"));
        // With the display empty, the copy is refused with a message.
        QTest::mouseClick(keypad("GradBtn28"), Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("数量が入力されていません。")});

        // Two points make no number: reported, neither quantity changes.
        BoxScript::clearShown();
        for (const char *name : {"GradBtn23", "GradBtn24", "GradBtn23"})
            QTest::mouseClick(keypad(name), Qt::LeftButton);
        BoxScript::clickButton(QStringLiteral("OK"));
        // GradBtn30 would put the display into both quantities, but ".1." does not parse, so an
        // error box is shown instead.
        QTest::mouseClick(keypad("GradBtn30"), Qt::LeftButton);
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().kind, BoxScript::Kind::Error);
        QCOMPARE(w->nmanyin->Value(), *Fixed::fromText(u"12.5"));
        QCOMPARE(w->MANYIN->text(), QStringLiteral(".1."));
    }

    void missingChoicesAreReportedInOrder_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("message");
        // Each row takes one more step. Only the first missing choice, in this order, is reported.
        QTest::newRow("noFile") << 0 << QStringLiteral("資材が選択されていません。");
        QTest::newRow("noMaterial") << 1 << QStringLiteral("材料が指定されていません。");
        QTest::newRow("noSize") << 2 << QStringLiteral("サイズが指定されていません。");
        QTest::newRow("noQuantity") << 3 << QStringLiteral("数量が入力されていません。");
    }

    void missingChoicesAreReportedInOrder()
    {
        QFETCH(int, steps);
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        if (steps >= 1)
            clickFileButton(0);
        if (steps >= 2)
            clickListRow(w->ListBox1, 2);
        if (steps >= 3) {
            clickListRow(w->ListBox2, 4);
            // The cost is set to zero with the zero display off, which the send treats as no
            // quantity entered.
            w->nmanyin->setZeroDisplay(false);
            w->nmanyin->setValue(Fixed());
        }
        BoxScript::clickButton(QStringLiteral("確認"));
        pressSend();
        QTEST(shownTexts().value(0), "message");
        QCOMPARE(BoxScript::shown().size(), 1);
        QVERIFY(host.received.isEmpty());
    }

    void sendsTheEntryAndResetsTheQuantities()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;2;0;;"));
        chooseStandardLine("3", "3.5");
        pressSend();
        QCOMPARE(host.received.size(), 1);
        const CopyDataMessage &m = host.received.first();
        // The entry travels with tag 1 and the dialog's own handle, and the data is closed by a
        // zero after the last field.
        QCOMPARE(m.dwData, 1u);
        QCOMPARE(m.senderHandle, w->busWindow()->handle());
        QVERIFY(m.data.endsWith(QByteArray(";\0", 2)));
        const QString text = host.lastText();
        QCOMPARE(text.count(QLatin1Char(';')), 42);
        QCOMPARE(NthField(text, 1), QStringLiteral("WM_DATAWRITE"));
        QCOMPARE(NthField(text, 2), QStringLiteral("仕切弁"));
        QCOMPARE(NthField(text, 3), QStringLiteral("40A"));
        QCOMPARE(NthField(text, 4), QStringLiteral("個"));
        QCOMPARE(NthField(text, 5), QStringLiteral("100"));
        QCOMPARE(NthField(text, 6), QStringLiteral("203")); // LEVEL3
        QCOMPARE(NthField(text, 9), QStringLiteral("3"));
        QCOMPARE(NthField(text, 10), QStringLiteral("3.5"));
        QCOMPARE(NthField(text, 12), QStringLiteral("403"));
        // The offer of 3.5 has a fraction, so the line kind is 10 + 10 = 20.
        QCOMPARE(NthField(text, 13), QStringLiteral("20"));
        QCOMPARE(NthField(text, 14), QStringLiteral("12035"));
        QCOMPARE(NthField(text, 15), QString());
        QVERIFY(text.contains(QStringLiteral(";12035;;金 額;0.25;500;")));
        QCOMPARE(NthField(text, 42), QStringLiteral("0"));

        // A sent entry clears both quantities and the display, but keeps the material and size
        // chosen for the next line.
        QCOMPARE(w->nmanyin->Value(), Fixed());
        QCOMPARE(w->gmanyin->Value(), Fixed());
        QVERIFY(w->MANYIN->text().isEmpty());
        QVERIFY(!w->ListBox1->selectedItems().isEmpty());
        QVERIFY(!w->ListBox2->selectedItems().isEmpty());
        QVERIFY(BoxScript::shown().isEmpty());
    }

    void lineKind_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("hostClass");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("remark");
        QTest::addColumn<QString>("lineKind");
        QTest::newRow("fraction") << "0;1;0;0;;"
                                  << "TFQUANTIX"
                                  << "3"
                                  << "3.5" << false << "20";
        QTest::newRow("whole") << "0;1;0;0;;"
                               << "TFQUANTIX"
                               << "3"
                               << "3" << false << "10";
        // Caller mode 1 needs a host of its own class, and with a remark the kind is 100 + 10 + 5.
        QTest::newRow("pickupRemark") << "1;1;0;0;;"
                                      << "TFPICKUP"
                                      << "3"
                                      << "3" << true << "115";
        // 0.5 has a fraction and a remark is on: 10 + 10 + 5 = 25.
        QTest::newRow("remarkFraction") << "0;1;0;0;;"
                                        << "TFQUANTIX"
                                        << "0.5"
                                        << "1" << true << "25";
    }

    void lineKind()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, hostClass);
        QFETCH(QString, cost);
        QFETCH(QString, offer);
        QFETCH(bool, remark);
        writeStandardFile();
        TestHost host(hostClass);
        Th_fuzoku *w = start(parameter);
        if (remark) {
            // The remark field is enabled only once the remark box is checked.
            QTest::mouseClick(w->CheckGroupBox1->checkBox(), Qt::LeftButton);
            QVERIFY(w->X_opt3->isEnabled());
            QTest::keyClicks(w->X_opt3, QStringLiteral("memo"));
        }
        chooseStandardLine(cost.toLatin1().constData(), offer.toLatin1().constData());
        pressSend();
        QCOMPARE(host.received.size(), 1);
        QTEST(NthField(host.lastText(), 13), "lineKind");
        QCOMPARE(NthField(host.lastText(), 21), remark ? QStringLiteral("memo") : QString());
    }

    void noHostWindowLeavesTheQuantities()
    {
        writeStandardFile();
        TestHost other(QStringLiteral("TFQUANTIX")); // the wrong class for caller mode 1
        Th_fuzoku *w = start(QStringLiteral("1;1;0;0;;"));
        chooseStandardLine("3", "4");
        // The keypad display holds 1 before the send, so it can be checked afterwards.
        QTest::mouseClick(keypad("GradBtn24"), Qt::LeftButton);
        pressSend();
        // With no window of the mode 1 class, nothing is sent, nothing is said, and every input
        // stays.
        QVERIFY(other.received.isEmpty());
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(3));
        QCOMPARE(w->gmanyin->Value(), Fixed::fromInt(4));
        QCOMPARE(w->MANYIN->text(), QStringLiteral("1"));
        QVERIFY(BoxScript::shown().isEmpty());
    }

    void removalWork_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("material");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("reuse");
        QTest::addColumn<QString>("labour");
        // The removal rows take labour 0.25 x default factor 0.3 = 0.075, and the reuse rows take
        // 1.23 x 0.4 = 0.492. Keta and cut level act as in RemovalSettings::adjust.
        QTest::newRow("keta1HalfUp") << QByteArray("[KETA]=1\r\n[CUTLEVEL]=1\r\n") << 2 << 4 << false << "0.1";
        QTest::newRow("keta1Up") << QByteArray("[KETA]=1\r\n[CUTLEVEL]=2\r\n") << 2 << 4 << false << "0.1";
        QTest::newRow("keta1Truncate") << QByteArray("[KETA]=1\r\n[CUTLEVEL]=3\r\n") << 2 << 4 << false << "0";
        QTest::newRow("keta2HalfUp") << QByteArray("[KETA]=2\r\n[CUTLEVEL]=1\r\n") << 3 << 1 << true << "0.49";
        QTest::newRow("keta2Up") << QByteArray("[KETA]=2\r\n[CUTLEVEL]=2\r\n") << 3 << 1 << true << "0.5";
        QTest::newRow("keta2Truncate") << QByteArray("[KETA]=2\r\n[CUTLEVEL]=3\r\n") << 3 << 1 << true << "0.49";
    }

    void removalWork()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, material);
        QFETCH(int, size);
        QFETCH(bool, reuse);
        writeStandardFile();
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("kolvat_f.adv")), settings));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // CALC_OPT1_2 chooses removal work and CALC_OPT1_3 chooses reuse.
        QTest::mouseClick(reuse ? w->CALC_OPT1_3 : w->CALC_OPT1_2, Qt::LeftButton);
        clickFileButton(0);
        clickListRow(w->ListBox1, material);
        clickListRow(w->ListBox2, size);
        typeQuantity(w->nmanyin, "1");
        pressSend();
        QCOMPARE(host.received.size(), 1);
        QTEST(NthField(host.lastText(), 17), "labour");
        // Without the composite option, removal work sends 0 as both cost and level price.
        QCOMPARE(NthField(host.lastText(), 5), QStringLiteral("0"));
        QCOMPARE(NthField(host.lastText(), 6), QStringLiteral("0"));
    }

    void removalWithCompositePrices()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        // Parameter level 1 is the second level. With the composite option, removal sends the
        // composite cost 300 and the adopted price 402.
        Th_fuzoku *w = start(QStringLiteral("0;1;1;0;;"));
        QTest::mouseClick(w->CALC_OPT1_2, Qt::LeftButton);
        QTest::mouseClick(w->CheckBox1, Qt::LeftButton);
        chooseStandardLine();
        pressSend();
        QCOMPARE(NthField(host.lastText(), 5), QStringLiteral("300"));
        QCOMPARE(NthField(host.lastText(), 6), QStringLiteral("402"));
    }

    void factorThatIsNoNumberStopsTheSend()
    {
        writeStandardFile();
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("kolvat_f.adv")), "[REMOVAL]=abc\r\n"));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The factor text is shown as it stands, though it is no number.
        QCOMPARE(w->removal->text(), QStringLiteral("abc"));
        QTest::mouseClick(w->CALC_OPT1_2, Qt::LeftButton);
        chooseStandardLine();
        BoxScript::clickButton(QStringLiteral("OK"));
        // The factor is checked only at the send, which is refused with a message naming it and
        // keeps the quantities.
        pressSend();
        QCOMPARE(BoxScript::shown().size(), 1);
        QVERIFY(BoxScript::shown().first().text.contains(QStringLiteral("abc")));
        QVERIFY(host.received.isEmpty());
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(3));
    }

    void constructionTypeInFieldFifteen_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("field15");
        QTest::newRow("appended") << true << QStringLiteral("床下");
        QTest::newRow("notAppended") << false << QString();
    }

    void constructionTypeInFieldFifteen()
    {
        QFETCH(bool, append);
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The third data option supplies the construction type, and CheckBox3 adds it to field 15.
        QTest::mouseClick(w->data_opt[2], Qt::LeftButton);
        if (append)
            QTest::mouseClick(w->CheckBox3, Qt::LeftButton);
        chooseStandardLine();
        pressSend();
        QTEST(NthField(host.lastText(), 15), "field15");
        QVERIFY(host.lastText().contains(QStringLiteral(";12035;") + (append ? QStringLiteral("床下") : QString())
                                         + QStringLiteral(";金 額;")));
    }

    void semicolonsInTextsKeepFortyTwoFields()
    {
        PriceFileBuilder file = standardFile();
        file.material(2, QStringLiteral("弁;特殊"),
                      {QStringLiteral("15A"), QStringLiteral("20A"), QStringLiteral("25A"), QStringLiteral("32A"),
                       QStringLiteral("40;50A")});
        QDir(program_).mkpath(QStringLiteral("fdata1"));
        QVERIFY(file.write(programFile(QStringLiteral("fdata1/ftanka1.fdb"))));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        QTest::mouseClick(w->CheckGroupBox1->checkBox(), Qt::LeftButton);
        QTest::keyClicks(w->X_opt3, QStringLiteral("a;b"));
        chooseStandardLine();
        pressSend();
        const QString text = host.lastText();
        // The material, the size and the remark each hold a semicolon, yet the count stays at 42
        // and field 32 stays in place.
        QCOMPARE(text.count(QLatin1Char(';')), 42);
        QCOMPARE(NthField(text, 2), QStringLiteral("弁；特殊"));
        QCOMPARE(NthField(text, 3), QStringLiteral("40；50A"));
        QCOMPARE(NthField(text, 21), QStringLiteral("a；b"));
        QCOMPARE(NthField(text, 32), QStringLiteral("5"));
    }

    void shortPriceFileIsReportedAndNeverSent()
    {
        // 40 records: materials 0 and 1 whole, material 2 cut after its
        // second size; the material list stops at the end of the file.
        QDir(program_).mkpath(QStringLiteral("fdata1"));
        QVERIFY(standardFile().write(programFile(QStringLiteral("fdata1/ftanka1.fdb")), 32));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // Opening the short file shows one error box, yet the three materials it could read are
        // still listed.
        BoxScript::clickButton(QStringLiteral("OK"));
        clickFileButton(0);
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().kind, BoxScript::Kind::Error);
        QCOMPARE(w->ListBox1->count(), 3);

        BoxScript::clearShown();
        BoxScript::clickButton(QStringLiteral("OK"));
        // Material 2 gives another error box and lists the two sizes the file still holds.
        clickListRow(w->ListBox1, 2);
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(w->ListBox2->count(), 2);

        BoxScript::clearShown();
        clickListRow(w->ListBox2, 1);
        typeQuantity(w->nmanyin, "2");
        // A record inside the file is sent normally, with no box.
        pressSend();
        QVERIFY(BoxScript::shown().isEmpty());
        QCOMPARE(host.received.size(), 1);

        // The record of size 4 is past the end of the file now.
        QVERIFY(standardFile().write(programFile(QStringLiteral("fdata1/ftanka1.fdb")), 33));
        // The size list offers only two sizes, so size 4 is set directly. Its record lies past the
        // end of the file, and the send is refused with an error box.
        w->SizeIndex = 4;
        typeQuantity(w->nmanyin, "2");
        BoxScript::clickButton(QStringLiteral("OK"));
        pressSend();
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown().first().kind, BoxScript::Kind::Error);
        QCOMPARE(host.received.size(), 1);
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(2));
    }

    void enterKeysOfTheQuantityFields()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        chooseStandardLine();
        w->nmanyin->setFocus();
        // Return in the cost quantity only moves the focus on and sends nothing.
        QTest::keyClick(w->nmanyin, Qt::Key_Return);
        QVERIFY(host.received.isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->gmanyin);
        // Enter in the offer quantity sends.
        QTest::keyClick(w->gmanyin, Qt::Key_Enter);
        QCOMPARE(host.received.size(), 1);
        // Enter in the submitted quantity always tries to send.
        w->nmanyin->setZeroDisplay(false);
        w->nmanyin->setValue(Fixed());
        BoxScript::clickButton(QStringLiteral("確認"));
        QTest::keyClick(w->gmanyin, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("数量が入力されていません。")});
    }

    void netEqualsOfferSends()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        chooseStandardLine();
        // The keys spell 0.5, and GradBtn30 puts it into both quantities and sends at once.
        QTest::mouseClick(keypad("GradBtn27"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn23"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn21"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn30"), Qt::LeftButton);
        QCOMPARE(host.received.size(), 1);
        QCOMPARE(NthField(host.lastText(), 9), QStringLiteral("0.5"));
        QCOMPARE(NthField(host.lastText(), 10), QStringLiteral("0.5"));
        QVERIFY(w->MANYIN->text().isEmpty());
        QCOMPARE(w->nmanyin->Value(), Fixed());
    }

    void systemIndexInTheEntry()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        start(QStringLiteral("0;1;0;3;系統C;"));
        chooseStandardLine();
        pressSend();
        // System index 3 from the parameter is appended to the item number and sent alone in
        // fields 19 and 27.
        QCOMPARE(NthField(host.lastText(), 14), QStringLiteral("12035.3"));
        QCOMPARE(NthField(host.lastText(), 19), QStringLiteral("3"));
        QCOMPARE(NthField(host.lastText(), 27), QStringLiteral("3"));
    }

    void hostCommands_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("closes");
        // Only a first field of exactly "WM_CLOSE", ended by a semicolon and sent with tag 1,
        // closes the window. Case, tag and the semicolon all matter, and any text after it is
        // ignored.
        QTest::newRow("close") << QByteArray("WM_CLOSE;\0", 10) << 1 << true;
        QTest::newRow("closeWithMore") << QByteArray("WM_CLOSE;x;") << 1 << true;
        QTest::newRow("closeUnended") << QByteArray("WM_CLOSE\0", 9) << 1 << false;
        QTest::newRow("closeLowerCase") << QByteArray("wm_close;") << 1 << false;
        QTest::newRow("closeOtherTag") << QByteArray("WM_CLOSE;") << 2 << false;
        QTest::newRow("restore") << QByteArray("WM_Restore;") << 1 << false;
        QTest::newRow("garbled") << QByteArray("\x82\xff;;") << 1 << false;
    }

    void hostCommands()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, tag);
        QFETCH(bool, closes);
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("comment.DAT")), "old\r\n"));
        w->Remarks.setEntries({QStringLiteral("new")});
        const QString handle = w->busWindow()->handle();
        const auto answer = host.command(handle, command, std::uint32_t(tag));
        // Every command is answered, whether it closes the window or not.
        QCOMPARE(answer.status, CopyDataBus::SendResult::Status::Answered);
        QCOMPARE(w->isVisible(), !closes);
        // Closing saves the remark history over the older file; other commands leave the file
        // alone.
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("comment.DAT"))),
                 closes ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        // Closing also removes the dialog's socket from the bus folder.
        if (closes)
            QVERIFY(!QFileInfo::exists(dir_->path() + QStringLiteral("/bus/") + handle));
    }

    void restoreBringsAMinimizedWindowBack()
    {
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        w->showMinimized();
        QVERIFY(w->isMinimized());
        // The restore command brings a minimized window back.
        host.command(w->busWindow()->handle(), "WM_Restore;");
        QVERIFY(!w->isMinimized());
        QVERIFY(w->isVisible());
    }

    void closeDuringTheSendWaitsForTheSend()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The host answers the entry with a close before it returns.
        host.onReceive = [&host](const CopyDataMessage &m) {
            // The close is sent from inside the host's receive handler, so it arrives while the
            // dialog's send is still under way.
            host.command(m.senderHandle, QByteArray("WM_CLOSE;\0", 10));
        };
        chooseStandardLine();
        pressSend();
        QCOMPARE(host.received.size(), 1);
        QCOMPARE(w->nmanyin->Value(), Fixed()); // the send finished its last step
        // The close waits for the send to finish, then hides the window.
        QVERIFY(!w->isVisible());
    }

    void hostThatVanishesKeepsTheQuantities()
    {
        writeStandardFile();
        QProcess peer;
        peer.start(QStringLiteral(BUS_TEST_PEER), {QStringLiteral("TFQUANTIX"), QStringLiteral("--vanish")});
        QVERIFY(peer.waitForStarted());
        // The peer writes output once it is up, and the test waits for that before starting the
        // window.
        QVERIFY(peer.waitForReadyRead(10000));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        chooseStandardLine();
        BoxScript::clickButton(QStringLiteral("確認"));
        pressSend(); // the host ends while it holds the entry
        // The host took the whole entry and closed without confirming: it
        // may have it, so the user is told to look before sending again.
        QCOMPARE(shownTexts(),
                 QStringList{
                     QStringLiteral("積算ソフトは転記を確認しないまま接続を閉じました。転記されている可能性があります。"
                                    "もう一度転記する前に、積算ソフトで確認して下さい。")});
        // Since the entry may have arrived, the quantities are kept for the user to check.
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(3));
        QVERIFY(peer.state() == QProcess::NotRunning || peer.waitForFinished(10000));

        // Its socket is left behind; the next send finds no window and says nothing.
        BoxScript::clearShown();
        pressSend();
        QVERIFY(BoxScript::shown().isEmpty());
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(3));
    }

    void startUpFilesThatAreNoFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("dataFolderConfiguration") << QStringLiteral("kolvat_f.conf");
        QTest::newRow("remarkHistory") << QStringLiteral("comment.DAT");
        QTest::newRow("removalSettings") << QStringLiteral("kolvat_f.adv");
    }

    void startUpFilesThatAreNoFilesAreRefused()
    {
        QFETCH(QString, name);
        // A named pipe would hold the start-up until some program writes to it.
        QCOMPARE(::mkfifo(QFile::encodeName(programFile(name)).constData(), 0600), 0);
        BoxScript::clickButton(QStringLiteral("OK"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The window still opens, with exactly one message naming the file it refused.
        QVERIFY(w->isVisible());
        QCOMPARE(
            shownTexts(),
            QStringList{
                QStringLiteral("ファイルを開けません: %1\n(通常のファイルではありません)").arg(programFile(name))});
    }

    void inputDuringTheWaitIsDroppedNotReplayed()
    {
        writeStandardFile();
        QProcess peer;
        // The peer answers each entry after three seconds.
        QVERIFY(startSlowHost(peer, 3000));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        chooseStandardLine("7", "7");
        typeOnKeypad(QStringLiteral("7"));

        // While the host handles the entry the user clicks "積算転記" again,
        // a keypad digit and Exit, and types into the quantity field.
        QString displayDuring, quantityDuring;
        bool busyDuring = false, waitTextDuring = false;
        // The timer fires during the send's wait, so the send keeps handling events while it
        // waits.
        QTimer::singleShot(300, w, [&] {
            busyDuring = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            waitTextDuring = w->WaitText->isVisible() && !w->WaitText->text().isEmpty();
            pressSend();
            QTest::mouseClick(keyWithCaption(QStringLiteral("5")), Qt::LeftButton);
            QTest::keyClicks(w->nmanyin, QStringLiteral("9"));
            QTest::mouseClick(w->IconButton13, Qt::LeftButton);
            displayDuring = w->MANYIN->text();
            quantityDuring = w->nmanyin->text();
        });
        pressSend();

        // During the wait, the busy cursor and the wait text show. The second send, the keypad
        // digit, the typed 9 and Exit change nothing: one frame reached the host and the window
        // stays open.
        QVERIFY(busyDuring);
        QVERIFY(waitTextDuring);
        QCOMPARE(displayDuring, QStringLiteral("7"));
        QCOMPARE(quantityDuring, QStringLiteral("7"));
        QCOMPARE(framesSeen(peer), 1);
        QVERIFY(w->isVisible());
        QVERIFY(BoxScript::shown().isEmpty());
        // Answered: the quantities are reset and nothing of the wait remains.
        QCOMPARE(w->nmanyin->Value(), Fixed());
        QCOMPARE(w->MANYIN->text(), QString());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!w->WaitText->isVisible());
        QVERIFY(w->Label1->isVisible());
        // The keypad works again once the wait is over.
        typeOnKeypad(QStringLiteral("7"));
        QCOMPARE(w->MANYIN->text(), QStringLiteral("7"));
        peer.kill();
        peer.waitForFinished(5000);
    }

    void aHostThatDoesNotAnswerCanBeLeft()
    {
        writeStandardFile();
        QProcess peer;
        QVERIFY(startSlowHost(peer, 60000));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // Shortens the delay before the stop button is offered, so the test need not wait long.
        w->stopOfferDelayMs = 300;
        chooseStandardLine("3", "4");

        bool stopHiddenAtFirst = false, stopOffered = false;
        QTimer::singleShot(50, w, [&] {
            stopHiddenAtFirst = !w->StopWait->isVisible();
            const QDeadlineTimer bound(10000);
            // Polls for up to ten seconds for the stop button to appear.
            while (!w->StopWait->isVisible() && !bound.hasExpired())
                QTest::qWait(20);
            stopOffered = w->StopWait->isVisible() && w->StopWait->text() == QStringLiteral("中止");
            const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
            QDir().mkpath(outDir);
            w->grab().save(outDir + QStringLiteral("/fitdialog-waiting.png"));
            BoxScript::clickButton(QStringLiteral("確認"));
            // Stopping the wait reports that the result is unknown and keeps both quantities. The
            // cursor, the wait text and the stop button all go.
            QTest::mouseClick(w->StopWait, Qt::LeftButton);
        });
        pressSend();

        QVERIFY(stopHiddenAtFirst);
        QVERIFY(stopOffered);
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("積算ソフトの応答を待つのを中止しました。転記されたかどうかは分かりません。"
                                            "もう一度転記する前に、積算ソフトで確認して下さい。")});
        QCOMPARE(w->nmanyin->Value(), Fixed::fromInt(3));
        QCOMPARE(w->gmanyin->Value(), Fixed::fromInt(4));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!w->StopWait->isVisible());
        QVERIFY(!w->WaitText->isVisible());
        QCOMPARE(framesSeen(peer), 1);
        peer.kill();
        peer.waitForFinished(5000);
    }

    void keypadRefusesWhatTheQuantityCannotHold_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // At most nine digits are taken, leading zeros not counted, with at most four decimals;
        // further keys are ignored.
        QTest::newRow("tenDigits") << "1234567890"
                                   << "123456789";
        QTest::newRow("leadingZerosDoNotCount") << "0001234567890"
                                                << "000123456789";
        QTest::newRow("digitsWithDecimals") << "12345678.95"
                                            << "12345678.9";
        QTest::newRow("fifthDecimal") << "0.00015"
                                      << "0.0001";
        QTest::newRow("fifthDecimalAfterWhole") << "1.23456"
                                                << "1.2345";
    }

    void keypadRefusesWhatTheQuantityCannotHold()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        typeOnKeypad(keys);
        QCOMPARE(w->MANYIN->text(), shown);
        QTest::mouseClick(keypad("GradBtn28"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn29"), Qt::LeftButton);
        // Whatever the display shows is exactly what both quantities take.
        QCOMPARE(w->nmanyin->Value(), *Fixed::fromText(shown));
        QCOMPARE(w->gmanyin->Value(), *Fixed::fromText(shown));
    }

    void missingCompanionProgramIsSaid()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // One scripted answer for each of the two messages.
        BoxScript::clickButton(QStringLiteral("確認"));
        BoxScript::clickButton(QStringLiteral("確認"));
        // IconButton6 starts the price manager and IconButton12 the registration tool. With
        // neither program present, each reports the paths it looked for.
        QTest::mouseClick(w->IconButton6, Qt::LeftButton);
        QTest::mouseClick(w->IconButton12, Qt::LeftButton);
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("プログラム「net_kolvatf」が見つかりません。")));
        // Each candidate path either ends a line of the message or ends the message itself.
        for (const char *name : {"kolvatf", "kolvatf.exe", "net_kolvatf", "net_kolvatf.exe"})
            QVERIFY(texts.at(0).contains(programFile(QString::fromLatin1(name)) + QStringLiteral("\r\n"))
                    || texts.at(0).endsWith(programFile(QString::fromLatin1(name))));
        QVERIFY(texts.at(1).startsWith(QStringLiteral("プログラム「brantel」が見つかりません。")));
        QVERIFY(texts.at(1).contains(programFile(QStringLiteral("net_brantel"))));
        QVERIFY(texts.at(1).endsWith(programFile(QStringLiteral("brantel.exe"))));
    }

    void priceManagerAndRegistrationToolArguments()
    {
        const QString out = dir_->path() + QStringLiteral("/args.txt");
        // A shell script that appends its own file name and its first argument to the output file.
        const QByteArray script =
            "#!/bin/sh\nprintf '%s %s\\n' \"$(basename \"$0\")\" \"$1\" >> '" + QFile::encodeName(out) + "'\n";
        for (const char *name : {"kolvatf", "brantel"}) {
            const QString path = programFile(QString::fromLatin1(name));
            QVERIFY(fittest::writeFile(path, script));
            // The script needs the owner's execute bit to start.
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        }
        writeStandardFile(QStringLiteral("fdata2/ftanka3.FDB"));
        // Group 3 with no file chosen gives the price manager its group alone.
        Th_fuzoku *w = start(QStringLiteral("0;3;0;0;;"));
        QTest::mouseClick(w->IconButton6, Qt::LeftButton);
        // The program runs on its own, so the file is polled until it holds the line.
        QTRY_COMPARE(fittest::readFile(out), QByteArray("kolvatf 3;;;\n"));
        stop();

        QFile::remove(out);
        w = start(QStringLiteral("0;2;0;0;;"));
        // Slot 3 of group 2, whose file was written above. Material 4 then gives the price manager
        // 2;3;4; and the registration tool 13;4;0;1;.
        clickFileButton(2);
        clickListRow(w->ListBox1, 4);
        QTest::mouseClick(w->IconButton6, Qt::LeftButton);
        QTRY_COMPARE(fittest::readFile(out), QByteArray("kolvatf 2;3;4;\n"));
        QTest::mouseClick(w->IconButton12, Qt::LeftButton);
        QTRY_COMPARE(fittest::readFile(out), QByteArray("kolvatf 2;3;4;\nbrantel 13;4;0;1;\n"));
    }

    void remarkRefusesWhatCodePage932CannotHold()
    {
        writeStandardFile();
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        QTest::mouseClick(w->CheckGroupBox1->checkBox(), Qt::LeftButton);
        QLineEdit *remark = w->X_opt3->lineEdit();
        remark->setFocus();
        BoxScript::clickButton(QStringLiteral("確認"));
        // Typed as an input method hands over characters: one key event each.
        for (QChar c : QStringLiteral("2階€系統")) {
            QTest::sendKeyEvent(QTest::Press, remark, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, remark, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // The character CP932 cannot hold is dropped with a message; the rest is kept and sent in
        // field 21.
        QCOMPARE(remark->text(), QStringLiteral("2階系統"));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("「€」はこのファイルに保存できません")});
        chooseStandardLine();
        pressSend();
        QCOMPARE(NthField(host.lastText(), 21), QStringLiteral("2階系統"));
    }

    void remarkHistoryUpkeep()
    {
        writeStandardFile();
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("comment.DAT")), "x\r\ny\r\nABC\r\n"));
        TestHost host(QStringLiteral("TFQUANTIX"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        // The history file fills the remark list at start.
        QCOMPARE(w->X_opt3->count(), 3);
        // The remark box is off: the remark is still kept, never sent.
        w->X_opt3->setEditText(QStringLiteral("abc"));
        chooseStandardLine();
        pressSend();
        QCOMPARE(NthField(host.lastText(), 21), QString());
        // Matching ignores case, so the typed abc is replaced by the stored ABC, now at the top.
        QCOMPARE(w->X_opt3->currentText(), QStringLiteral("ABC"));
        QCOMPARE(w->X_opt3->itemText(0), QStringLiteral("ABC"));
        QCOMPARE(w->X_opt3->itemText(1), QStringLiteral("x"));
        // Exit saves the history, most recent first.
        QTest::mouseClick(w->IconButton13, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(fittest::readFile(programFile(QStringLiteral("comment.DAT"))), QByteArray("ABC\r\nx\r\ny\r\n"));
    }

    void emptyHistoryWritesNoFile()
    {
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        w->close();
        // Closing with an empty history creates no file.
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("comment.DAT"))));
    }

    void refusedBusFolderIsSaid()
    {
        const QString bus = dir_->path() + QStringLiteral("/bus");
        QVERIFY(QDir().mkpath(bus));
        // The bus folder's permissions are changed so that the dialog cannot use it.
        QFile::setPermissions(bus, QFileDevice::Permissions(0x7777));
        BoxScript::clickButton(QStringLiteral("OK"));
        Th_fuzoku *w = start(QStringLiteral("0;1;0;0;;"));
        QCOMPARE(BoxScript::shown().size(), 1);
        QVERIFY(BoxScript::shown().first().text.contains(bus));
        // The window still starts, with one message naming the folder, and does not listen.
        QVERIFY(!w->busWindow()->isListening());
    }

    void renderToPng()
    {
        writeStandardFile();
        QVERIFY(fittest::writeFile(programFile(QStringLiteral("comment.DAT")), Cp932::encode(u"2階系統\r\n")));
        Th_fuzoku *w = start(QStringLiteral("0;1;2;4;系統A;"));
        clickFileButton(0);
        clickListRow(w->ListBox1, 2);
        clickListRow(w->ListBox2, 3);
        QTest::mouseClick(w->CheckGroupBox1->checkBox(), Qt::LeftButton);
        // The keys fill the display, and GradBtn28 copies it into the cost quantity before the
        // picture is taken.
        QTest::mouseClick(keypad("GradBtn24"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn23"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn21"), Qt::LeftButton);
        QTest::mouseClick(keypad("GradBtn28"), Qt::LeftButton);
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        const QPixmap shot = w->grab();
        // The grabbed window must be exactly the client size the dialog declares.
        QCOMPARE(shot.size(), QSize(Th_fuzoku::ClientWidth, Th_fuzoku::ClientHeight));
        QVERIFY(shot.save(outDir + QStringLiteral("/fitdialog-main.png")));
    }
};

int main(int argc, char **argv)
{
    // The tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows close in many tests; the run goes on after the last one.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationDisplayName(QStringLiteral("Teskora-器具・付属品編-"));
    kolvat::prepareApplication();
    ThFuzokuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ThFuzokuTest.moc"
