#pragma once

#include "core/BasicDataWordLists.h"
#include "core/Edition.h"
#include "core/MaterialBasicData.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QGroupBox;
class QMenu;
class QStatusBar;
class TBorRadio;
class TBoxLabel;
class TIconButton;
class TStrColGrid;

// The basic data settings dialog of the material on screen: its names,
// building, page, the names of the two extra elements, maker, unit, sizes and
// the calculation and rounding options, with the four word lists that feed
// the drop-downs.
//
// The dialog is made anew for every showing: creating it loads the word
// lists of the edition's family, closing it (by any means) saves them.
// Register takes the drop-down texts into the word lists and closes; the
// caller then stores basicData() into the material. Exit stores nothing.
class Tfsheetset : public QDialog {
    Q_OBJECT

public:
    Tfsheetset(const kolvat::Edition &edition, const QString &programFolder, QWidget *parent = nullptr);

    // The editor window's caption, the number of its current material and
    // the material's data, shown in the controls.
    void setMaterial(const QString &caption, int material, const kolvat::MaterialBasicData &basic);

    int material() const { return material_; }
    bool isRegistered() const { return registered_; }

    // What the controls hold now.
    kolvat::MaterialBasicData basicData() const;

    const kolvat::BasicDataWordLists &wordLists() const { return wordLists_; }

    // The sizes the grid's menu fills into rows 1 to 14: the series starting
    // at 8A, 13A or 15A.
    static QStringList sizeSeries(int startSize);

    // Title and prompt of the input box of the four text boxes.
    static QString textInputTitle();
    static QString textInputPrompt();

    // Tells the problems found in the word-list files, then shows the
    // dialog modally.
    int exec() override;

protected:
    void done(int result) override;

private:
    void buildLayout();
    QGroupBox *buildOptionGroup(kolvat::BasicOption option, QWidget *parent, const QRect &geometry,
                                const QList<QRect> &radioPlaces);
    void fillDropDown(QComboBox *box, kolvat::BasicDataWordLists::List list, bool sorted);
    void StaticText1Click(int index);
    void StrColGrid1ContextPopup(const QPoint &pos);
    void SizeSetClick(int startSize);
    void IconButton2Click();
    void IconButton3Click();

    kolvat::Edition edition_;
    kolvat::BasicDataWordLists wordLists_;
    QStringList loadProblems_;
    int material_ = 0;
    bool registered_ = false;
    kolvat::MaterialBasicData shown_;

    TBoxLabel *header_ = nullptr;
    QComboBox *GOODSBOX = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    std::array<TBoxLabel *, 4> staticTexts_{}; // StaticText1 … StaticText4
    TStrColGrid *StrColGrid1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    std::array<QList<TBorRadio *>, kolvat::BasicOptionCount> radios_{};
    TIconButton *IconButton2 = nullptr;
    TIconButton *IconButton3 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
};
