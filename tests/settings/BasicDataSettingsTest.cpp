/*
 * Drives the basic-data settings dialog for one material from start to finish. Each test builds a
 * Tfsheetset for an edition and a folder where the dialog keeps its list files. It loads a
 * MaterialBasicData with setMaterial, and acts on the dialog through run only once the dialog is
 * the active modal window. Afterwards it checks isRegistered, basicData and the list files left on
 * disk, which are compared byte for byte with CRLF line ends. Boxes the dialog raises are answered
 * through BoxScript, and cleanup hands the recorded boxes to a fixture check.
 */
#include "settings/Tfsheetset.h"
#include "tests/fixtures/ScriptedBoxes.h"
#include "tests/fixtures/TestFiles.h"

#include "controls/BorRadio.h"
#include "controls/BoxLabel.h"
#include "controls/IconButton.h"
#include "controls/JapaneseFonts.h"
#include "controls/StrColGrid.h"
#include "core/Edition.h"
#include "core/MaterialBasicData.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using kolvat::BasicOption;
using kolvat::BoxScript;
using kolvat::Edition;
using kolvat::Fixed;
using kolvat::MaterialBasicData;

using kolvattest::readAll;
using kolvattest::writeAll;

namespace {

// Builds prefix1 to prefixcount, each followed by CRLF; for example ("m", 2) gives m1, CRLF, m2,
// CRLF.
QByteArray numberedLines(const char *prefix, int count)
{
    QByteArray b;
    for (int i = 1; i <= count; ++i)
        b += QByteArray(prefix) + QByteArray::number(i) + "\r\n";
    return b;
}

// n is the grid's row count, and the first row holds no size, so there are n-1 sizes 5A, 10A, and
// so on up to (n-1)*5 A. sample(15) therefore ends at 70A, and sample(30) at 145A.
MaterialBasicData sample(int n)
{
    MaterialBasicData d;
    d.texts = {"仕切弁 JIS10K", "青銅", "フランジ接合", "本館", "p.12", "運搬費", "雑材", "ABC工業"};
    d.unit = "本";
    for (int r = 1; r < n; ++r)
        d.sizes.append(QStringLiteral("%1A").arg(r * 5));
    // Each option is set to a value that one radio of its group offers, so the layout test can
    // name the radio that must be checked.
    d.setOption(BasicOption::RoundingUnit, Fixed::fromInt(100));
    d.setOption(BasicOption::DigitRounding, Fixed::fromRaw(5000));
    d.setOption(BasicOption::DecimalRounding, Fixed());
    d.setOption(BasicOption::ElementRounding, Fixed::fromInt(3));
    d.setOption(BasicOption::Extra1Method, Fixed::fromInt(1));
    d.setOption(BasicOption::Extra2Method, Fixed::fromInt(2));
    d.setOption(BasicOption::Labour, Fixed::fromInt(1));
    return d;
}

} // namespace

class BasicDataSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Registered once, before any dialog of the run is built.
    void initTestCase() { kolvat::registerJapaneseFontSubstitutes(); }
    void init();
    void cleanup();
    void layoutAndShownValues();
    void storedValueOutsideTheChoices_data();
    void storedValueOutsideTheChoices();
    void textBoxInput_data();
    void textBoxInput();
    void sizeSeriesFromMenu_data();
    void sizeSeriesFromMenu();
    void registerTakesControlsAndLists();
    void registerMovesKnownNameToFront();
    void registerKeepsFortyEntries();
    void closingWithoutRegisterStillSavesLists_data();
    void closingWithoutRegisterStillSavesLists();
    void badListFilesAreReported();
    void textsOutsideTheCodePageAreRefused();
    void unwritableListsAreReportedAndDialogCloses();
    void render();

private:
    void run(Tfsheetset &dialog, std::function<void()> whileOpen);
    QString file(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }
    TBorRadio *checkedRadio(Tfsheetset &dialog, const char *group);
    TBorRadio *radio(Tfsheetset &dialog, const char *group, const QString &caption);

    QTemporaryDir dir_;
};

void BasicDataSettingsTest::init()
{
    // Only files are removed, so list files left by an earlier test cannot change the lists a
    // dialog loads.
    QVERIFY(dir_.isValid());
    for (const QString &f : QDir(dir_.path()).entryList(QDir::Files))
        QFile::remove(dir_.filePath(f));
    // Arming clears the script, so each test starts with no queued answers and no recorded boxes.
    BoxScript::arm();
}

void BasicDataSettingsTest::cleanup()
{
    kolvattest::expectOnlyScriptedBoxes();
}

void BasicDataSettingsTest::run(Tfsheetset &dialog, std::function<void()> whileOpen)
{
    // whileOpen runs once the dialog itself is the modal window (a box told
    // before it opens comes first).
    bool ran = false;
    // An interval of 0 fires on each pass of the event loop that exec runs.
    QTimer poll;
    poll.setInterval(0);
    // Using the dialog as the connection context ties the lambda to the dialog's lifetime.
    connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        // The timer is stopped before whileOpen runs, because a box opened inside whileOpen spins
        // its own loop, and the timer would otherwise fire again inside it.
        poll.stop();
        ran = true;
        QVERIFY(dialog.isVisible());
        whileOpen();
        // Rejecting a dialog that whileOpen left open makes exec return, so every test ends.
        if (dialog.isVisible())
            dialog.reject();
    });
    poll.start();
    dialog.exec();
    // If ran is still false, the dialog closed before it ever became the active modal window.
    QVERIFY(ran);
}

// Finds a radio by caption within the named group box; it returns null when either the group or
// the caption is missing.
TBorRadio *BasicDataSettingsTest::radio(Tfsheetset &dialog, const char *group, const QString &caption)
{
    auto *box = dialog.findChild<QGroupBox *>(QString::fromLatin1(group));
    if (!box)
        return nullptr;
    for (TBorRadio *r : box->findChildren<TBorRadio *>())
        if (r->Caption() == caption)
            return r;
    return nullptr;
}

// Returns the one checked radio of the group, or null when none or several are checked, so a group
// that is not exclusive is also caught.
TBorRadio *BasicDataSettingsTest::checkedRadio(Tfsheetset &dialog, const char *group)
{
    auto *box = dialog.findChild<QGroupBox *>(QString::fromLatin1(group));
    TBorRadio *found = nullptr;
    int count = 0;
    for (TBorRadio *r : box->findChildren<TBorRadio *>()) {
        if (r->Checked()) {
            found = r;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

void BasicDataSettingsTest::layoutAndShownValues()
{
    // The fixed title set at construction is checked before setMaterial replaces it.
    Tfsheetset dialog(Edition(0), dir_.path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("付属品・器具別基本デ－タ設定"));
    // Material index 6 is passed in here and must come back unchanged from material() after
    // closing.
    dialog.setMaterial(Edition(0).title(), 6, sample(15));
    run(dialog, [&] {
        QCOMPARE(dialog.size(), QSize(668, 528));
        QCOMPARE(dialog.windowTitle(), Edition(0).title());
        QCOMPARE(dialog.findChild<TBoxLabel *>("BoxLabel1")->Caption(), QStringLiteral("資材別基本デ－タ設定"));
        QCOMPARE(dialog.findChild<QComboBox *>("GOODSBOX")->currentText(), QStringLiteral("仕切弁 JIS10K"));
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBox2")->currentText(), QStringLiteral("青銅"));
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBox4")->currentText(), QStringLiteral("ABC工業"));
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBox1")->currentText(), QStringLiteral("本"));
        QVERIFY(!dialog.findChild<QComboBox *>("ComboBox3")->isVisible());
        // StaticText1 to StaticText4 show the sample texts from Building onward, in order, and
        // each one is clickable.
        const QStringList captions = {"本館", "p.12", "運搬費", "雑材"};
        for (int i = 0; i < 4; ++i) {
            auto *text = dialog.findChild<TBoxLabel *>(QStringLiteral("StaticText%1").arg(i + 1));
            QVERIFY(text && text->isVisible());
            QCOMPARE(text->Caption(), captions[i]);
            QCOMPARE(text->cursor().shape(), Qt::PointingHandCursor);
        }
        auto *grid = dialog.findChild<TStrColGrid *>("StrColGrid1");
        // Row 0 holds no size, so rows 1 to 14 show the 14 sizes of sample(15) in column 1.
        QCOMPARE(grid->RowCount(), 15);
        QCOMPARE(grid->ColCount(), 2);
        QCOMPARE(grid->Cells(1, 1), QStringLiteral("5A"));
        QCOMPARE(grid->Cells(1, 14), QStringLiteral("70A"));
        // The unit list starts with its built-in entries.
        auto *unit = dialog.findChild<QComboBox *>("ComboBox1");
        // There is no unit list file, so only the built-in entries are shown. The sample's unit
        // already sits among them at index 1, so the count stays 4.
        QCOMPARE(unit->count(), 4);
        QCOMPARE(unit->itemText(1), QStringLiteral("本"));
        // The name list is shown sorted: "Y" before the katakana names.
        auto *names = dialog.findChild<QComboBox *>("GOODSBOX");
        // There is no name list file, so the 27 built-in names are shown. The loop requires
        // strictly ascending QString order, which also rules out duplicates.
        QCOMPARE(names->count(), 27);
        QCOMPARE(names->itemText(0), QStringLiteral("Y型ストレーナ"));
        for (int i = 1; i < names->count(); ++i)
            QVERIFY2(names->itemText(i - 1) < names->itemText(i), qPrintable(names->itemText(i)));
        // Options from the settings row.
        QCOMPARE(checkedRadio(dialog, "RoundingUnitGroup")->Caption(), QStringLiteral("100"));
        // Each stored option picks the radio with the matching value; for example RoundingUnit 100
        // checks the caption 100, and a zero DecimalRounding checks 切り捨て.
        QCOMPARE(checkedRadio(dialog, "DigitRoundingGroup")->Caption(), QStringLiteral("四捨五入"));
        QCOMPARE(checkedRadio(dialog, "DecimalRoundingGroup")->Caption(), QStringLiteral("切り捨て"));
        QCOMPARE(checkedRadio(dialog, "ElementRoundingGroup")->Caption(), QStringLiteral("各要素単位では小数3位有効"));
        QCOMPARE(checkedRadio(dialog, "Extra1MethodGroup")->Caption(), QStringLiteral("資材乗算"));
        QCOMPARE(checkedRadio(dialog, "Extra2MethodGroup")->Caption(), QStringLiteral("（資材＋付帯１）乗算"));
        QCOMPARE(checkedRadio(dialog, "LabourGroup")->Caption(), QStringLiteral("単価を使用"));
        QCOMPARE(dialog.findChild<QGroupBox *>("RoundingUnitGroup")->title(), QStringLiteral("採用有効桁設定"));
        QCOMPARE(dialog.findChild<TIconButton *>("IconButton2")->Caption(), QStringLiteral("登  録"));
        QCOMPARE(dialog.findChild<TIconButton *>("IconButton3")->Caption(), QStringLiteral("Exit"));
        // Exit closes the dialog without registering, which is why isRegistered stays false
        // afterwards.
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(dialog.material(), 6);
    QVERIFY(!dialog.isRegistered());
}

// Each row stores a value that no radio of its group offers, or no value at all, and names the
// radio the dialog must fall back to. The row names read raw values in ten-thousandths: raw 50000
// is 5, and 3000 is 0.3.
void BasicDataSettingsTest::storedValueOutsideTheChoices_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("checked");
    QTest::newRow("rounding unit 5: built-in 1000")
        << int(BasicOption::RoundingUnit) << qint64(50000) << "RoundingUnitGroup"
        << "1000";
    QTest::newRow("rounding unit never set: 1") << int(BasicOption::RoundingUnit) << qint64(0) << "RoundingUnitGroup"
                                                << "1";
    QTest::newRow("offset 0.3: built-in 切り上げ")
        << int(BasicOption::DecimalRounding) << qint64(3000) << "DecimalRoundingGroup"
        << "切り上げ";
    QTest::newRow("extra-1 mode 2: built-in 単価加算")
        << int(BasicOption::Extra1Method) << qint64(20000) << "Extra1MethodGroup"
        << "単価加算";
}

void BasicDataSettingsTest::storedValueOutsideTheChoices()
{
    QFETCH(int, option);
    QFETCH(qint64, raw);
    QFETCH(QString, group);
    QFETCH(QString, checked);
    // The data as read from the working rows, so that the never-set rounding
    // unit goes through the same reading as in the editor.
    std::vector<kolvat::WorkingRow> rows(15);
    sample(15).storeInto(rows);
    auto &s = rows.back().record;
    switch (BasicOption(option)) {
    case BasicOption::RoundingUnit: s.setAdoptedDigitMode(Fixed::fromRaw(raw)); break;
    case BasicOption::DecimalRounding: s.setElementOffset(Fixed::fromRaw(raw)); break;
    case BasicOption::Extra1Method: s.setExtra1Mode(Fixed::fromRaw(raw)); break;
    // This catches a data row added for an option that has no case here.
    default: QFAIL("option without a case");
    }
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 0, MaterialBasicData::fromRows(rows));
    run(dialog, [&] { QCOMPARE(checkedRadio(dialog, qPrintable(group))->Caption(), checked); });
}

void BasicDataSettingsTest::textBoxInput_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("expected");
    // index picks StaticText1 to StaticText4. A null optional queues a cancel, which keeps the old
    // caption, while an empty string is a real answer and clears it.
    QTest::newRow("building, cancel keeps") << 1 << std::optional<QString>() << QStringLiteral("本館");
    QTest::newRow("page, new text") << 2 << std::optional<QString>(QStringLiteral("p.99")) << QStringLiteral("p.99");
    QTest::newRow("extra 1 name, empty") << 3 << std::optional<QString>(QString()) << QString();
    QTest::newRow("extra 2 name, new text")
        << 4 << std::optional<QString>(QStringLiteral("養生費")) << QStringLiteral("養生費");
}

void BasicDataSettingsTest::textBoxInput()
{
    QFETCH(int, index);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, expected);
    Tfsheetset dialog(Edition(2), dir_.path());
    dialog.setMaterial(Edition(2).title(), 0, sample(15));
    BoxScript::enterText(answer);
    run(dialog, [&] {
        auto *text = dialog.findChild<TBoxLabel *>(QStringLiteral("StaticText%1").arg(index));
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(text->Caption(), expected);
        QVERIFY(dialog.isVisible());
    });
    // Exactly one input box appears. Its prompt is the dialog's fixed construction title, not the
    // edition title passed to setMaterial.
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].title, QStringLiteral("Teskora-配管付属品・器具-"));
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("付属品・器具別基本デ－タ設定"));
    // StaticText1 maps to texts[Building], so for example index 3 edits texts[Building + 2].
    const int row = MaterialBasicData::Building + index - 1;
    QCOMPARE(dialog.basicData().texts[size_t(row)], expected);
}

// Each row gives an edition, the menu action to trigger, and the sizes expected at grid rows 1, 3
// and 14.
void BasicDataSettingsTest::sizeSeriesFromMenu_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("fourteenth");
    QTest::newRow("8A, piping") << 0 << "SizeSet8A"
                                << "8A"
                                << "15A"
                                << "200A";
    QTest::newRow("13A, duct fixture") << 2 << "SizeSet13A"
                                       << "13A"
                                       << "25A"
                                       << "300A";
    QTest::newRow("15A, piping") << 1 << "SizeSet15A"
                                 << "15A"
                                 << "25A"
                                 << "300A";
    QTest::newRow("15A, spiral duct, 30 rows") << 4 << "SizeSet15A"
                                               << "15A"
                                               << "25A"
                                               << "300A";
    QTest::newRow("8A, spiral duct network") << 5 << "SizeSet8A"
                                             << "8A"
                                             << "15A"
                                             << "200A";
}

void BasicDataSettingsTest::sizeSeriesFromMenu()
{
    QFETCH(int, edition);
    QFETCH(QString, action);
    QFETCH(QString, first);
    QFETCH(QString, third);
    QFETCH(QString, fourteenth);
    // rowsPerMaterial sets both the grid height and the sample size. For 15-row editions the loop
    // over rows 15 onward never runs, so only the 30-row edition checks that rows 15 to 29 keep
    // their (r*5)A sizes.
    const int n = Edition(edition).rowsPerMaterial();
    Tfsheetset dialog(Edition(edition), dir_.path());
    dialog.setMaterial(Edition(edition).title(), 0, sample(n));
    run(dialog, [&] {
        auto *grid = dialog.findChild<TStrColGrid *>("StrColGrid1");
        QCOMPARE(grid->RowCount(), n);
        auto *menu = dialog.findChild<QMenu *>("PopupMenu1");
        // The popup holds three actions, and the second one starts the series at 13A.
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("サイズをセット(13Aスタート)"));
        QAction *set = dialog.findChild<QAction *>(action);
        QVERIFY(set);
        set->trigger();
        QCOMPARE(grid->Cells(1, 1), first);
        QCOMPARE(grid->Cells(1, 3), third);
        QCOMPARE(grid->Cells(1, 14), fourteenth);
        // Rows after the 14th keep their sizes.
        for (int r = 15; r < n; ++r)
            QCOMPARE(grid->Cells(1, r), QStringLiteral("%1A").arg(r * 5));
    });
    const QStringList sizes = dialog.basicData().sizes;
    // Triggering the series changes only values, so the data still holds n-1 sizes.
    QCOMPARE(sizes.size(), n - 1);
    QCOMPARE(sizes[13], fourteenth);
}

void BasicDataSettingsTest::registerTakesControlsAndLists()
{
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 2, sample(15));
    run(dialog, [&] {
        dialog.findChild<QComboBox *>("GOODSBOX")->setEditText(QStringLiteral("新しい弁"));
        // Clearing the second name leaves it empty, which must also keep it out of the second-name
        // list.
        dialog.findChild<QComboBox *>("ComboBox2")->setEditText(QString());
        auto *unit = dialog.findChild<QComboBox *>("ComboBox1");
        unit->lineEdit()->clear();
        // The unit is typed through the line edit itself, the way a user enters it, instead of
        // being set with setEditText.
        unit->lineEdit()->insert(QStringLiteral("ｍｍｍ"));
        auto *grid = dialog.findChild<TStrColGrid *>("StrColGrid1");
        grid->setCells(1, 2, QStringLiteral("ＤＮ２０"));
        QTest::mouseClick(radio(dialog, "LabourGroup", QStringLiteral("歩掛を使用")), Qt::LeftButton);
        QTest::mouseClick(radio(dialog, "RoundingUnitGroup", QStringLiteral("有効3桁")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(dialog.isRegistered());
    QCOMPARE(dialog.material(), 2);
    const MaterialBasicData data = dialog.basicData();
    QCOMPARE(data.texts[MaterialBasicData::Name], QStringLiteral("新しい弁"));
    QCOMPARE(data.texts[MaterialBasicData::SecondName], QString());
    QCOMPARE(data.texts[MaterialBasicData::JointKind], QStringLiteral("フランジ接合"));
    QCOMPARE(data.unit, QStringLiteral("ｍｍｍ"));
    QCOMPARE(data.sizes[1], QStringLiteral("ＤＮ２０"));
    // Picking 歩掛を使用 stores a zero Labour, and 有効3桁 stores a RoundingUnit of 3. The untouched
    // DigitRounding keeps its raw 5000.
    QCOMPARE(data.option(BasicOption::Labour), Fixed());
    QCOMPARE(data.option(BasicOption::RoundingUnit), Fixed::fromInt(3));
    QCOMPARE(data.option(BasicOption::DigitRounding), Fixed::fromRaw(5000));

    // The lists, written at close: the new name in front of the 27 built-in
    // names; the unit as typed (the list keeps the text, the field cuts it);
    // the maker list gets the maker; the empty second name adds nothing.
    const QByteArray names = readAll(file("ex_kigu_namelist.DAT"));
    // The file opens with the new name in the list's code page and then the first built-in name.
    // 28 CRLFs means the 27 built-ins plus the new name.
    QVERIFY(names.startsWith("\x90\x56\x82\xb5\x82\xa2\x95\xd9\r\nY"));
    QCOMPARE(names.count("\r\n"), 28);
    QCOMPARE(readAll(file("ex_kigu_cilist.DAT")),
             QByteArray("\x82\x8d\x82\x8d\x82\x8d\r\n\x82\x8d\r\n\x96\x7b\r\nkg\r\n\x96\x87\r\n"));
    QCOMPARE(readAll(file("ex_kigu_makerlist.DAT")), QByteArray("ABC\x8d\x48\x8b\xc6\r\n"));
    QVERIFY(!QFile::exists(file("ex_kigu_sublist.DAT")));
}

void BasicDataSettingsTest::registerMovesKnownNameToFront()
{
    // Edition 3 reads and writes files with the dx_ prefix. A name already in the list moves to
    // the front instead of being added twice, and the other names keep their order.
    QVERIFY(writeAll(file("dx_kigu_namelist.DAT"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"));
    Tfsheetset dialog(Edition(3), dir_.path());
    MaterialBasicData d = sample(15);
    d.texts[MaterialBasicData::Name] = "e";
    dialog.setMaterial(Edition(3).title(), 0, d);
    run(dialog, [&] { QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton); });
    QCOMPARE(readAll(file("dx_kigu_namelist.DAT")), QByteArray("e\r\na\r\nb\r\nc\r\nd\r\nf\r\n"));
}

void BasicDataSettingsTest::registerKeepsFortyEntries()
{
    // A full list of 40 makers, for the 30-row edition 4. Registering puts the new maker in front
    // and drops m40 off the end, so the list stays at 40.
    QVERIFY(writeAll(file("dx_spilal_makerlist.DAT"), numberedLines("m", 40)));
    Tfsheetset dialog(Edition(4), dir_.path());
    MaterialBasicData d = sample(30);
    d.texts[MaterialBasicData::Maker] = "new";
    dialog.setMaterial(Edition(4).title(), 0, d);
    run(dialog, [&] { QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton); });
    QCOMPARE(readAll(file("dx_spilal_makerlist.DAT")), "new\r\n" + numberedLines("m", 39));
}

void BasicDataSettingsTest::closingWithoutRegisterStillSavesLists_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("close box") << "close";
    QTest::newRow("Esc") << "escape";
}

// Exit, the close box and Esc must all close without registering, yet still write the lists.
void BasicDataSettingsTest::closingWithoutRegisterStillSavesLists()
{
    QFETCH(QString, how);
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 0, sample(15));
    run(dialog, [&] {
        dialog.findChild<QComboBox *>("GOODSBOX")->setEditText(QStringLiteral("typed"));
        if (how == "exit")
            QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
        else if (how == "close")
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!dialog.isRegistered());
    // Nothing typed reached a list, but the lists were written.
    const QByteArray names = readAll(file("ex_kigu_namelist.DAT"));
    // Only the 27 built-in names are written, since the name typed before closing is not
    // registered.
    QVERIFY(names.startsWith("Y"));
    QVERIFY(!names.contains("typed"));
    QCOMPARE(names.count("\r\n"), 27);
    QCOMPARE(readAll(file("ex_kigu_cilist.DAT")), QByteArray("\x82\x8d\r\n\x96\x7b\r\nkg\r\n\x96\x87\r\n"));
    // The maker list has no built-in entries and nothing was registered, so no maker file is
    // created.
    QVERIFY(!QFile::exists(file("ex_kigu_makerlist.DAT")));
}

void BasicDataSettingsTest::badListFilesAreReported()
{
    // The lone byte is not a valid character in the list's code page, and the blank line is empty,
    // so both lines are dropped and two names are left. The 45 units are cut to 40, and the empty
    // second-name file loads as an empty list.
    QVERIFY(writeAll(file("ex_kigu_namelist.DAT"), "ok\r\n\x82\r\n\r\nfine\r\n"));
    QVERIFY(writeAll(file("ex_kigu_cilist.DAT"), numberedLines("u", 45)));
    QVERIFY(writeAll(file("ex_kigu_sublist.DAT"), ""));
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 0, sample(15));
    // One error box names both bad files and is answered with OK.
    BoxScript::clickButton(QStringLiteral("OK"));
    run(dialog, [&] {
        // A readable name file replaces the built-in names completely, so only its two good lines
        // are listed.
        QCOMPARE(dialog.findChild<QComboBox *>("GOODSBOX")->count(), 2);
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBox1")->count(), 40);
        QCOMPARE(dialog.findChild<QComboBox *>("ComboBox2")->count(), 0);
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton3"), Qt::LeftButton);
    });
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[0].text.contains("ex_kigu_namelist.DAT"));
    QVERIFY(BoxScript::shown()[0].text.contains("ex_kigu_cilist.DAT"));
    // Written back without the bad and blank lines, and with 40 entries.
    QCOMPARE(readAll(file("ex_kigu_namelist.DAT")), QByteArray("ok\r\nfine\r\n"));
    // The lists are written back cleaned, even though Exit did not register anything.
    QCOMPARE(readAll(file("ex_kigu_cilist.DAT")), numberedLines("u", 40));
    // The empty second-name file is written back empty and not deleted.
    QCOMPARE(readAll(file("ex_kigu_sublist.DAT")), QByteArray());
}

void BasicDataSettingsTest::textsOutsideTheCodePageAreRefused()
{
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 0, sample(15));
    BoxScript::clickButton(QStringLiteral("確認"));
    bool stayedOpen = false;
    run(dialog, [&] {
        // The maker text ends in a character that the list's code page cannot hold.
        dialog.findChild<QComboBox *>("ComboBox4")->setEditText(QString::fromUtf8("ABC\xE2\x82\xAC"));
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
        stayedOpen = dialog.isVisible();
    });
    // Registration is refused with a notice naming the maker field, and the dialog stays open
    // until run rejects it.
    QVERIFY(stayedOpen);
    QVERIFY(!dialog.isRegistered());
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Notice);
    QVERIFY(BoxScript::shown()[0].text.contains(QStringLiteral("メーカー")));
    // The refused maker must not reach the maker list either.
    QVERIFY(!readAll(file("ex_kigu_makerlist.DAT")).contains("ABC"));
}

void BasicDataSettingsTest::unwritableListsAreReportedAndDialogCloses()
{
    QVERIFY(writeAll(file("blocker"), "x"));
    // The folder argument is a regular file, so no list file can be created under it.
    Tfsheetset dialog(Edition(0), file("blocker"));
    dialog.setMaterial(Edition(0).title(), 0, sample(15));
    BoxScript::clickButton(QStringLiteral("OK"));
    run(dialog, [&] {
        QTest::mouseClick(dialog.findChild<TIconButton *>("IconButton2"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    // Registration still succeeds and the dialog still closes; the failed write is only reported,
    // in one error box naming the name list.
    QVERIFY(dialog.isRegistered());
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[0].text.contains("ex_kigu_namelist.DAT"));
}

void BasicDataSettingsTest::render()
{
    Tfsheetset dialog(Edition(0), dir_.path());
    dialog.setMaterial(Edition(0).title(), 0, sample(15));
    run(dialog, [&] {
        // Output goes to the folder in KOLVAT_TEST_OUTPUT, or to the current folder when that
        // variable is not set.
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        // The dialog is grabbed while it is open and shown, so the image shows the final layout.
        const QImage image = dialog.grab().toImage();
        QVERIFY(image.save(outDir + "/settings_basic_data.png"));
        // The bottom bar in colour 7099731 (RGB 83, 85, 108), right of its
        // decorative button.
        QCOMPARE(QColor(image.pixel(200, 490)), QColor(83, 85, 108));
    });
}

QTEST_MAIN(BasicDataSettingsTest)
#include "BasicDataSettingsTest.moc"
