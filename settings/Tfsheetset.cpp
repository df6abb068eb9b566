/*
 * Builds and runs the modal dialog that edits one material's basic data. The constructor places
 * every control at fixed coordinates, loads the four word lists and fills the drop-downs from
 * them. setMaterial copies a MaterialBasicData into the controls and keeps it in shown_. basicData
 * reads the controls back over a copy of shown_, so fields without a control pass through
 * unchanged. Register checks that each text can be encoded, feeds the drop-down texts into the
 * word lists and accepts; exec reports load problems before showing, and done saves the lists on
 * every close.
 */
#include "settings/Tfsheetset.h"

#include "controls/BorRadio.h"
#include "controls/BoxLabel.h"
#include "controls/ColorRef.h"
#include "controls/IconButton.h"
#include "controls/StrColGrid.h"
#include "platform/MessageBoxes.h"
#include "settings/DialogButtonBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

using kolvat::BasicDataWordLists;
using kolvat::BasicOption;
using kolvat::MaterialBasicData;

namespace {

// Fill of the title box only; its text is drawn white over it.
constexpr quint32 HeaderColor = 12615808;
// Length of each series from sizeSeries, and the most grid rows SizeSetClick writes; rows below it
// keep their text.
constexpr int SeriesRows = 14;

// Button caption of the notice shown when Register finds text that cannot be stored.
const QString ConfirmButton = QStringLiteral("確認");

// Items of the hidden joint-kind drop-down. That box is editable, so a text not in this list still
// goes in through setEditText and comes back out through currentText.
const QStringList JointKinds = {
    QStringLiteral("ねじ接合（管端防食継手）"),
    QStringLiteral("ねじ接合"),
    QStringLiteral("フランジ接合"),
    QStringLiteral("ハウジング形管継手"),
    QStringLiteral("溶接接合"),
    QStringLiteral("圧縮、プレス"),
    QStringLiteral("拡管式"),
    QStringLiteral("ＭＤ継手"),
    QStringLiteral("メカニカル形継手"),
};

// Makes a titled group box at a fixed position inside `parent`, with an object name that lets
// findChild locate it.
QGroupBox *groupBox(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

// Makes the editable drop-down used for every text that has a list. NoInsert stops Enter from
// adding the typed text as an item. Up to 20 items show before the popup scrolls.
QComboBox *dropDown(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    return box;
}

} // namespace

// The order matters: buildLayout creates the drop-downs that fillDropDown fills, and loadAll must
// run before the lists are read. Load problems are only kept here, because no window is showing
// yet; exec reports them. Names and second names are sorted, while units and makers keep their
// list order. The unit reads ｍ until setMaterial supplies the material's own.
Tfsheetset::Tfsheetset(const kolvat::Edition &edition, const QString &programFolder, QWidget *parent)
    : QDialog(parent),
      edition_(edition),
      wordLists_(edition.family(), programFolder)
{
    setObjectName(QStringLiteral("fsheetset"));
    setWindowTitle(QStringLiteral("付属品・器具別基本デ－タ設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    // Every child below is placed by absolute coordinates inside this size: the button bar covers
    // 472 to 508 and the status bar 508 to 528.
    setFixedSize(668, 528);
    buildLayout();
    loadProblems_ = wordLists_.loadAll();
    fillDropDown(GOODSBOX, BasicDataWordLists::Names, true);
    fillDropDown(ComboBox2, BasicDataWordLists::SecondNames, true);
    fillDropDown(ComboBox1, BasicDataWordLists::Units, false);
    fillDropDown(ComboBox4, BasicDataWordLists::Makers, false);
    ComboBox1->setEditText(QStringLiteral("ｍ"));
}

void Tfsheetset::buildLayout()
{
    header_ = new TBoxLabel(QStringLiteral("資材別基本デ－タ設定"), this);
    header_->setObjectName(QStringLiteral("BoxLabel1"));
    header_->setGeometry(8, 6, 280, 24);
    header_->setAlignment(Qt::AlignLeft);
    header_->setColor(kolvat::colorFromColorRef(HeaderColor));
    header_->setFontColor(Qt::white);

    // Left column: names, sizes, unit, maker.
    auto *names = groupBox(this, "GroupBox1", QStringLiteral("名　　称"), QRect(8, 36, 280, 78));
    GOODSBOX = dropDown(names, "GOODSBOX", QRect(10, 20, 260, 22));
    ComboBox2 = dropDown(names, "ComboBox2", QRect(10, 48, 260, 22));
    GOODSBOX->setToolTip(QStringLiteral("資材の名称を入力または選択します"));
    ComboBox2->setToolTip(QStringLiteral("2行目の名称を入力または選択します"));
    // The joint kind has no place on screen; it carries the material's third
    // text through unchanged.
    ComboBox3 = dropDown(this, "ComboBox3", QRect(8, 600, 200, 22));
    ComboBox3->addItems(JointKinds);
    ComboBox3->setVisible(false);

    auto *sizes = groupBox(this, "GroupBox2", QStringLiteral("仕様セット"), QRect(8, 118, 170, 290));
    StrColGrid1 = new TStrColGrid(sizes);
    StrColGrid1->setObjectName(QStringLiteral("StrColGrid1"));
    StrColGrid1->setGeometry(8, 18, 154, 264);
    StrColGrid1->setColCount(2);
    // Row 0 is the header, so a material's sizes occupy rows 1 to rowsPerMaterial() - 1. Column 0
    // holds the row numbers and column 1 the editable size texts.
    StrColGrid1->setRowCount(edition_.rowsPerMaterial());
    StrColGrid1->setFixedCols(1);
    StrColGrid1->setFixedRows(1);
    StrColGrid1->setDefaultRowHeight(20);
    StrColGrid1->setColWidths(0, 30);
    StrColGrid1->setColWidths(1, 102);
    StrColGrid1->setOptions(StrColGrid1->Options() | kolvat::goEditing);
    StrColGrid1->setCells(0, 0, QStringLiteral("No"));
    StrColGrid1->setCells(1, 0, QStringLiteral("仕　様"));
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r)
        StrColGrid1->setCells(0, r, QString::number(r));
    StrColGrid1->setToolTip(QStringLiteral("右クリックでサイズをまとめてセットします"));
    // The menu is opened at the right-click point by StrColGrid1ContextPopup instead of by a
    // default context menu.
    StrColGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StrColGrid1, &QWidget::customContextMenuRequested, this, &Tfsheetset::StrColGrid1ContextPopup);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // One action per series start. Each lambda captures its own start, so the handler knows which
    // sizeSeries (8, 13 or 15) to write.
    for (int start : {8, 13, 15}) {
        QAction *action = PopupMenu1->addAction(QStringLiteral("サイズをセット(%1Aスタート)").arg(start));
        action->setObjectName(QStringLiteral("SizeSet%1A").arg(start));
        connect(action, &QAction::triggered, this, [this, start] { SizeSetClick(start); });
    }

    auto *unit = groupBox(this, "GroupBox3", QStringLiteral("単位"), QRect(184, 118, 104, 54));
    ComboBox1 = dropDown(unit, "ComboBox1", QRect(8, 20, 88, 22));
    ComboBox1->setToolTip(QStringLiteral("単位は4バイト（全角2文字）までです"));

    auto *maker = groupBox(this, "GroupBox4", QStringLiteral("メーカー"), QRect(8, 412, 280, 54));
    ComboBox4 = dropDown(maker, "ComboBox4", QRect(10, 20, 260, 22));

    // Right column: texts and options.
    auto staticText = [this](QWidget *parent, int index, const QRect &geometry) {
        // The index 0 to 3 is both the slot in staticTexts_ and the argument StaticText1Click
        // receives. The call order below therefore fixes which text each box holds: building,
        // page, extra 1 name and extra 2 name, as setMaterial and basicData map them.
        auto *text = new TBoxLabel(parent);
        text->setObjectName(QStringLiteral("StaticText%1").arg(index + 1));
        text->setGeometry(geometry);
        text->setAlignment(Qt::AlignLeft);
        text->setBevelOuter(TBoxLabel::bvLowered);
        text->setBevelInner(TBoxLabel::bvNone);
        text->setTextBorder(3);
        text->setColor(Qt::white);
        text->setCursor(Qt::PointingHandCursor);
        text->setToolTip(QStringLiteral("クリックして入力します"));
        connect(text, &TBoxLabel::clicked, this, [this, index] { StaticText1Click(index); });
        staticTexts_[size_t(index)] = text;
    };
    auto *building = groupBox(this, "GroupBox5", QStringLiteral("材料単価建物"), QRect(296, 6, 180, 46));
    staticText(building, 0, QRect(8, 18, 164, 22));
    auto *page = groupBox(this, "GroupBox6", QStringLiteral("ペ－ジ"), QRect(480, 6, 180, 46));
    staticText(page, 1, QRect(8, 18, 164, 22));

    // Captions and choices come from the option tables. Each rectangle list gives, in choice
    // order, where each radio goes. For the two extra-element groups the radios sit on the lower
    // row, under the label and text box.
    QGroupBox *extra1 = buildOptionGroup(BasicOption::Extra1Method, this, QRect(296, 56, 364, 70),
                                         {QRect(8, 44, 110, 20), QRect(122, 44, 110, 20)});
    extra1->setObjectName(QStringLiteral("Extra1MethodGroup"));
    auto *extra1Label = new QLabel(QStringLiteral("付帯単価名１"), extra1);
    extra1Label->setGeometry(8, 20, 84, 20);
    staticText(extra1, 2, QRect(94, 18, 260, 22));
    QGroupBox *extra2 = buildOptionGroup(BasicOption::Extra2Method, this, QRect(296, 130, 364, 70),
                                         {QRect(8, 44, 90, 20), QRect(102, 44, 90, 20), QRect(196, 44, 160, 20)});
    extra2->setObjectName(QStringLiteral("Extra2MethodGroup"));
    auto *extra2Label = new QLabel(QStringLiteral("付帯単価名2"), extra2);
    extra2Label->setGeometry(8, 20, 84, 20);
    staticText(extra2, 3, QRect(94, 18, 260, 22));

    buildOptionGroup(BasicOption::Labour, this, QRect(296, 204, 364, 44),
                     {QRect(8, 18, 120, 20), QRect(132, 18, 120, 20)})
        ->setObjectName(QStringLiteral("LabourGroup"));
    buildOptionGroup(BasicOption::RoundingUnit, this, QRect(296, 252, 364, 66),
                     {QRect(8, 18, 76, 20), QRect(88, 18, 76, 20), QRect(168, 18, 76, 20), QRect(248, 18, 76, 20),
                      QRect(8, 40, 76, 20), QRect(88, 40, 76, 20)})
        ->setObjectName(QStringLiteral("RoundingUnitGroup"));
    // The digit and decimal rounding groups share one three-row placement.
    const QList<QRect> threeDown = {QRect(8, 18, 150, 20), QRect(8, 40, 150, 20), QRect(8, 62, 150, 20)};
    buildOptionGroup(BasicOption::DigitRounding, this, QRect(296, 322, 180, 84), threeDown)
        ->setObjectName(QStringLiteral("DigitRoundingGroup"));
    buildOptionGroup(BasicOption::DecimalRounding, this, QRect(480, 322, 180, 84), threeDown)
        ->setObjectName(QStringLiteral("DecimalRoundingGroup"));
    buildOptionGroup(BasicOption::ElementRounding, this, QRect(296, 410, 364, 56),
                     {QRect(8, 16, 176, 18), QRect(186, 16, 176, 18), QRect(8, 35, 176, 18), QRect(186, 35, 176, 18)})
        ->setObjectName(QStringLiteral("ElementRoundingGroup"));

    // Bottom bar and status bar.
    auto *bar = new DialogButtonBar(this, QRect(0, 472, 668, 36));
    // The first icon is decoration only; the two returned buttons are wired to Register and Exit
    // below.
    bar->addDecoration("IconButton1", QStyle::SP_FileDialogDetailedView, QRect(3, 2, 32, 32));
    IconButton2 =
        bar->addButton("IconButton2", QStringLiteral("登  録"), QStyle::SP_DialogSaveButton, QRect(458, 2, 100, 32));
    IconButton2->setToolTip(QStringLiteral("設定を資材に登録して閉じます"));
    IconButton3 =
        bar->addButton("IconButton3", QStringLiteral("Exit"), QStyle::SP_DialogCloseButton, QRect(562, 2, 100, 32));
    IconButton3->setToolTip(QStringLiteral("登録せずに閉じます"));
    connect(IconButton2, &TIconButton::clicked, this, &Tfsheetset::IconButton2Click);
    connect(IconButton3, &TIconButton::clicked, this, &Tfsheetset::IconButton3Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 508, 668, 20);
}

// Creates the radios of one option inside a new group box and records them in radios_[option] in
// choice order. That order is what lets setMaterial and basicData turn a stored value into a radio
// index and back. Each option gets its own group box, and TBorRadio keeps one radio checked only
// among siblings of the same parent and group index, so the options never interfere. The built-in
// choice starts checked, so a fresh dialog shows a selection in every group.
QGroupBox *Tfsheetset::buildOptionGroup(BasicOption option, QWidget *parent, const QRect &geometry,
                                        const QList<QRect> &radioPlaces)
{
    auto *box = new QGroupBox(kolvat::optionCaption(option), parent);
    box->setGeometry(geometry);
    const auto &choices = kolvat::optionChoices(option);
    auto &radios = radios_[size_t(option)];
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new TBorRadio(choices[i].caption, box);
        radio->setGeometry(radioPlaces.value(i));
        radio->setCursor(Qt::PointingHandCursor);
        radios.append(radio);
    }
    radios[kolvat::builtInChoice(option)]->setChecked(true);
    return box;
}

// Replaces the items of `box` with one word list. clear() would also drop the edit text, so that
// text is saved first and put back; filling never changes what the box shows. Sorting uses QString
// ordering, which compares UTF-16 code units.
void Tfsheetset::fillDropDown(QComboBox *box, BasicDataWordLists::List list, bool sorted)
{
    QStringList entries = wordLists_.list(list).entries();
    if (sorted)
        std::sort(entries.begin(), entries.end());
    const QString text = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setEditText(text);
}

// `material` is zero-based and the status bar shows it plus one, so material 0 reads 資材 1. shown_
// keeps the whole record so that basicData can start from it.
void Tfsheetset::setMaterial(const QString &caption, int material, const MaterialBasicData &basic)
{
    setWindowTitle(caption);
    material_ = material;
    shown_ = basic;
    GOODSBOX->setEditText(basic.texts[MaterialBasicData::Name]);
    ComboBox2->setEditText(basic.texts[MaterialBasicData::SecondName]);
    ComboBox3->setEditText(basic.texts[MaterialBasicData::JointKind]);
    staticTexts_[0]->setCaption(basic.texts[MaterialBasicData::Building]);
    staticTexts_[1]->setCaption(basic.texts[MaterialBasicData::Page]);
    staticTexts_[2]->setCaption(basic.texts[MaterialBasicData::Extra1Name]);
    staticTexts_[3]->setCaption(basic.texts[MaterialBasicData::Extra2Name]);
    ComboBox4->setEditText(basic.texts[MaterialBasicData::Maker]);
    ComboBox1->setEditText(basic.unit);
    // Grid rows beyond the stored sizes get empty text, because QList::value returns a default
    // QString past the end. Stored sizes beyond the last grid row are not shown, and basicData
    // rebuilds sizes from the grid alone.
    for (int r = 1; r < StrColGrid1->RowCount(); ++r)
        StrColGrid1->setCells(1, r, basic.sizes.value(r - 1));
    // Each stored option value is turned back into a radio index through choiceIndex, the reverse
    // of the value lookup basicData uses.
    for (int o = 0; o < kolvat::BasicOptionCount; ++o) {
        const int index = kolvat::choiceIndex(BasicOption(o), basic.options[size_t(o)]);
        // A value no choice stands for keeps the choice of a fresh dialog.
        if (index >= 0)
            radios_[size_t(o)][index]->setChecked(true);
    }
    StatusBar1->showMessage(QStringLiteral("資材 %1").arg(material + 1));
}

// Starts from shown_, so any field the dialog has no control for comes back as setMaterial
// received it; before setMaterial that is a default MaterialBasicData.
MaterialBasicData Tfsheetset::basicData() const
{
    MaterialBasicData edited = shown_;
    edited.texts[MaterialBasicData::Name] = GOODSBOX->currentText();
    edited.texts[MaterialBasicData::SecondName] = ComboBox2->currentText();
    edited.texts[MaterialBasicData::JointKind] = ComboBox3->currentText();
    edited.texts[MaterialBasicData::Building] = staticTexts_[0]->Caption();
    edited.texts[MaterialBasicData::Page] = staticTexts_[1]->Caption();
    edited.texts[MaterialBasicData::Extra1Name] = staticTexts_[2]->Caption();
    edited.texts[MaterialBasicData::Extra2Name] = staticTexts_[3]->Caption();
    edited.texts[MaterialBasicData::Maker] = ComboBox4->currentText();
    edited.unit = ComboBox1->currentText();
    // Sizes are rebuilt with one entry per grid row from 1 to RowCount() - 1, empty cells
    // included. The result always has RowCount() - 1 sizes.
    edited.sizes.clear();
    for (int r = 1; r < StrColGrid1->RowCount(); ++r)
        edited.sizes.append(StrColGrid1->Cells(1, r));
    // For each option, the value of the checked radio is written. If no radio were checked, the
    // value from shown_ would stay; if several were, the last in choice order would win.
    for (int o = 0; o < kolvat::BasicOptionCount; ++o) {
        const auto &radios = radios_[size_t(o)];
        for (int i = 0; i < radios.size(); ++i) {
            if (radios[i]->Checked())
                edited.options[size_t(o)] = kolvat::optionChoices(BasicOption(o))[i].value;
        }
    }
    return edited;
}

// Returns 14 nominal sizes. Start 8 gives the first 14 table entries, 8A to 200A. Any other start
// takes the 13 entries from 20A to 300A (indexes 3 to 15) and puts 13A in front for 13, or 15A for
// every other value. So 13 gives 13A, 20A, 25A and so on up to 300A.
QStringList Tfsheetset::sizeSeries(int startSize)
{
    static const QStringList Sizes = {
        QStringLiteral("8A"),   QStringLiteral("10A"),  QStringLiteral("15A"),  QStringLiteral("20A"),
        QStringLiteral("25A"),  QStringLiteral("32A"),  QStringLiteral("40A"),  QStringLiteral("50A"),
        QStringLiteral("65A"),  QStringLiteral("80A"),  QStringLiteral("100A"), QStringLiteral("125A"),
        QStringLiteral("150A"), QStringLiteral("200A"), QStringLiteral("250A"), QStringLiteral("300A"),
    };
    if (startSize == 8)
        return Sizes.mid(0, SeriesRows);
    // 13A takes the place of 8A, 10A and 15A; 15A starts without them.
    QStringList series = Sizes.mid(3, SeriesRows - 1);
    series.prepend(startSize == 13 ? QStringLiteral("13A") : QStringLiteral("15A"));
    return series;
}

// Fixed texts for the input box that StaticText1Click opens.
QString Tfsheetset::textInputTitle()
{
    return QStringLiteral("Teskora-配管付属品・器具-");
}
QString Tfsheetset::textInputPrompt()
{
    return QStringLiteral("付属品・器具別基本デ－タ設定");
}

// Opens a text prompt prefilled with the box's caption. Only when AskText yields a value does that
// value replace the caption; otherwise the caption stays as it was.
void Tfsheetset::StaticText1Click(int index)
{
    TBoxLabel *text = staticTexts_[size_t(index)];
    const auto entered = kolvat::AskText(this, textInputTitle(), textInputPrompt(), text->Caption());
    if (entered)
        text->setCaption(*entered);
}

// `pos` arrives in grid coordinates from customContextMenuRequested, while popup needs screen
// coordinates, hence mapToGlobal.
void Tfsheetset::StrColGrid1ContextPopup(const QPoint &pos)
{
    PopupMenu1->popup(StrColGrid1->mapToGlobal(pos));
}

// Writes the series into column 1 from row 1 down, overwriting whatever the rows held. It stops
// after 14 rows or at the grid's last row, whichever comes first. For example, with 11 rows and
// start 8, rows 1 to 10 get 8A to 80A.
void Tfsheetset::SizeSetClick(int startSize)
{
    StrColGrid1->setEditorMode(false);
    const QStringList series = sizeSeries(startSize);
    for (int r = 1; r <= SeriesRows && r < StrColGrid1->RowCount(); ++r)
        StrColGrid1->setCells(1, r, series[r - 1]);
}

void Tfsheetset::IconButton2Click()
{
    StrColGrid1->setEditorMode(false);
    const MaterialBasicData entered = basicData();
    // A character the code page has no form for would reach the price file
    // as "?": the user is asked to change it, and nothing is stored yet.
    const QStringList bad = entered.unencodableFields();
    if (!bad.isEmpty()) {
        kolvat::ShowNotice(
            this,
            QStringLiteral("保存できない文字が含まれています。\n%1\nこれらの文字を使わずに入力してください。")
                .arg(bad.join(QStringLiteral("、"))),
            ConfirmButton);
        return;
    }
    // Only the four texts whose drop-downs are fed by word lists are registered: name, second
    // name, unit and maker. They reach the files in done, which runs once accept closes the
    // dialog.
    wordLists_.registerTexts({entered.texts[MaterialBasicData::Name], entered.texts[MaterialBasicData::SecondName],
                              entered.unit, entered.texts[MaterialBasicData::Maker]});
    // The caller reads isRegistered after exec returns to decide whether to store basicData; Exit
    // leaves it false.
    registered_ = true;
    accept();
}

// reject still reaches done, so the word lists are saved even on Exit; only registered_ stays
// false.
void Tfsheetset::IconButton3Click()
{
    reject();
}

// Problems of the word-list files are told before the dialog opens; the
// dialog works with what could be read.
int Tfsheetset::exec()
{
    if (!loadProblems_.isEmpty()) {
        // The message goes to the parent widget, since this dialog is not on screen yet.
        kolvat::ShowError(parentWidget(), loadProblems_.join(u'\n'));
        // Cleared so that a second exec on the same dialog does not report the same problems
        // again.
        loadProblems_.clear();
    }
    return QDialog::exec();
}

// Every way of closing ends here: the word lists are saved. A list that
// cannot be written is reported and the dialog closes all the same, so that
// a read-only folder never keeps the user in it.
void Tfsheetset::done(int result)
{
    // saveAll runs before QDialog::done hides the dialog, so any error box appears over the dialog
    // while it is still visible.
    const QStringList errors = wordLists_.saveAll();
    if (!errors.isEmpty())
        kolvat::ShowError(this, errors.join(u'\n'));
    QDialog::done(result);
}
