/*
 * Builds a fixed-size window that shows the program's decorative and input controls with sample
 * captions, colours and values, so their look can be checked in one place. The constructor lays a
 * title band across the top and eight group boxes in two columns, and passes each box to a build
 * method that creates its controls as children of that box at fixed pixel positions. Small helpers
 * create the recurring pieces: a group box, a header label and a gradient button coloured from one
 * colour set. applyProgramLook works on the QApplication as a whole, so it affects every widget,
 * not only this window.
 */
#include "tools/controls-gallery/ControlsGallery.h"

#include "controls/BorRadio.h"
#include "controls/BoxCaption.h"
#include "controls/BoxLabel.h"
#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/DsPanel.h"
#include "controls/GradBox.h"
#include "controls/GradBtn.h"
#include "controls/GradPan.h"
#include "controls/IconButton.h"
#include "controls/JapaneseFonts.h"
#include "controls/NValEdit.h"
#include "controls/NValEditC.h"
#include "controls/StrColGrid.h"
#include "controls/XCheckBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <tuple>
#include <utility>

namespace kolvat {

namespace {

// Colours of the forms, as the forms store them.
constexpr quint32 BarColour = 7099731;     // slate of the bottom bars and bands
constexpr quint32 HeaderColour = 12615808; // blue-grey of headers and row numbers

// No layout is used anywhere here: each child is placed by setGeometry in its parent's
// coordinates, so every rectangle below is absolute within its box.
QGroupBox *section(QWidget *parent, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    return box;
}

// White text on the header colour, used for the section heading and the row numbers of the
// box-label section.
TBoxLabel *headerLabel(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *label = new TBoxLabel(caption, parent);
    label->setGeometry(geometry);
    label->setColor(colorFromColorRef(HeaderColour));
    label->setFontColor(Qt::white);
    return label;
}

// Group-button colours: face, highlight and shadow of one row of buttons.
struct ButtonColours {
    quint32 face;
    quint32 highlight;
    quint32 shadow;
};

// face becomes the begin colour; highlight is both the end colour and the bevel highlight, and
// shadow is both the bevel shadow and the text shadow.
TGradBtn *gradButton(QWidget *parent, const QString &caption, const QRect &geometry, const ButtonColours &c)
{
    auto *button = new TGradBtn(caption, parent);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setBeginColor(colorFromColorRef(c.face));
    button->setEndColor(colorFromColorRef(c.highlight));
    button->setBtnHiliteClr(colorFromColorRef(c.highlight));
    button->setBtnShadowClr(colorFromColorRef(c.shadow));
    button->setTxtShadowClr(colorFromColorRef(c.shadow));
    return button;
}

} // namespace

void ControlsGallery::applyProgramLook(QApplication &app)
{
    // Fusion draws the same on every platform, and its standard palette replaces the one taken
    // from the desktop.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(app.style()->standardPalette());
    // The substitutes are registered before the font is chosen, so the family named next can be
    // matched.
    registerJapaneseFontSubstitutes();
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    // Pixel size, not points, keeps text at the same pixel height on any screen resolution.
    font.setPixelSize(12);
    app.setFont(font);
}

ControlsGallery::ControlsGallery(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("コントロール見本"));
    // Fixed because every child is placed at absolute coordinates inside 980×735.
    setFixedSize(980, 735);
    buildTitle();
    // The left column sits at x 10, 470 wide; boxes stack with an 8-px gap, e.g. 65 + 165 + 8 =
    // 238 for the top of the next box.
    buildGradButtons(section(this, QStringLiteral("TGradBtn  グラデーションボタン"), {10, 65, 470, 165}));
    buildIconButtons(section(this, QStringLiteral("TIconButton  アイコンボタン"), {10, 238, 470, 112}));
    buildBoxLabels(section(this, QStringLiteral("TBoxLabel / TBoxCaption  枠付きラベル"), {10, 358, 470, 190}));
    buildPanelsAndBoxes(
        section(this, QStringLiteral("TDsPanel / TGradBox  パネルとグラデーション"), {10, 556, 470, 170}));
    // The right column starts at 490, 10 px after the left column ends (10 + 470 = 480), and is
    // 480 wide, reaching 970.
    buildGradPanels(section(this, QStringLiteral("TGradPan  グラデーションパネル"), {490, 65, 480, 250}));
    // The two 235-wide boxes split the right column: 490 to 725, a 10-px gap, then 735 to 970.
    buildCheckGroups(section(this, QStringLiteral("TCheckGroupBox / TXCheckBox"), {490, 323, 235, 200}));
    buildRadios(section(this, QStringLiteral("TBorRadio  ラジオボタン"), {735, 323, 235, 200}));
    buildNumberFieldsAndGrid(
        section(this, QStringLiteral("TNValEdit / TNValEditC / TStrColGrid"), {490, 531, 480, 195}));
}

void ControlsGallery::buildTitle()
{
    auto *band = new QWidget(this);
    // The band and the 22-px strip below it end at y 57, leaving 8 px above the first group boxes
    // at 65.
    band->setGeometry(0, 0, 980, 35);
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    // Only this band is painted white; the rest of the window keeps the palette's window colour.
    band->setPalette(white);

    auto *deco = new TIconButton(band);
    // Object names here and below let the controls be looked up by name.
    deco->setObjectName(QStringLiteral("titleIcon"));
    deco->setGeometry(2, 0, 35, 35);
    deco->setButtonStyle(TIconButton::bsNone);
    deco->setColorChange(false);
    deco->setOutColor(Qt::white);
    deco->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    deco->setIconSize({24, 24});

    auto *title = new QLabel(QStringLiteral("Teskora（付属品・器具編）"), band);
    QFont big = title->font();
    big.setPixelSize(16);
    title->setFont(big);
    // The title runs from 42, just right of the 35-px icon, to 292; the gradient then fills from
    // 300 to the band's right edge (300 + 680 = 980).
    title->setGeometry(42, 0, 250, 35);

    auto *gradient = new TGradBox(band);
    gradient->setObjectName(QStringLiteral("titleGradient"));
    gradient->setGeometry(300, 0, 680, 35);
    gradient->setDirection(TGradBox::gdHorizontal);
    gradient->setEndColor(colorFromColorRef(BarColour));
    // A high step count; the stepped box in the panels section uses 7 to show the banded form.
    gradient->setGradStep(128);

    auto *strip = new TGradPan(this);
    strip->setGeometry(0, 35, 980, 22);
    strip->setBackGroundEffect(TGradPan::bdFlat);
    strip->setColor(colorFromColorRef(BarColour));
    strip->setTextEffect(TGradPan::tenone);
    strip->setFontColor(Qt::white);
    strip->setAlignment(Qt::AlignLeft);
    strip->setMarge(10);
    strip->setCaption(QStringLiteral("コントロール見本 ― 装飾コントロール・数値欄・文字列グリッド"));
}

void ControlsGallery::buildGradButtons(QWidget *box)
{
    // Each set is face, highlight and shadow as stored colour numbers, converted by
    // colorFromColorRef in gradButton.
    const ButtonColours fittings{12615808, 14928072, 9849675};
    const ButtonColours fixtures{16744576, 16764622, 16714507};
    const ButtonColours cancel{10652814, 13879754, 6771798};
    const QStringList row1{QStringLiteral("付属品1"), QStringLiteral("付属品2"), QStringLiteral("器具類1")};
    for (int i = 0; i < 3; ++i) {
        // Buttons are 97 wide on a 101-px pitch, giving x = 12, 113 and 214, the same columns the
        // next two rows use.
        auto *b = gradButton(box, row1[i], {12 + 101 * i, 24, 97, 24}, fittings);
        if (i == 0)
            b->setObjectName(QStringLiteral("focusedGradBtn"));
    }
    gradButton(box, QStringLiteral("器具類2"), {12, 52, 97, 24}, fixtures);
    gradButton(box, QStringLiteral("器具類3"), {113, 52, 97, 24}, fixtures);
    gradButton(box, QStringLiteral("キャンセル(&C)"), {214, 52, 97, 24}, cancel);

    // Built without gradButton, so it keeps the control's own colours for comparison.
    auto *defaults = new TGradBtn(QStringLiteral("既定の色"), box);
    defaults->setGeometry(12, 84, 97, 24);
    auto *pressed = gradButton(box, QStringLiteral("押下状態"), {113, 84, 97, 24}, fittings);
    pressed->setObjectName(QStringLiteral("pressedGradBtn"));
    // setDown shows the pressed look without any click.
    pressed->setDown(true);
    auto *disabled = gradButton(box, QStringLiteral("使用不可"), {214, 84, 97, 24}, fixtures);
    disabled->setEnabled(false);

    const QList<std::pair<TGradBtn::TGradientStyle, QString>> styles{
        {TGradBtn::gsHorizontal, QStringLiteral("横")},   {TGradBtn::gsVertical, QStringLiteral("縦")},
        {TGradBtn::gsElliptic, QStringLiteral("楕円")},   {TGradBtn::gsRectangle, QStringLiteral("矩形")},
        {TGradBtn::gsVertCenter, QStringLiteral("縦中")}, {TGradBtn::gsHorizCenter, QStringLiteral("横中")}};
    for (int i = 0; i < styles.size(); ++i) {
        auto *b = new TGradBtn(styles[i].second, box);
        // Six 47-wide buttons on a 50-px pitch span x 12 to 309 (12 + 50·5 + 47).
        b->setGeometry(12 + 50 * i, 124, 47, 26);
        b->setGradientStyle(styles[i].first);
        b->setBeginColor(colorFromColorRef(HeaderColour));
        b->setEndColor(Qt::white);
        // Odd indices get inset text and even ones raised, so neighbouring buttons differ.
        b->setTextStyle(i % 2 ? TGradBtn::tsInset : TGradBtn::tsRaised);
    }

    // The keypad of the fitting dialog.
    const QStringList keys{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("."), QStringLiteral("BS")};
    const ButtonColours keypad{10652814, 15790320, 6771798};
    for (int i = 0; i < keys.size(); ++i) {
        // Three keys per row on a 43 × 32 px grid from (330, 24); e.g. key 10, ".", lands in
        // column 10 % 3 = 1 and row 10 / 3 = 3, at (373, 120).
        auto *b = gradButton(box, keys[i], {330 + 43 * (i % 3), 24 + 32 * (i / 3), 40, 28}, keypad);
        b->setTextShadeType(TGradBtn::stHeavy);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
}

void ControlsGallery::buildIconButtons(QWidget *box)
{
    // Each entry holds style, caption, standard icon and the name shown under the button; the last
    // repeats bsFrame so a disabled button can be seen.
    const QList<std::tuple<TIconButton::TButtonStyle, QString, QStyle::StandardPixmap, QString>> buttons{
        {TIconButton::bsNone, QStringLiteral("開く"), QStyle::SP_DirOpenIcon, QStringLiteral("bsNone")},
        {TIconButton::bsLowered, QStringLiteral("単価登録"), QStyle::SP_FileIcon, QStringLiteral("bsLowered")},
        {TIconButton::bsRaised, QStringLiteral("登  録"), QStyle::SP_DialogSaveButton, QStringLiteral("bsRaised")},
        {TIconButton::bsFrame, QStringLiteral("積算転記"), QStyle::SP_DialogApplyButton, QStringLiteral("bsFrame")},
        {TIconButton::bsGroove, QStringLiteral("複単登録"), QStyle::SP_DriveHDIcon, QStringLiteral("bsGroove")},
        {TIconButton::bsIELike, QStringLiteral("Exit"), QStyle::SP_DialogCloseButton, QStringLiteral("bsIELike")},
        {TIconButton::bsFrame, QStringLiteral("使用不可"), QStyle::SP_DialogSaveButton, QStringLiteral("無効")}};
    for (int i = 0; i < buttons.size(); ++i) {
        // The binding named style hides the member function, which is why the icon lookup below
        // calls this->style().
        const auto &[style, caption, pixmap, name] = buttons[i];
        auto *b = new TIconButton(box);
        // The fourth field builds names such as iconButton_bsRaised; the disabled one is
        // iconButton_無効.
        b->setObjectName(QStringLiteral("iconButton_%1").arg(name));
        // 60 wide on a 64-px pitch: the seventh button ends at 12 + 64·6 + 60 = 456, inside the
        // 470-wide box.
        b->setGeometry(12 + 64 * i, 22, 60, 56);
        b->setButtonStyle(style);
        b->setIcon(this->style()->standardIcon(pixmap));
        b->setIconSize({24, 24});
        b->setCaption(caption);
        b->setInColor(colorFromColorRef(16772829)); // pale blue under the mouse
        b->setCursor(Qt::PointingHandCursor);
        // Only the last entry is disabled.
        if (i == buttons.size() - 1)
            b->setEnabled(false);
        auto *label = new TBoxLabel(name, box);
        label->setGeometry(12 + 64 * i, 82, 60, 18);
        label->setBevelOuter(TBoxLabel::bvNone);
        label->setBevelInner(TBoxLabel::bvNone);
        label->setTextBorder(0);
        // No bevels, no text border and the box's own window colour make the label read as plain
        // text under its button.
        label->setColor(box->palette().color(QPalette::Window));
        QFont small = label->font();
        small.setPixelSize(11);
        label->setFont(small);
    }
}

void ControlsGallery::buildBoxLabels(QWidget *box)
{
    headerLabel(box, QStringLiteral("Teskora（配管付属品・器具編）データファイル設定"), {12, 22, 446, 22});

    const QStringList slotNames{QStringLiteral("給水"), QStringLiteral("排水"), QStringLiteral("通気")};
    for (int i = 0; i < slotNames.size(); ++i) {
        // Numbers sit at y 54, 79, 104, 17 high, centred on the 21-high line edits at 52, 77, 102
        // (both centres at 62.5 for the first row).
        auto *number = headerLabel(box, QString::number(i + 1), {12, 54 + 25 * i, 15, 17});
        number->setBevelOuter(TBoxLabel::bvNone);
        number->setBevelInner(TBoxLabel::bvNone);
        number->setTextBorder(0);
        auto *name = new QLineEdit(slotNames[i], box);
        name->setGeometry(31, 52 + 25 * i, 105, 21);
        name->setReadOnly(true);
        name->setCursor(Qt::PointingHandCursor);
    }

    // Three alignments stacked on the 25-px pitch of the slot rows.
    auto *left = new TBoxLabel(QStringLiteral("左寄せ"), box);
    left->setGeometry(150, 52, 140, 21);
    left->setAlignment(Qt::AlignLeft);
    auto *single = new TBoxLabel(QStringLiteral("中央・枠線"), box);
    single->setGeometry(150, 77, 140, 21);
    single->setBorderStyle(TBoxLabel::bsSingle);
    single->setBevelInner(TBoxLabel::bvNone);
    auto *right = new TBoxLabel(QStringLiteral("右寄せ"), box);
    right->setGeometry(150, 102, 140, 21);
    right->setAlignment(Qt::AlignRight);

    auto *top = new TBoxLabel(QStringLiteral("上寄せ"), box);
    top->setGeometry(300, 52, 75, 71);
    top->setHorizontalAlign(TBoxLabel::haTop);
    top->setBevelWidth(2);
    auto *wrapped = new TBoxLabel(QStringLiteral("折り返し表示のラベルです"), box);
    wrapped->setGeometry(381, 52, 77, 71);
    wrapped->setWordWrap(true);
    wrapped->setHorizontalAlign(TBoxLabel::haBottom);
    wrapped->setColor(colorFromColorRef(14745599)); // pale cream

    auto *nameEdit = new QLineEdit(QStringLiteral("仕切弁 JIS10K"), box);
    nameEdit->setGeometry(92, 154, 140, 22);
    auto *nameCaption = new TBoxCaption(QStringLiteral("品名"), box);
    nameCaption->setObjectName(QStringLiteral("leftCaption"));
    // Only the caption's size is set; its position is left to the edit it is hooked to and the
    // attach side.
    nameCaption->resize(80, 20);
    nameCaption->setHook(nameEdit);
    nameCaption->setAttachTo(TBoxCaption::alLeft);

    auto *unitEdit = new QLineEdit(QStringLiteral("ｍ"), box);
    unitEdit->setGeometry(300, 154, 158, 22);
    auto *unitCaption = new TBoxCaption(QStringLiteral("単位（上に付く）"), box);
    unitCaption->setObjectName(QStringLiteral("topCaption"));
    unitCaption->resize(158, 20);
    unitCaption->setAlignment(Qt::AlignLeft);
    unitCaption->setHook(unitEdit);
    unitCaption->setAttachTo(TBoxCaption::alTop);
}

void ControlsGallery::buildPanelsAndBoxes(QWidget *box)
{
    auto *raised = new TDsPanel(QStringLiteral("提出単価"), box);
    raised->setGeometry(12, 24, 185, 38);
    QFont bold = raised->font();
    bold.setPixelSize(14);
    bold.setBold(true);
    raised->setFont(bold);

    auto *lowered = new TDsPanel(QStringLiteral("原  価"), box);
    lowered->setGeometry(12, 70, 185, 38);
    lowered->setBorderLine(TDsPanel::blLowered);
    lowered->setTextStyle(TDsPanel::txLowered);
    // Stored colour numbers here and below go through colorFromColorRef like the named constants.
    lowered->setFaceColor(colorFromColorRef(15263976));
    lowered->setFont(bold);

    auto *plain = new TDsPanel(QStringLiteral("枠なし・左寄せ"), box);
    plain->setGeometry(12, 116, 185, 38);
    plain->setBorderLine(TDsPanel::blNone);
    plain->setTextStyle(TDsPanel::txNone);
    plain->setAlignment(Qt::AlignLeft);
    plain->setFaceColor(Qt::white);

    // Left with its defaults for comparison with the stepped box beside it.
    auto *vertical = new TGradBox(box);
    vertical->setObjectName(QStringLiteral("verticalGradBox"));
    vertical->setGeometry(212, 24, 118, 130);

    auto *stepped = new TGradBox(box);
    stepped->setObjectName(QStringLiteral("steppedGradBox"));
    stepped->setGeometry(340, 24, 118, 130);
    stepped->setDirection(TGradBox::gdHorizontal);
    stepped->setStartColor(colorFromColorRef(HeaderColour));
    stepped->setEndColor(Qt::white);
    stepped->setGradStep(7);
}

void ControlsGallery::buildGradPanels(QWidget *box)
{
    auto *header = new TGradPan(box);
    header->setObjectName(QStringLiteral("defaultGradPan"));
    header->setGeometry(12, 24, 456, 32);
    QFont big = header->font();
    big.setPixelSize(16);
    big.setBold(true);
    header->setFont(big);
    header->setFontColor(Qt::white);
    header->setCaption(QStringLiteral("配管付属品・器具入力"));

    // Builds one gradient panel in this box with a 14-px font and returns it, so callers can set
    // further properties.
    const auto panel = [box](const QRect &geometry, TGradPan::TBackGroundEffect effect, quint32 start, quint32 end,
                             TGradPan::TTextEffect text, const QString &caption) {
        auto *p = new TGradPan(box);
        p->setGeometry(geometry);
        p->setBackGroundEffect(effect);
        p->setColorStart(colorFromColorRef(start));
        p->setColorEnd(colorFromColorRef(end));
        p->setTextEffect(text);
        p->setCaption(caption);
        QFont f = p->font();
        f.setPixelSize(14);
        p->setFont(f);
        return p;
    };
    panel({12, 62, 224, 40}, TGradPan::bdHorzOut, HeaderColour, 16777215, TGradPan::teRaised,
          QStringLiteral("teRaised 浮き出し"));
    auto *lowered = panel({244, 62, 224, 40}, TGradPan::bdDown, 16777215, BarColour, TGradPan::teLowered,
                          QStringLiteral("teLowered 沈み"));
    lowered->setFontColor(colorFromColorRef(16777215));
    // A small woven tile for the picture background.
    QPixmap tile(8, 8);
    tile.fill(colorFromColorRef(15263976));
    {
        QPainter painter(&tile);
        painter.fillRect(0, 0, 4, 4, colorFromColorRef(14474460));
        painter.fillRect(4, 4, 4, 4, colorFromColorRef(14474460));
    }
    auto *tiled = panel({12, 108, 224, 40}, TGradPan::bdTileImage, HeaderColour, 16777215, TGradPan::teEmbossed,
                        QStringLiteral("teEmbossed 浮彫"));
    tiled->setBitmap(tile);
    auto *topLeft = panel({244, 108, 224, 40}, TGradPan::bdRight, 8421376, 16777215, TGradPan::teShadow,
                          QStringLiteral("bdRight・左上"));
    topLeft->setVertAlign(TGradPan::vlTop);
    topLeft->setAlignment(Qt::AlignLeft);
    topLeft->setMarge(4);
    topLeft->setFontColor(Qt::white);

    // Narrow 40×86 panels give the rotated captions their length vertically.
    auto *up = panel({12, 154, 40, 86}, TGradPan::bdVertOut, HeaderColour, 16777215, TGradPan::tenone,
                     QStringLiteral("縦書き"));
    up->setTextRotation(TGradPan::TrUp);
    auto *down = panel({58, 154, 40, 86}, TGradPan::bdHorzIn, HeaderColour, 16777215, TGradPan::tenone,
                       QStringLiteral("下向き"));
    down->setTextRotation(TGradPan::TrDown);

    // The bottom bar of the settings dialogs.
    auto *bar = new TGradPan(box);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setGeometry(106, 154, 362, 38);
    bar->setBackGroundEffect(TGradPan::bdFlat);
    bar->setColor(colorFromColorRef(BarColour));
    const QList<std::pair<QString, QStyle::StandardPixmap>> barButtons{
        {QString(), QStyle::SP_DesktopIcon},
        {QStringLiteral("登  録"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Exit"), QStyle::SP_DialogCloseButton}};
    // x advances by each button's width plus a gap: the icon-only button (34) gets 150 after it,
    // captioned ones 4, giving x = 2, 186 and 274; the last ends at 358 inside the 362-wide bar.
    int x = 2;
    for (const auto &[caption, pixmap] : barButtons) {
        auto *b = new TIconButton(bar);
        b->setButtonStyle(TIconButton::bsIELike);
        b->setIcon(style()->standardIcon(pixmap));
        b->setIconSize({20, 20});
        b->setCaption(caption);
        b->setOutColor(colorFromColorRef(BarColour));
        b->setInColor(colorFromColorRef(HeaderColour));
        QPalette p = b->palette();
        // White caption text on the bar colour.
        p.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(p);
        const int width = caption.isEmpty() ? 34 : 84;
        b->setGeometry(x, 2, width, 34);
        x += width + (caption.isEmpty() ? 150 : 4);
    }

    auto *moveable = panel({106, 198, 362, 42}, TGradPan::bdUp, HeaderColour, 16777215, TGradPan::teShadow,
                           QStringLiteral("Moveable：ドラッグで移動・縁で大きさ変更"));
    moveable->setObjectName(QStringLiteral("moveableGradPan"));
    moveable->setMoveable(true);
}

void ControlsGallery::buildCheckGroups(QWidget *box)
{
    auto *remark = new TCheckGroupBox(QStringLiteral("金額欄摘要"), box);
    remark->setObjectName(QStringLiteral("checkedGroup"));
    remark->setGeometry(8, 22, 219, 62);
    auto *combo = new QComboBox(remark);
    combo->setEditable(true);
    combo->addItem(QStringLiteral("既設撤去後 新設"));
    combo->setGeometry(10, 28, 199, 24);
    remark->setChecked(true);

    auto *rates = new TCheckGroupBox(QStringLiteral("単価に掛け率を使用"), box);
    rates->setObjectName(QStringLiteral("uncheckedGroup"));
    rates->setGeometry(8, 92, 219, 70);
    auto *rateLabel = new QLabel(QStringLiteral("提 出1=定価×指定(%)"), rates);
    rateLabel->setGeometry(10, 28, 130, 22);
    auto *rate = new QLineEdit(QStringLiteral("80"), rates);
    rate->setAlignment(Qt::AlignRight);
    rate->setGeometry(146, 28, 63, 22);
    rates->setChecked(false);

    auto *grayed = new TXCheckBox(QStringLiteral("中間状態 (AllowGrayed)"), box);
    grayed->setGeometry(12, 170, 210, 20);
    grayed->setAllowGrayed(true);
    grayed->setState(TXCheckBox::cbGrayed);
}

void ControlsGallery::buildRadios(QWidget *box)
{
    auto *kinds = new QGroupBox(QStringLiteral("施工種別"), box);
    kinds->setGeometry(8, 20, 104, 172);
    const QStringList kindNames{QStringLiteral("屋内一般"), QStringLiteral("露出"),     QStringLiteral("床下"),
                                QStringLiteral("機械室"),   QStringLiteral("屋外架空"), QStringLiteral("地中配管")};
    for (int i = 0; i < kindNames.size(); ++i) {
        auto *r = new TBorRadio(kindNames[i], kinds);
        // Names run data_opt_1 to data_opt_6, e.g. the fourth is data_opt_4.
        r->setObjectName(QStringLiteral("data_opt_%1").arg(i + 1));
        // Six radios on a 24-px pitch from 22 end at 22 + 24·5 + 20 = 162, inside the 172-high
        // group box.
        r->setGeometry(8, 22 + 24 * i, 90, 20);
        r->setColor(kinds->palette().color(QPalette::Window));
        if (i == 0)
            r->setChecked(true);
    }

    auto *work = new QGroupBox(QStringLiteral("配管工"), box);
    work->setGeometry(118, 20, 109, 100);
    const QStringList workNames{QStringLiteral("一　般"), QStringLiteral("撤　去"), QStringLiteral("撤去再")};
    for (int i = 0; i < workNames.size(); ++i) {
        auto *r = new TBorRadio(workNames[i], work);
        r->setObjectName(QStringLiteral("CALC_OPT1_%1").arg(i + 1));
        r->setGeometry(8, 22 + 24 * i, 94, 20);
        // Stored colour number for the dot, converted like all the others.
        r->setCheckColor(colorFromColorRef(255)); // red dot
        r->setColor(work->palette().color(QPalette::Window));
        if (i == 1)
            r->setChecked(true);
    }

    auto *down = new TBorRadio(QStringLiteral("押下表示"), box);
    down->setGeometry(126, 128, 98, 20);
    down->setGroupIndex(1);
    down->setDown(true);
    auto *disabled = new TBorRadio(QStringLiteral("使用不可"), box);
    disabled->setGeometry(126, 152, 98, 20);
    disabled->setGroupIndex(2);
    disabled->setChecked(true);
    disabled->setEnabled(false);
}

void ControlsGallery::buildNumberFieldsAndGrid(QWidget *box)
{
    const auto caption = [box](const QString &text, int y) {
        auto *label = new TBoxLabel(text, box);
        label->setGeometry(12, y, 80, 22);
        label->setColor(colorFromColorRef(HeaderColour));
        label->setFontColor(Qt::white);
        label->setBevelInner(TBoxLabel::bvNone);
        return label;
    };
    caption(QStringLiteral("掛け率(%)"), 26);
    auto *rate = new TNValEdit(box);
    rate->setGeometry(96, 26, 100, 22);
    rate->setFixDecimal(1);
    rate->setValue(85.5L);

    caption(QStringLiteral("基礎工費"), 54);
    auto *labour = new TNValEdit(box);
    labour->setGeometry(96, 54, 100, 22);
    labour->setPutAComma(true);
    labour->setValue(23400.0L);

    caption(QStringLiteral("原  価"), 82);
    auto *cost = new TNValEditC(box);
    cost->setGeometry(96, 82, 100, 22);
    cost->setFixDecimal(2);
    cost->setValue(Fixed::fromRaw(125000));

    caption(QStringLiteral("差  額"), 110);
    auto *negative = new TNValEditC(box);
    negative->setGeometry(96, 110, 100, 22);
    negative->setPrmtNegative(true);
    negative->setPutAComma(true);
    negative->setMinusColor(Qt::red);
    negative->setValue(Fixed::fromInt(-1500));

    auto *grid = new TStrColGrid(box);
    grid->setObjectName(QStringLiteral("sizeGrid"));
    grid->setGeometry(208, 24, 260, 160);
    // Three columns and seven rows with one fixed column and one fixed row leave six data rows,
    // one for each size below.
    grid->setColCount(3);
    grid->setRowCount(7);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setDefaultRowHeight(21);
    // Column widths 30 + 90 + 112 = 232 of the grid's 260 px.
    grid->setColWidths(0, 30);
    grid->setColWidths(1, 90);
    grid->setColWidths(2, 112);
    // setCells takes the column first, then the row, so these two fill the fixed header row.
    grid->setCells(1, 0, QStringLiteral("呼び径"));
    grid->setCells(2, 0, QStringLiteral("材料単価"));
    const QStringList sizes{QStringLiteral("15A"), QStringLiteral("20A"), QStringLiteral("25A"),
                            QStringLiteral("32A"), QStringLiteral("40A"), QStringLiteral("50A")};
    const QStringList prices{QStringLiteral("1,850"), QStringLiteral("2,300"), QStringLiteral("3,120"),
                             QStringLiteral("4,480"), QStringLiteral("5,900"), QStringLiteral("8,750")};
    for (int r = 1; r <= sizes.size(); ++r) {
        // Column 0 holds the row number, column 1 the size and column 2 its price, e.g. row 1 is
        // 1, 15A, 1,850.
        grid->setCells(0, r, QString::number(r));
        grid->setCells(1, r, sizes[r - 1]);
        grid->setCells(2, r, prices[r - 1]);
        // Only the price column is right-aligned, cell by cell.
        grid->SetCellAlignment(2, r, CellAlignment::Right);
    }
    // Focus starts at column 2, row 2: the price of 20A.
    grid->FocusCell(2, 2);
}

} // namespace kolvat
