#include "editor/TftankaRegist.h"

#include "controls/BoxLabel.h"
#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/LiteralCaption.h"
#include "controls/NValEdit.h"
#include "controls/StrColGrid.h"
#include "core/Cp932.h"
#include "core/FormatMoney.h"
#include "core/PriceFile.h"
#include "core/ProgramFolder.h"
#include "editor/ColumnWidthCommands.h"
#include "editor/DisplayCommands.h"
#include "editor/OutlineFile.h"
#include "editor/SettingsCommands.h"
#include "editor/TableKeys.h"
#include "editor/Tftankacalc.h"
#include "editor/TreeNumbering.h"
#include "editor/UtilityCommands.h"
#include "editor/WindowPlacement.h"
#include "editor/export/ExportCommands.h"
#include "platform/MessageBoxes.h"
#include "platform/TextGuard.h"
#include "settings/Tfgroup_select.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QTreeWidget>

using kolvat::Fixed;
using kolvat::FormatMoney;
using kolvat::TreeNumbering;
using namespace kolvat::TableKeys;

namespace {

constexpr quint32 HintColor = 65280; // lime green

const QString FileFilter = QStringLiteral("複合単価管材ファイル|*.FDA|全てのファイル|*.*");
const QString FileExtension = QStringLiteral("FDA");
const QString ConfirmButton = QStringLiteral("確認");

QColor colour(quint32 ref)
{
    return kolvat::colorFromColorRef(ref);
}

// Material names are kept with trailing blanks in the files; the tree and the
// menu show them without (only control characters and ASCII blanks count, as
// in the files written by the program).
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// The names of the twenty materials of a price file, trimmed of blanks; none
// (and *error set) when the file does not hold them all.
std::optional<QStringList> materialNamesOf(const QString &path, int rowsPerMaterial, QString *error)
{
    auto read = kolvat::PriceFile::readMaterialNames(path, rowsPerMaterial);
    if (!read.error.isEmpty()) {
        if (error)
            *error = read.error;
        return std::nullopt;
    }
    for (QString &name : read.names)
        name = trimBlanks(name);
    return read.names;
}

bool modeIs(Fixed mode, int value)
{
    return mode == Fixed::fromInt(value);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction, start-up and close
// ---------------------------------------------------------------------------

TftankaRegist::TftankaRegist(kolvat::Edition edition, kolvat::DataConfig &config, const QString &commandLine,
                             QWidget *parent)
    : QMainWindow(parent),
      edition_(edition),
      config_(config),
      document_(edition.rowsPerMaterial(), kolvat::ProgramFolder::path()),
      startup_(kolvat::CommandLineSelection::parse(commandLine)),
      editor_(document_),
      copyBuffer_(edition.rowsPerMaterial())
{
    setObjectName(QStringLiteral("ftankaRegist"));
    FormCreate();
}

TftankaRegist::~TftankaRegist() = default;

void TftankaRegist::setDataFileDialog(Tfgconfig *dialog)
{
    settings_->setDataFileDialog(dialog);
}

void TftankaRegist::FormCreate()
{
    ui_.setupUi(this, edition_);
    kolvat::WindowPlacement::restore(this, edition_, {TftankaRegistUi::DesignWidth, TftankaRegistUi::DesignHeight});
    if (edition_.menus().fiveSlots)
        loadOutlineTree();
    connectActions();
    connectTables();
    connectRatePanel();
    new ColumnWidthCommands(ui_, this);
    settings_ = new SettingsCommands(
        ui_, this, edition_, config_, editor_,
        {[this] { closeCellEditors(); }, [this](const kolvat::EditResult &result) { showEditResult(result); }});
    display_ = new DisplayCommands(ui_, edition_.family(), this);
    new UtilityCommands(ui_, this);
    new ExportCommands(ui_,
                       {this, [this] { return std::span<const kolvat::WorkingRow>(document_.rows()); },
                        [this](int kind) { showPriceKind(kind); }});

    const QString title = edition_.title();
    ui_.label9->setText(title);
    setWindowTitle(title);
    // The application title (the caption of every box) is the application
    // name: a display name of its own would be appended to the caption of
    // every other window by X11 window managers.
    QCoreApplication::setApplicationName(title);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, colour(HintColor));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
}

void TftankaRegist::connectActions()
{
    connect(ui_.N1, &QAction::triggered, this, &TftankaRegist::N1Click);
    connect(ui_.SaveAs, &QAction::triggered, this, &TftankaRegist::SaveAsClick);
    connect(ui_.file_read, &QAction::triggered, this, &TftankaRegist::file_readClick);
    for (int s = 0; s < TreeNumbering::SlotCount; ++s)
        connect(ui_.fileSlotActions[s], &QAction::triggered, this, [this, s] { FileSlotClick(s); });
    connect(ui_.N6, &QAction::triggered, this, &TftankaRegist::N6Click);
    connect(ui_.N21, &QAction::triggered, this, &TftankaRegist::N21Click);

    connect(ui_.N2, &QAction::triggered, this, &TftankaRegist::N2Click);
    connect(ui_.K17, &QAction::triggered, this, &TftankaRegist::K17Click);
    for (int i = 0; i < 4; ++i) {
        connect(ui_.copyActions[i], &QAction::triggered, this, [this, i] { all_copyClick(i + 1); });
        connect(ui_.pasteActions[i], &QAction::triggered, this, [this, i] { all_pasteClick(i + 1); });
    }
    connect(ui_.N22, &QAction::triggered, this, &TftankaRegist::N22Click);

    for (int i = 0; i < int(ui_.priceKindActions.size()); ++i)
        connect(ui_.priceKindActions[i], &QAction::triggered, this, [this, i] { N11Click(i + 1); });
    connect(ui_.N33, &QAction::triggered, this, &TftankaRegist::N33Click);
    connect(ui_.N34, &QAction::triggered, this, &TftankaRegist::N34Click);
    connect(ui_.N49, &QAction::triggered, this, &TftankaRegist::N49Click);
    connect(ui_.N50, &QAction::triggered, this, &TftankaRegist::N50Click);

    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        connect(ui_.slotMenus[s], &QMenu::aboutToShow, this, [this, s] { x1Click(s); });
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m)
            connect(ui_.materialActions[s][m], &QAction::triggered, this, [this, m] { x2Click(m); });
        connect(ui_.namingActions[s], &QAction::triggered, this, [this, s] { N53Click(s); });
    }
}

void TftankaRegist::connectTables()
{
    TStrColGrid *g1 = ui_.StrColGrid1;
    TStrColGrid *g2 = ui_.StrColGrid2;
    TStrColGrid *g3 = ui_.StrColGrid3;
    g1->OnClick = [this] { StrColGrid1Click(); };
    g2->OnClick = [this] { StrColGrid2Click(); };
    g3->OnClick = [this] { StrColGrid3Click(); };
    g1->OnSelectCell = [this](int c, int r, bool &can) { StrColGrid1SelectCell(c, r, can); };
    g2->OnSelectCell = [this](int c, int r, bool &can) { StrColGrid2SelectCell(c, r, can); };
    g1->OnSetEditText = [this](int c, int r, const QString &t) { StrColGrid1SetEditText(c, r, t); };
    g2->OnSetEditText = [this](int c, int r, const QString &t) { StrColGrid2SetEditText(c, r, t); };
    // Every cell ends up in the price file in code page 932: a character it
    // cannot hold is refused as it is typed or pasted, naming it.
    for (TStrColGrid *grid : {g1, g2}) {
        grid->OnCheckEditText = [](int, int, const QString &t) { return kolvat::Cp932::canEncode(t); };
        grid->OnEditTextRefused = [this](int, int, const QString &t) {
            QApplication::beep();
            kolvat::ShowNotice(this, kolvat::Cp932::refusal(t), QStringLiteral("OK"));
        };
    }
    g1->OnKeyPress = [this](QChar &key) { StrColGrid1KeyPress(key); };
    g1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { StrColGrid1KeyDown(key, shift); };
    g2->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { StrColGrid2KeyDown(key, shift); };
    g3->OnKeyPress = [this](QChar &key) { StrColGrid1KeyPress(key); };
    ui_.TreeView1->viewport()->installEventFilter(this);
}

void TftankaRegist::connectRatePanel()
{
    for (TNValEdit *field : ui_.rateFields)
        field->setOnKeyPress([this](QChar &key) { avr_1KeyPress(key); });
    for (int i = 0; i < int(ui_.labourFields.size()); ++i)
        ui_.labourFields[i]->setOnKeyPress([this, i](QChar &key) { GPAYDAY1KeyPress(i, key); });
    // activated: a choice of the user, not a fill by the program.
    for (QComboBox *box : {ui_.ComboBox1, ui_.ComboBox2, ui_.ComboBox3})
        connect(box, &QComboBox::activated, this, &TftankaRegist::ApplyRatePanel);
    connect(ui_.CheckGroupBox1, &TCheckGroupBox::OnCheckBoxClick, this, &TftankaRegist::CheckGroupBox1CheckBoxClick);
    connect(ui_.BoxLabel1, &TBoxLabel::clicked, this, &TftankaRegist::BoxLabel1Click);
}

// The spiral-duct editions take their tree from "new.item". Without a usable
// outline the standard tree of five slots stays, so the window keeps working.
void TftankaRegist::loadOutlineTree()
{
    const QString path = kolvat::ProgramFolder::programFile(u"new.item");
    if (!QFileInfo::exists(path))
        return;
    kolvat::OutlineFile outline;
    if (!outline.read(path)) {
        errors_.report(outline.errorString());
        return;
    }
    ui_.buildOutlineTree(outline);
}

void TftankaRegist::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TftankaRegist::FormShow()
{
    const ErrorReporter::Batch batch(errors_);
    // The edition may not offer the group named on the command line: the
    // first group then, as for a line without one.
    group_ = config_.isGroupShown(startup_.group) ? startup_.group : 1;
    BuildSlotTree(group_);
    QString displayError;
    if (!display_->ReadDisplaySettings(&displayError))
        errors_.report(displayError);

    document_.clearWorkingRows();
    document_.setDirty(false);

    // The scratch file is made anew at every start, so it never carries
    // data of an earlier run.
    const QString scratch = document_.scratchPath();
    ui_.statusPanel(StatusPanel::FilePath)->setText(kolvat::LongPathOf(scratch));
    document_.setMarker(kolvat::PriceFile::ScratchMarker);
    if (QFile::exists(scratch) && !QFile::remove(scratch))
        errors_.report(QStringLiteral("ファイルを削除できません: %1").arg(scratch));
    else
        LoadPriceFile(scratch);
    ClearTables();
    RefreshItemHeader();
    showCurrentPath();

    document_.setMarker(0);
    syncPasteActions();

    const int slot = startup_.slot - 1;
    if (OpenSlotFile(slot))
        slot_ = slot;
    showCurrentPath();

    SelectMaterial(startup_.material);
    if (slot_ >= 0)
        selectTreeNode(TreeNumbering::materialNode(slot_, startup_.material));

    paintRowMarker(1);
    LoadAllMaterialNames();
}

void TftankaRegist::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TftankaRegist::FormCloseQuery()
{
    QString placementError;
    const bool placed = kolvat::WindowPlacement::save(this, edition_, &placementError);

    // Unsaved edits are only dropped when the user says so: a save that was
    // asked for and did not happen keeps the window open.
    if (!SavePrompt()) {
        if (!placed)
            errors_.report(placementError);
        return false;
    }

    const ErrorReporter::Batch batch(errors_);
    if (!placed)
        errors_.report(placementError);
    if (!config_.save())
        errors_.report(config_.errorString());
    QString displayError;
    if (!display_->WriteDisplaySettings(&displayError))
        errors_.report(displayError);
    return true;
}

// ---------------------------------------------------------------------------
// Refresh operations
// ---------------------------------------------------------------------------

int TftankaRegist::priceKind() const
{
    const int kind = ui_.StrColGrid2->Selection().left;
    return std::clamp(kind, kolvat::PriceKind::Level1, kolvat::PriceKind::List);
}

void TftankaRegist::RefreshItemHeader()
{
    const int n = edition_.rowsPerMaterial();
    const auto text = [this](int row) { return document_.row(row).record.text(); };
    const QString name = text(1);
    ui_.kanname->setText(name);
    ui_.maker->setText(text(8));
    ui_.statusPanel(StatusPanel::MaterialName)->setText(name);
    ui_.statusPanel(StatusPanel::SecondName)->setText(text(2));
    ui_.statusPanel(StatusPanel::ThirdText)->setText(text(3));
    ui_.statusPanel(StatusPanel::Blank)->clear();
    ui_.statusPanel(StatusPanel::Unit)->setText(document_.row(n).record.unit());
    ui_.kanname->setToolTip(name + QLatin1Char(' ') + text(2) + QLatin1Char(' ') + text(3));

    ui_.writeFixedHeaders();
    ui_.StrColGrid1->setCells(6, 0, text(6));
    ui_.StrColGrid1->setCells(7, 0, text(7));
    ui_.StrColGrid1->setCells(8, 0,
                              modeIs(document_.settingsRow().record.labourMode(), 1) ? QStringLiteral("労務単価")
                                                                                     : QStringLiteral("労務歩掛"));
    fillRatePanel();
}

// The panel shows the material settings row; the guard keeps the filling
// from being taken for a change of the user's.
void TftankaRegist::fillRatePanel()
{
    const kolvat::PriceRecord &settings = document_.settingsRow().record;
    const auto panel = kolvat::RatePanelSettings::filledFrom(settings, ratePanelSettings());
    const QScopedValueRollback filling(fillingRatePanel_, true);
    for (int i = 0; i < kolvat::RatePanelSettings::FieldCount; ++i) {
        ui_.rateFields[i]->setValue(panel.rates[i]);
        ui_.labourFields[i]->setValue(panel.baseLabourCosts[i]);
    }
    ui_.ComboBox1->setCurrentIndex(panel.digitModeIndex);
    ui_.ComboBox2->setCurrentIndex(panel.fractionIndex);
    ui_.ComboBox3->setCurrentIndex(panel.digitOffsetIndex);
    ui_.CheckGroupBox1->setChecked(panel.useRates);
    // Base labour costs only count while labour is entered as productivity.
    if (const auto enabled = kolvat::RatePanelSettings::baseLabourFieldsEnabled(settings))
        for (TNValEdit *field : ui_.labourFields)
            field->setEnabled(*enabled);
}

void TftankaRegist::RefreshLabourRow(int r)
{
    if (r < 1 || r >= edition_.rowsPerMaterial())
        return;
    const int k = priceKind();
    const kolvat::WorkingRow &row = document_.row(r);
    const kolvat::PriceRecord &rec = row.record;
    const kolvat::PriceRecord &settings = document_.settingsRow().record;
    const kolvat::KindAmounts &amounts = row.amounts(k);
    const bool cost = k == kolvat::PriceKind::Cost;

    ui_.StrColGrid1->setCells(1, r, rec.spec());
    ui_.StrColGrid1->setCells(2, r, FormatMoney(cost ? rec.compositeCost() : rec.adopted(k)));
    ui_.StrColGrid1->setCells(3, r, FormatMoney(rec.composite(k)));
    ui_.StrColGrid1->setCells(4, r, FormatMoney(rec.price(k)));

    const Fixed labourMode = settings.labourMode();
    if (ui_.N34->isChecked()) {
        ui_.StrColGrid1->setCells(5, r, FormatMoney(amounts.material));
        ui_.StrColGrid1->setCells(6, r, FormatMoney(amounts.extra1));
        ui_.StrColGrid1->setCells(7, r, FormatMoney(amounts.extra2));
        ui_.StrColGrid1->setCells(8, r, FormatMoney(labourMode != Fixed() ? rec.labourPrice(k) : amounts.labour));
        ui_.StrColGrid1->setCells(9, r, FormatMoney(amounts.other));
        return;
    }
    ui_.StrColGrid1->setCells(5, r, rec.materialQty().toText());
    ui_.StrColGrid1->setCells(9, r, rec.otherRate().toText());
    const Fixed extra1Mode = settings.extra1Mode();
    if (modeIs(extra1Mode, 1))
        ui_.StrColGrid1->setCells(6, r, rec.extra1(1).toText());
    else if (extra1Mode == Fixed())
        ui_.StrColGrid1->setCells(6, r, FormatMoney(rec.extra1(k)));
    ui_.StrColGrid1->setCells(7, r,
                              settings.extra2Mode() != Fixed() ? rec.extra2(1).toText() : FormatMoney(rec.extra2(k)));
    ui_.StrColGrid1->setCells(8, r,
                              labourMode != Fixed() ? FormatMoney(rec.labourPrice(k)) : rec.labourProd().toText());
}

void TftankaRegist::RefreshPriceRows(int r)
{
    if (r < 1 || r >= edition_.rowsPerMaterial())
        return;
    const kolvat::PriceRecord &rec = document_.row(r).record;
    const bool adopted = ui_.N50->isChecked();
    for (int k = kolvat::PriceKind::Level1; k <= kolvat::PriceKind::List; ++k) {
        ui_.StrColGrid2->setCells(k, r, FormatMoney(rec.price(k)));
        const Fixed shown = k == kolvat::PriceKind::Cost ? rec.compositeCost()
            : adopted                                    ? rec.adopted(k)
                                                         : rec.composite(k);
        ui_.StrColGrid3->setCells(k, r, FormatMoney(shown));
    }
}

void TftankaRegist::ClearTables()
{
    const int n = edition_.rowsPerMaterial();
    {
        const QScopedValueRollback filling(fillingRatePanel_, true);
        for (TNValEdit *field : ui_.labourFields)
            field->setValue(0);
    }
    for (TStrColGrid *grid : {ui_.StrColGrid1, ui_.StrColGrid2, ui_.StrColGrid3}) {
        grid->setRowCount(n);
        for (int r = 1; r < n; ++r)
            for (int c = 1; c < grid->ColCount(); ++c)
                grid->setCells(c, r, QString());
    }
}

void TftankaRegist::refreshLabourTable()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r)
        RefreshLabourRow(r);
}

void TftankaRegist::refreshPriceTables()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r)
        RefreshPriceRows(r);
}

void TftankaRegist::refreshAllRows()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r) {
        RefreshLabourRow(r);
        RefreshPriceRows(r);
    }
}

// ---------------------------------------------------------------------------
// View commands and grid clicks
// ---------------------------------------------------------------------------

void TftankaRegist::moveGrid(TStrColGrid *grid, int col, int row)
{
    const QScopedValueRollback syncing(gridSync_, true);
    grid->FocusCell(col, row);
}

void TftankaRegist::N11Click(int column)
{
    moveGrid(ui_.StrColGrid2, column, 1);
    moveGrid(ui_.StrColGrid3, column, 1);
    refreshLabourTable();
}

void TftankaRegist::showPriceKind(int kind)
{
    const QScopedValueRollback syncing(gridSync_, true);
    for (TStrColGrid *grid : {ui_.StrColGrid2, ui_.StrColGrid3}) {
        kolvat::GridRect selection = grid->Selection();
        selection.left = selection.right = kind;
        grid->setSelection(selection);
    }
    refreshLabourTable();
}

void TftankaRegist::N33Click()
{
    ui_.N34->setChecked(false);
    refreshLabourTable();
}

void TftankaRegist::N34Click()
{
    ui_.N34->setChecked(true);
    refreshLabourTable();
}

void TftankaRegist::N49Click()
{
    ui_.N50->setChecked(false);
    refreshPriceTables();
}

void TftankaRegist::N50Click()
{
    ui_.N50->setChecked(true);
    refreshPriceTables();
}

void TftankaRegist::StrColGrid1Click()
{
    if (gridSync_)
        return;
    const int row = ui_.StrColGrid1->Row();
    requireMaterial(); // says so, and the tables still follow
    moveGrid(ui_.StrColGrid2, ui_.StrColGrid2->Col(), row);
    moveGrid(ui_.StrColGrid3, ui_.StrColGrid3->Col(), row);
    showSelectedSpec(row);
    paintRowMarker(row);
}

void TftankaRegist::StrColGrid2Click()
{
    if (gridSync_)
        return;
    if (!requireMaterial())
        return;
    followPriceGrid(ui_.StrColGrid2, ui_.StrColGrid3);
}

bool TftankaRegist::requireMaterial()
{
    if (const auto refusal = editor_.refusalWithoutMaterial()) {
        showEditResult(*refusal);
        return false;
    }
    return true;
}

void TftankaRegist::StrColGrid3Click()
{
    if (gridSync_)
        return;
    followPriceGrid(ui_.StrColGrid3, ui_.StrColGrid2);
}

// The two price tables select the same cell; the labour table keeps its
// column, moves to the row and shows the price kind now selected.
void TftankaRegist::followPriceGrid(TStrColGrid *clicked, TStrColGrid *other)
{
    const int col = clicked->Col();
    const int row = clicked->Row();
    moveGrid(other, col, row);
    moveGrid(ui_.StrColGrid1, ui_.StrColGrid1->Col(), row);
    showSelectedSpec(row);
    paintRowMarker(row);
    refreshLabourTable();
}

void TftankaRegist::showSelectedSpec(int row)
{
    const QString name = document_.row(1).record.text();
    ui_.kanname->setText(name + QLatin1Char(' ') + ui_.StrColGrid1->Cells(1, row));
}

void TftankaRegist::paintRowMarker(int row)
{
    for (TStrColGrid *grid : {ui_.StrColGrid1, ui_.StrColGrid2, ui_.StrColGrid3}) {
        for (int r = 1; r < grid->RowCount(); ++r)
            grid->SetCellColor(0, r, colour(TftankaRegistUi::FixedCellColor));
        if (row >= 1 && row < grid->RowCount())
            grid->SetCellColor(0, row, colour(TftankaRegistUi::FocusCellColor));
        grid->viewport()->update();
    }
}

// The edit cell follows the user's selections only: when the window moves a
// grid itself to keep the tables in step, the cell being edited stays.
void TftankaRegist::StrColGrid1SelectCell(int col, int row, bool &)
{
    if (gridSync_)
        return;
    editCol_ = col;
    editRow_ = row;
    labourCellTyped_ = false;
}

void TftankaRegist::StrColGrid2SelectCell(int col, int row, bool &)
{
    if (gridSync_)
        return;
    editCol_ = col;
    editRow_ = row;
}

void TftankaRegist::StrColGrid1SetEditText(int col, int row, const QString &)
{
    editCol_ = col;
    editRow_ = row;
    labourCellTyped_ = true;
}

void TftankaRegist::StrColGrid2SetEditText(int col, int row, const QString &)
{
    editCol_ = col;
    editRow_ = row;
}

// Enter never ends an edit by itself; the key handling of the tables decides.
void TftankaRegist::StrColGrid1KeyPress(QChar &key)
{
    if (key == QChar(13))
        key = QChar();
}

// ---------------------------------------------------------------------------
// Table editing and the edit menu
// ---------------------------------------------------------------------------

// The key filter both editable tables share. Typing keys go to the cell;
// Enter, Up and Down close the editor and commit; any other key closes the
// editor, beeps and commits. Arrows while no editor is open only move the
// selection, and a modifier on its own (Shift before Shift+Enter) is no key.
TftankaRegist::KeyRoute TftankaRegist::TableKeyFilter(TStrColGrid *grid, int key)
{
    if (isModifierKey(key))
        return KeyRoute::Ignore;
    if (isArrowKey(key) && !grid->EditorMode())
        return KeyRoute::Ignore;
    if (isTypingKey(key))
        return KeyRoute::Typing;
    grid->setEditorMode(false);
    if (isEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) {
        grid->viewport()->update();
        return KeyRoute::Commit;
    }
    QApplication::beep();
    return KeyRoute::Commit;
}

void TftankaRegist::StrColGrid1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (TableKeyFilter(ui_.StrColGrid1, key) != KeyRoute::Commit)
        return;
    const int pressed = key;
    // A stray letter commits the cell; it is not typed into the table.
    if (isCharacterKey(key))
        key = 0;
    const int c = editCol_;
    const int r = editRow_;
    QString text = ui_.StrColGrid1->Cells(c, r);
    // A cell committed without being typed in keeps its stored value: money
    // columns show whole yen, and the shown text would round a stored 12.5.
    if (!labourCellTyped_ && r >= 1 && r < edition_.rowsPerMaterial() && document_.currentMaterial() >= 0
        && !ui_.N34->isChecked()) {
        if (const auto stored = kolvat::MaterialEditor::labourColumnValue(document_.row(r).record, c, priceKind(),
                                                                          document_.settingsRow().record))
            text = stored->toText();
    }
    kolvat::MaterialEditor::LabourCellCommit commit;
    commit.column = c;
    commit.row = r;
    commit.text = text;
    commit.priceKind = priceKind();
    commit.resultsMode = ui_.N34->isChecked();
    commit.fillDown = shift.testFlag(Qt::ShiftModifier);
    const kolvat::EditResult result = editor_.commitLabourCell(commit);
    labourCellTyped_ = false;
    showEditResult(result, ui_.StrColGrid1);
    if (result.applied() && isEnterKey(pressed))
        moveEditCellDown(ui_.StrColGrid1, c, r);
}

void TftankaRegist::StrColGrid2KeyDown(int &key, Qt::KeyboardModifiers)
{
    if (isModifierKey(key) || (isArrowKey(key) && !ui_.StrColGrid2->EditorMode()))
        return;
    // The markup-rate lock and the material are checked before anything is
    // typed; the refused key goes nowhere.
    if (auto refusal = editor_.unitPriceInputRefusal(editCol_, ui_.CheckGroupBox1->Checked())) {
        key = 0;
        ui_.StrColGrid2->setEditorMode(false);
        showEditResult(*refusal, ui_.StrColGrid2);
        return;
    }
    if (TableKeyFilter(ui_.StrColGrid2, key) != KeyRoute::Commit)
        return;
    const int pressed = key;
    if (isCharacterKey(key))
        key = 0;
    const int c = editCol_;
    const int r = editRow_;
    const kolvat::EditResult result =
        editor_.commitUnitPriceCell(c, r, ui_.StrColGrid2->Cells(c, r), ui_.CheckGroupBox1->Checked());
    showEditResult(result, ui_.StrColGrid2);
    if (result.applied() && isEnterKey(pressed))
        moveEditCellDown(ui_.StrColGrid2, c, r);
}

// Enter moves the edit cell down the column, from the last size row back to
// row 1; the other tables follow as for a click.
void TftankaRegist::moveEditCellDown(TStrColGrid *grid, int col, int row)
{
    const int next = kolvat::MaterialEditor::nextEditRow(row, grid->RowCount());
    editCol_ = col;
    editRow_ = next;
    grid->FocusCell(col, next);
}

// Commands that rewrite the tables close an open cell editor first, so that
// no typed text stays over the new values.
void TftankaRegist::closeCellEditors()
{
    for (TStrColGrid *grid : {ui_.StrColGrid1, ui_.StrColGrid2})
        if (grid->EditorMode())
            grid->setEditorMode(false);
}

void TftankaRegist::showEditResult(const kolvat::EditResult &result, TStrColGrid *grid)
{
    if (result.cellText && grid && editRow_ >= grid->FixedRows() && editRow_ < grid->RowCount()
        && editCol_ >= grid->FixedCols() && editCol_ < grid->ColCount())
        grid->setCells(editCol_, editRow_, *result.cellText);
    if (result.beep)
        QApplication::beep();
    if (!result.message.isEmpty()) {
        if (result.failed())
            kolvat::ShowError(this, result.message);
        else
            kolvat::ShowNotice(this, result.message, ConfirmButton);
    }
    if (result.refreshHeader)
        RefreshItemHeader();
    if (result.refreshMaterialNames && document_.currentMaterial() >= 0) {
        const int n = edition_.rowsPerMaterial();
        const int first = document_.currentMaterial() * n;
        RefreshMaterialNames(first, first + n - 1);
    }
    for (int r = result.firstRow; r <= result.lastRow; ++r) {
        RefreshLabourRow(r);
        RefreshPriceRows(r);
    }
    if (result.refreshPriceTables)
        refreshPriceTables();
    if (result.snapshotTaken)
        ui_.N2->setEnabled(true);
    if (result.undone)
        ui_.N2->setEnabled(false);
}

void TftankaRegist::N2Click()
{
    closeCellEditors();
    showEditResult(editor_.undo());
}

void TftankaRegist::K17Click()
{
    if (!requireMaterial())
        return;
    closeCellEditors();
    Tftankacalc dialog(this);
    // "Exit" leaves everything, the undo snapshot included, as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    showEditResult(editor_.batchUnitPrice(dialog.settings()));
}

void TftankaRegist::all_copyClick(int pair)
{
    const kolvat::EditResult result = copyBuffer_.copy(pair, document_);
    syncPasteActions();
    showEditResult(result);
}

void TftankaRegist::all_pasteClick(int pair)
{
    closeCellEditors();
    showEditResult(copyBuffer_.paste(pair, editor_));
}

void TftankaRegist::syncPasteActions()
{
    for (int i = 0; i < int(ui_.pasteActions.size()); ++i)
        ui_.pasteActions[i]->setEnabled(copyBuffer_.isPasteEnabled(i + 1));
}

void TftankaRegist::N22Click()
{
    if (!requireMaterial())
        return;
    if (!kolvat::ShowConfirm(this, QStringLiteral("現在の内容をすべてクリア－しますか？"), QStringLiteral("実行"),
                             QStringLiteral("キャンセル")))
        return;
    closeCellEditors();
    showEditResult(editor_.clearMaterial());
}

// ---------------------------------------------------------------------------
// Rate panel
// ---------------------------------------------------------------------------

kolvat::RatePanelSettings TftankaRegist::ratePanelSettings() const
{
    kolvat::RatePanelSettings panel;
    panel.useRates = ui_.CheckGroupBox1->Checked();
    panel.digitModeIndex = ui_.ComboBox1->currentIndex();
    panel.fractionIndex = ui_.ComboBox2->currentIndex();
    panel.digitOffsetIndex = ui_.ComboBox3->currentIndex();
    for (int i = 0; i < kolvat::RatePanelSettings::FieldCount; ++i) {
        panel.rates[i] = ui_.rateFields[i]->Value();
        panel.baseLabourCosts[i] = ui_.labourFields[i]->Value();
    }
    return panel;
}

void TftankaRegist::ApplyRatePanel()
{
    if (fillingRatePanel_)
        return;
    kolvat::EditResult result = editor_.applyRatePanel(ratePanelSettings());
    // A change that was not made must not stay on show in the panel.
    if (!result.applied())
        result.refreshHeader = true;
    showEditResult(result);
}

void TftankaRegist::avr_1KeyPress(QChar &key)
{
    if (key != QChar(13))
        return;
    key = QChar();
    ApplyRatePanel();
}

// Enter applies and moves on through the base labour fields:
// GPAYDAY1 ... GPAYDAY5, GPAYDAY_N, and back to GPAYDAY1.
void TftankaRegist::GPAYDAY1KeyPress(int field, QChar &key)
{
    if (key != QChar(13))
        return;
    key = QChar();
    ApplyRatePanel();
    ui_.labourFields[(field + 1) % ui_.labourFields.size()]->setFocus(Qt::TabFocusReason);
}

void TftankaRegist::CheckGroupBox1CheckBoxClick()
{
    if (fillingRatePanel_)
        return;
    ApplyRatePanel();
    for (QLabel *label : ui_.rateLabels)
        label->setEnabled(true);
}

void TftankaRegist::BoxLabel1Click()
{
    kolvat::ShowNotice(this, document_.settingsRow().record.digitOffset().toText(), QStringLiteral("OK"));
}

// ---------------------------------------------------------------------------
// Item tree and material categories
// ---------------------------------------------------------------------------

int TftankaRegist::treeNodeIndex(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

QString TftankaRegist::slotPath(int s) const
{
    return s >= 0 && s < TreeNumbering::SlotCount ? ui_.fileSlotActions[s]->property("slotPath").toString() : QString();
}

void TftankaRegist::selectTreeNode(int index)
{
    if (QTreeWidgetItem *node = treeNode(index)) {
        ui_.TreeView1->setCurrentItem(node);
        ui_.TreeView1->scrollToItem(node);
    }
}

void TftankaRegist::BuildSlotTree(int group)
{
    // Names of another group's files must not stay under the new group's
    // slots, also where a slot's file is missing.
    const bool otherGroup = treeBuilt_ && group != group_;
    treeBuilt_ = true;
    group_ = group;
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        const int n = kolvat::DataConfig::slotNumber(group, k + 1);
        QAction *entry = ui_.fileSlotActions[k];
        const QString path = config_.resolvedSlotPath(n);
        entry->setProperty("slotPath", path);
        entry->setToolTip(path);
        entry->setText(kolvat::literalCaption(config_.slotName(n)));
        ui_.slotMenus[k]->setTitle(kolvat::literalCaption(config_.slotName(n)));
        if (k < 5 || !edition_.isSpiralDuct())
            if (QTreeWidgetItem *node = treeNode(TreeNumbering::slotNode(k)))
                node->setText(0, config_.slotName(n));
        if (otherGroup) {
            for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m) {
                ui_.materialActions[k][m]->setText(TftankaRegistUi::BlankMaterialName);
                if (QTreeWidgetItem *node = treeNode(TreeNumbering::materialNode(k, m)))
                    node->setText(0, TftankaRegistUi::BlankMaterialName);
            }
        }
    }
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        QString error;
        if (!LoadSlotMaterialNames(slotPath(k), TreeNumbering::slotNode(k), &error))
            errors_.report(error);
    }
}

// A missing file leaves the nodes as they are. The slot's material menu
// entries get the names too, so that the menu never lists another group's
// materials.
bool TftankaRegist::LoadSlotMaterialNames(const QString &path, int base, QString *error)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    const auto names = materialNamesOf(path, edition_.rowsPerMaterial(), error);
    if (!names)
        return false;
    const int slot = TreeNumbering::slotOfNode(base);
    for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m) {
        const QString &name = (*names)[m];
        if (QTreeWidgetItem *node = treeNode(base + m + 1))
            node->setText(0, name.isEmpty() ? TftankaRegistUi::BlankMaterialName : name);
        ui_.materialActions[slot][m]->setText(kolvat::literalCaption(name));
    }
    return true;
}

void TftankaRegist::LoadAllMaterialNames()
{
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        const QString path = slotPath(s);
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        QString error;
        const auto names = materialNamesOf(path, edition_.rowsPerMaterial(), &error);
        if (!names) {
            errors_.report(error);
            continue;
        }
        for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m) {
            const QString &name = (*names)[m];
            ui_.materialActions[s][m]->setText(kolvat::literalCaption(name));
            if (QTreeWidgetItem *node = treeNode(TreeNumbering::materialNode(s, m)))
                node->setText(0, name);
        }
    }
}

void TftankaRegist::RefreshMaterialNames(int first, int last)
{
    if (slot_ < 0)
        return;
    const int n = edition_.rowsPerMaterial();
    for (int i = std::max(first, 0); i <= last && i < edition_.recordsPerFile(); ++i) {
        if (i % n != 0)
            continue;
        const int m = i / n;
        const QString name = trimBlanks(document_.file().record(i).text());
        const QString shown = name.isEmpty() ? TftankaRegistUi::BlankMaterialName : name;
        if (QTreeWidgetItem *node = treeNode(TreeNumbering::materialNode(slot_, m)))
            node->setText(0, shown);
        ui_.materialActions[slot_][m]->setText(kolvat::literalCaption(shown));
    }
}

void TftankaRegist::SelectMaterial(int m)
{
    document_.selectMaterial(m);
    ClearTables();
    RefreshItemHeader();
    refreshAllRows();
    ui_.N2->setEnabled(false);
}

bool TftankaRegist::SwitchSlot(int s)
{
    // The open slot is reloaded from disk too; its unsaved edits are only
    // dropped after the save prompt, as for any other slot.
    if (!SavePrompt())
        return false;
    if (slotPath(s).isEmpty())
        return OpenSlotFile(s); // reports the slot without a file, changes nothing
    ClearTables();
    if (!OpenSlotFile(s)) {
        // The open file stays; show it again.
        SelectMaterial(std::max(document_.currentMaterial(), 0));
        return false;
    }
    slot_ = s;
    showCurrentPath();
    ClearTables();
    RefreshItemHeader();
    return true;
}

void TftankaRegist::TreeView1Click()
{
    const int a = treeNodeIndex(ui_.TreeView1->currentItem());
    if (a < 0)
        return;
    const int s = TreeNumbering::slotOfNode(a);
    if (s != slot_) {
        if (!SwitchSlot(s)) {
            if (slot_ >= 0)
                selectTreeNode(TreeNumbering::materialNode(slot_, std::max(document_.currentMaterial(), 0)));
            return;
        }
    }
    SelectMaterial(TreeNumbering::materialOfNode(a));
}

bool TftankaRegist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui_.TreeView1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && TreeView1MouseDown(mouse))
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                TreeView1Click();
                TreeView1MouseUp(mouse);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A press beside every node keeps the selection as it was: the press is
// taken here and the tree does not see it.
bool TftankaRegist::TreeView1MouseDown(QMouseEvent *event)
{
    return ui_.TreeView1->itemAt(event->position().toPoint()) == nullptr;
}

// Shift+click renames a node. A slot node's name is the slot's caption and is
// kept in the configuration; a material node's new name is only shown, the
// file keeps the material's own name.
void TftankaRegist::TreeView1MouseUp(QMouseEvent *)
{
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier))
        return;
    QTreeWidgetItem *node = ui_.TreeView1->currentItem();
    if (!node)
        return;
    const auto text = kolvat::AskText(this, ui_.label9->text(), QStringLiteral("名称を入力してください"), node->text(0),
                                      &kolvat::TextGuard::cp932Refusal);
    if (!text)
        return;
    node->setText(0, *text);
    const int a = treeNodeIndex(node);
    if (TreeNumbering::isSlotNode(a))
        config_.setSlotName(group_, TreeNumbering::slotOfNode(a) + 1, *text);
    setSlotCaptions();
    if (!config_.save())
        errors_.report(config_.errorString());
}

void TftankaRegist::setSlotCaptions()
{
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        const QString caption = kolvat::literalCaption(config_.slotName(group_, k + 1));
        ui_.slotMenus[k]->setTitle(caption);
        ui_.fileSlotActions[k]->setText(caption);
    }
}

void TftankaRegist::x1Click(int tag)
{
    menuSlot_ = tag;
}

void TftankaRegist::x2Click(int tag)
{
    if (slot_ != menuSlot_ && !SwitchSlot(menuSlot_))
        return;
    SelectMaterial(tag);
    selectTreeNode(TreeNumbering::materialNode(slot_, tag));
}

void TftankaRegist::N53Click(int tag)
{
    const auto text = kolvat::AskText(this, ui_.label9->text(), QStringLiteral("グル－プ名を入力してください"),
                                      config_.slotName(group_, tag + 1), &kolvat::TextGuard::cp932Refusal);
    if (!text)
        return;
    config_.setSlotName(group_, tag + 1, *text);
    if (QTreeWidgetItem *node = treeNode(TreeNumbering::slotNode(tag)))
        node->setText(0, *text);
    if (!config_.save())
        errors_.report(config_.errorString());
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

void TftankaRegist::showCurrentPath()
{
    const QString path = document_.currentPath();
    ui_.statusPanel(StatusPanel::FilePath)->setText(path.isEmpty() ? QString() : kolvat::LongPathOf(path));
}

QString TftankaRegist::statusText(StatusPanel panel) const
{
    return ui_.statusPanel(panel)->text();
}

QString TftankaRegist::statusText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? statusText(StatusPanel(panel)) : QString();
}

// Opens the price file of a slot of the group; a slot without a file in the
// configuration is reported.
bool TftankaRegist::OpenSlotFile(int slot)
{
    const QString path = slotPath(slot);
    if (path.isEmpty()) {
        errors_.report(QStringLiteral("ファイルが設定されていません: %1").arg(config_.slotName(group_, slot + 1)));
        return false;
    }
    return LoadPriceFile(path);
}

bool TftankaRegist::LoadPriceFile(const QString &path)
{
    if (document_.loadPriceFile(path))
        return true;
    errors_.report(document_.errorString());
    return false;
}

kolvat::PriceDocument::SaveResult TftankaRegist::SavePriceFile(const QString &path)
{
    const auto result = document_.savePriceFile(path, [this](const QString &) {
        return kolvat::AskSaveFileName(this, FileFilter, FileExtension).value_or(QString());
    });
    if (result == kolvat::PriceDocument::SaveResult::Failed)
        errors_.report(document_.errorString());
    showCurrentPath();
    return result;
}

// Asks whether to keep the edits of the open file. "実行" saves, "キャンセル"
// discards; false when a save was asked for and did not happen, so that the
// caller stops and nothing is lost.
bool TftankaRegist::SavePrompt()
{
    if (!document_.isDirty())
        return true;
    const QString text = QStringLiteral("現在の編集内容を保存しますか？\n") + statusText(StatusPanel::FilePath);
    if (kolvat::ShowConfirm(this, text, QStringLiteral("実行"), QStringLiteral("キャンセル"))) {
        if (SavePriceFile(document_.currentPath()) != kolvat::PriceDocument::SaveResult::Saved)
            return false;
    }
    document_.setDirty(false);
    return true;
}

void TftankaRegist::showSaved()
{
    kolvat::ShowNotice(this, QStringLiteral("保存しました。\n") + statusText(StatusPanel::FilePath), ConfirmButton);
}

void TftankaRegist::N1Click()
{
    if (SavePriceFile(document_.currentPath()) == kolvat::PriceDocument::SaveResult::Saved)
        showSaved();
}

void TftankaRegist::SaveAsClick()
{
    const auto name = kolvat::AskSaveFileName(this, FileFilter, FileExtension);
    if (!name || name->isEmpty())
        return;
    if (SavePriceFile(*name) == kolvat::PriceDocument::SaveResult::Saved)
        showSaved();
}

void TftankaRegist::file_readClick()
{
    if (!SavePrompt())
        return;
    const auto name = kolvat::AskOpenFileName(this, FileFilter, FileExtension);
    if (!name || name->isEmpty())
        return;
    const int marker = document_.marker();
    document_.setMarker(kolvat::PriceFile::ScratchMarker);
    ClearTables();
    if (!LoadPriceFile(kolvat::LongPathOf(*name))) {
        document_.setMarker(marker);
        SelectMaterial(std::max(document_.currentMaterial(), 0));
        return;
    }
    showCurrentPath();
    SelectMaterial(0);
}

void TftankaRegist::FileSlotClick(int slot)
{
    if (!SwitchSlot(slot))
        return;
    SelectMaterial(0);
    selectTreeNode(TreeNumbering::materialNode(slot_, 0));
}

void TftankaRegist::N6Click()
{
    // The group selection dialog is made when it is first needed: nothing of
    // it shows before, and the window opens sooner without it.
    if (!groupSelect_)
        groupSelect_ = new Tfgroup_select(config_, this);
    const int chosen = groupSelect_->chooseGroup(group_);
    // Choosing a group (or cancelling) reloads the group's first file; unsaved
    // edits are asked about first.
    if (!SavePrompt())
        return;
    const ErrorReporter::Batch batch(errors_);
    BuildSlotTree(chosen);
    copyBuffer_.disableAllPastes();
    syncPasteActions();
    slot_ = OpenSlotFile(0) ? 0 : -1;
    showCurrentPath();
    SelectMaterial(0);
    selectTreeNode(0);
}

void TftankaRegist::N21Click()
{
    close();
}
